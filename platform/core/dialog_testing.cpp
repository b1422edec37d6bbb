// The testing seams of dialogs: the user's typing, clicks, keys and the close button, simulated
// through the native widgets so that they take the same way as real input.
#include "platform/core/dialog_record.h"
#include "platform/host/host.h"
#include "platform/testing.h"

namespace win16 {

void testing::TypeIntoDialogItem(HWND hDlg, int id, const std::string& utf8) {
    if (HWND hCtl = FindDialogItem(hDlg, id))
        host::TypeIntoDialogItem(hCtl, utf8);
}

void testing::ClickDialogItem(HWND hDlg, int id) {
    if (HWND hCtl = FindDialogItem(hDlg, id))
        host::ClickDialogItem(hCtl);
}

void testing::PressDialogKey(HWND hDlg, WPARAM virtual_key) {
    if (FindDialog(hDlg) != nullptr)
        host::PressDialogKey(hDlg, virtual_key);
}

void testing::PressDialogCloseButton(HWND hDlg) {
    if (FindDialog(hDlg) != nullptr)
        host::PressDialogCloseButton(hDlg);
}

} // namespace win16
