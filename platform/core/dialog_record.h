// Dialog boxes in the window manager: a dialog is a window record that also holds its dialog
// procedure and whether it has ended; each control is a child window record with its identifier.
#pragma once

#include "platform/core/window_record.h"

#include <vector>

namespace win16 {

enum class ControlKind { Static, Button, Edit };

struct ControlRecord : WindowRecord {
    int id = 0;
    ControlKind kind = ControlKind::Static;
};

struct DialogRecord : WindowRecord {
    DLGPROC dialog_proc = nullptr;
    std::vector<HWND> controls; // in template order, which is also the tab order
    bool ended = false;
    int result = 0;
};

// The record of a live dialog, or null.
inline DialogRecord* FindDialog(HWND hDlg) {
    return dynamic_cast<DialogRecord*>(FindWindow(hDlg));
}

// The record of the dialog a caller of the interface named, or null (logged).
inline DialogRecord* DialogArgument(HWND hDlg, const char* call = __builtin_FUNCTION()) {
    DialogRecord* dialog = FindDialog(hDlg);
    if (dialog == nullptr)
        TraceRefusedHandle(call, hDlg, "dialog");
    return dialog;
}

// The record of a live control, or null.
inline ControlRecord* FindControl(HWND hCtl) {
    return dynamic_cast<ControlRecord*>(FindWindow(hCtl));
}

// The first control of a dialog with that identifier: its handle, or 0.
HWND FindDialogItem(HWND hDlg, int id);

// Whether a control is a push button (plain or default) of its dialog.
bool IsPushButton(const ControlRecord& control);
bool IsDefaultPushButton(const ControlRecord& control);

} // namespace win16
