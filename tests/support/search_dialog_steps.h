// What a user does in the Search dialog, as steps a test's dialog answerer runs one at a time.
#pragma once

#include "platform/testing.h"
#include "platform/win16.h"
#include "resources/ids.h"

#include <functional>
#include <string>

using UserStep = std::function<void(HWND hDlg)>;

// Presses Enter in the dialog: the default button, Ok.
inline void PressEnter(HWND hDlg) {
    win16::testing::PressDialogKey(hDlg, VK_RETURN);
}

// Types after what the field holds, then presses Enter.
inline UserStep TypeAndPressEnter(std::string typed) {
    return [typed](HWND hDlg) {
        win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, typed);
        PressEnter(hDlg);
    };
}

// Empties the field, types, then presses Enter.
inline UserStep ReplaceAndPressEnter(std::string typed) {
    return [typed](HWND hDlg) {
        SetDlgItemText(hDlg, IDC_SEARCH_STRING, "");
        win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, typed);
        PressEnter(hDlg);
    };
}
