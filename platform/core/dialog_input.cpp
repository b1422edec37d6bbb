// The dialog manager's routing of the user's input: button clicks, Enter, Escape, the close
// button and edits reach the dialog procedure as WM_COMMAND, posted to the layer's queue so
// that they are handled in order within the dialog's loop.
#include "platform/core/dialog_record.h"

#include "platform/host/host_events.h"

namespace win16 {
namespace {

constexpr WORD BN_CLICKED = 0x0000;
constexpr WORD EN_CHANGE = 0x0300;

// The dialog of a control while it still takes input, or null.
DialogRecord* OpenDialogOf(const ControlRecord& control) {
    DialogRecord* dialog = FindDialog(control.parent);
    return dialog != nullptr && !dialog->ended ? dialog : nullptr;
}

// Posts WM_COMMAND with a control's identifier and notification to its dialog.
void PostCommand(HWND hDlg, int id, HWND hCtl, WORD notification) {
    PostMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(hCtl, notification));
}

// The command Enter gives: the push button that has the focus, else the default push button,
// else IDOK.
int EnterCommand(const DialogRecord& dialog, HWND hDlg, HWND focus, HWND* button) {
    ControlRecord* focused = FindControl(focus);
    if (focused != nullptr && focused->parent == hDlg && IsPushButton(*focused)) {
        *button = focus;
        return focused->id;
    }
    for (HWND hCtl : dialog.controls) {
        ControlRecord* control = FindControl(hCtl);
        if (control != nullptr && control->parent == hDlg && IsDefaultPushButton(*control)) {
            *button = hCtl;
            return control->id;
        }
    }
    *button = FindDialogItem(hDlg, IDOK);
    return IDOK;
}

// Escape and the close button both cancel: IDCANCEL.
void PostCancel(HWND hDlg) {
    PostCommand(hDlg, IDCANCEL, FindDialogItem(hDlg, IDCANCEL), BN_CLICKED);
}

} // namespace

void DialogButtonClicked(HWND hCtl) {
    ControlRecord* control = FindControl(hCtl);
    if (control != nullptr && control->kind == ControlKind::Button && OpenDialogOf(*control))
        PostCommand(control->parent, control->id, hCtl, BN_CLICKED);
}

// The control's record keeps the text, so it answers GetDlgItemText at any time.
void DialogEditChanged(HWND hCtl, const std::string& text) {
    ControlRecord* control = FindControl(hCtl);
    if (control == nullptr)
        return;
    control->text = text;
    if (control->kind == ControlKind::Edit && OpenDialogOf(*control))
        PostCommand(control->parent, control->id, hCtl, EN_CHANGE);
}

// The layer's focus follows the native one as the user tabs or clicks between controls.
void DialogItemFocused(HWND hCtl) {
    ControlRecord* control = FindControl(hCtl);
    if (control != nullptr && OpenDialogOf(*control) && GetFocus() != hCtl)
        SetFocus(hCtl);
}

void DialogKeyPressed(HWND hDlg, WPARAM virtual_key, HWND focus) {
    DialogRecord* dialog = FindDialog(hDlg);
    if (dialog == nullptr || dialog->ended)
        return;
    if (virtual_key == VK_ESCAPE) {
        PostCancel(hDlg);
    } else if (virtual_key == VK_RETURN) {
        HWND button = 0;
        int id = EnterCommand(*dialog, hDlg, focus, &button);
        PostCommand(hDlg, id, button, BN_CLICKED);
    }
}

void DialogCloseRequested(HWND hDlg) {
    DialogRecord* dialog = FindDialog(hDlg);
    if (dialog != nullptr && !dialog->ended)
        PostCancel(hDlg);
}

} // namespace win16
