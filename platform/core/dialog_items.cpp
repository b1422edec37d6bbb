// The controls of a dialog: finding them by identifier, and their text.
#include "platform/core/dialog_record.h"
#include "platform/host/host.h"
#include "platform/text.h"

#include <algorithm>
#include <string_view>

namespace win16 {

// Identifiers are 16-bit values: -1 in a template and 0xFFFF name the same control.
HWND FindDialogItem(HWND hDlg, int id) {
    DialogRecord* dialog = FindDialog(hDlg);
    if (dialog == nullptr)
        return 0;
    for (HWND hCtl : dialog->controls) {
        ControlRecord* control = FindControl(hCtl);
        if (control != nullptr && control->parent == hDlg &&
            static_cast<WORD>(control->id) == static_cast<WORD>(id))
            return hCtl;
    }
    return 0;
}

bool IsPushButton(const ControlRecord& control) {
    DWORD type = control.style & 0x0F;
    return control.kind == ControlKind::Button &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

bool IsDefaultPushButton(const ControlRecord& control) {
    return control.kind == ControlKind::Button && (control.style & 0x0F) == BS_DEFPUSHBUTTON;
}

} // namespace win16

using namespace win16;

// The handle of a dialog's control, or 0 for an unknown dialog or identifier.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    return DialogArgument(hDlg) != nullptr ? FindDialogItem(hDlg, nIDDlgItem) : 0;
}

// Sets a control's text from bytes (decoded as for display; the edit control's own filters
// apply, as ES_LOWERCASE). A null string empties the control.
void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    HWND hCtl = DialogArgument(hDlg) != nullptr ? FindDialogItem(hDlg, nIDDlgItem) : 0;
    if (hCtl == 0)
        return;
    std::string_view bytes = lpString != nullptr && !IS_INTRESOURCE(lpString) ? lpString : "";
    std::string held = host::SetDialogItemText(hCtl, text::DesktopText(bytes));
    if (ControlRecord* control = FindControl(hCtl))
        control->text = std::move(held);
}

// Copies a control's text as UTF-8: at most nMaxCount - 1 bytes and a NUL, cut before a
// character that does not fit whole. Returns the bytes copied; 0, with an empty string when
// there is room for one, for an unknown dialog or identifier.
int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount) {
    if (lpString == nullptr || nMaxCount <= 0)
        return 0;
    lpString[0] = '\0';
    if (DialogArgument(hDlg) == nullptr)
        return 0;
    ControlRecord* control = FindControl(FindDialogItem(hDlg, nIDDlgItem));
    if (control == nullptr)
        return 0;
    std::string_view text = control->text;
    return text::CopyTextOut(text.substr(0, text.find('\0')), lpString, nMaxCount);
}
