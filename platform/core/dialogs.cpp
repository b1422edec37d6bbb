// Modal dialog boxes: DialogBox builds a dialog window and its controls from the program's
// template, hands it to its procedure, runs the layer's queue until EndDialog and takes it down.
#include "platform/core/dialog_record.h"

#include "platform/core/layer_limits.h"
#include "platform/core/message_queue.h"
#include "platform/core/testing_state.h"
#include "platform/host/host.h"
#include "platform/resource_script.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <strings.h>

namespace win16 {
namespace {

// The classes of dialogs and controls. They are the layer's own and not registered, so no
// program makes windows of them with CreateWindow.
const WindowClassRecord& DialogClass() {
    static const WindowClassRecord dialog{"DIALOG", WNDCLASS{}};
    return dialog;
}

const WindowClassRecord& ControlClass(ControlKind kind) {
    static const WindowClassRecord label{"STATIC", WNDCLASS{}};
    static const WindowClassRecord button{"BUTTON", WNDCLASS{}};
    static const WindowClassRecord edit{"EDIT", WNDCLASS{}};
    switch (kind) {
    case ControlKind::Button:
        return button;
    case ControlKind::Edit:
        return edit;
    default:
        return label;
    }
}

// Hands the dialog's messages to its dialog procedure; its answer (TRUE: handled) is the result.
LRESULT DialogWindowProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogRecord* dialog = FindDialog(hDlg);
    if (dialog == nullptr || dialog->dialog_proc == nullptr)
        return FALSE;
    return dialog->dialog_proc(hDlg, message, wParam, lParam);
}

// The template of that name (names match without regard to case), or null.
const DialogTemplate* FindTemplate(LPCSTR name) {
    if (name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    for (const DialogTemplate& t : ProgramResources().dialogs)
        if (t.name != nullptr && strcasecmp(t.name, name) == 0)
            return &t;
    return nullptr;
}

// The kind of control a template's class names; false for a class the layer does not know.
bool KindOfClass(LPCSTR control_class, ControlKind* kind) {
    if (control_class == nullptr)
        return false;
    if (strcasecmp(control_class, "STATIC") == 0)
        *kind = ControlKind::Static;
    else if (strcasecmp(control_class, "BUTTON") == 0)
        *kind = ControlKind::Button;
    else if (strcasecmp(control_class, "EDIT") == 0)
        *kind = ControlKind::Edit;
    else
        return false;
    return true;
}

// Dialog units to pixels: value * base / divisor, rounded, kept within what a window can be.
int Scale(int value, int base, int divisor) {
    double pixels = std::round(static_cast<double>(value) * base / divisor);
    return static_cast<int>(std::clamp(pixels, -double{kMaxSurfaceSide}, double{kMaxSurfaceSide}));
}

struct Units {
    host::DialogBaseUnits base;
    int X(int dialog_units) const { return Scale(dialog_units, base.x, 4); }
    int Y(int dialog_units) const { return Scale(dialog_units, base.y, 8); }
};

host::DialogControlLook LookOf(const DialogControlTemplate& t, ControlKind kind, const RECT& rect) {
    host::DialogControlLook look{};
    look.kind = kind == ControlKind::Button ? host::DialogControlKind::PushButton
                : kind == ControlKind::Edit ? host::DialogControlKind::LineEdit
                                            : host::DialogControlKind::Label;
    look.text = text::DesktopText(t.text != nullptr && !IS_INTRESOURCE(t.text) ? t.text : "");
    look.rect = rect;
    look.visible = (t.style & WS_VISIBLE) != 0;
    look.disabled = (t.style & WS_DISABLED) != 0;
    look.tab_stop = (t.style & WS_TABSTOP) != 0;
    look.default_button = kind == ControlKind::Button && (t.style & 0x0F) == BS_DEFPUSHBUTTON;
    look.lowercase = kind == ControlKind::Edit && (t.style & ES_LOWERCASE) != 0;
    look.border = (t.style & WS_BORDER) != 0;
    return look;
}

// Makes a control's record and native widget; 0 for an unknown class or a full handle table.
HWND BuildControl(HWND hDlg, const DialogControlTemplate& t, const Units& units) {
    ControlKind kind;
    if (!KindOfClass(t.control_class, &kind))
        return 0;
    int x = units.X(t.x), y = units.Y(t.y);
    RECT rect{x, y, x + std::max(units.X(t.cx), 0), y + std::max(units.Y(t.cy), 0)};
    auto record = std::make_unique<ControlRecord>();
    record->window_class = &ControlClass(kind);
    // A control's behaviour lives in its native widget; messages sent to it change nothing.
    record->proc = nullptr;
    record->style = (t.style | WS_CHILD) & ~WS_VISIBLE;
    record->visible = (t.style & WS_VISIBLE) != 0;
    record->parent = hDlg;
    record->id = t.id;
    record->kind = kind;
    record->outer = rect;
    record->client_width = rect.right - rect.left;
    record->client_height = rect.bottom - rect.top;
    ControlRecord* control = record.get();
    HWND hCtl = AllocateHandle(ObjectKind::Window, std::move(record));
    if (hCtl != 0)
        control->text = host::AddDialogControl(hDlg, hCtl, LookOf(t, kind, rect));
    return hCtl;
}

// Forgets the native dialog, then the dialog (whose procedure gets WM_DESTROY while its
// controls still answer) and its controls. The list of controls is a copy: the dialog's own
// goes with its record.
void TakeDown(HWND hDlg, std::vector<HWND> controls) {
    host::DestroyDialog(hDlg);
    if (FindDialog(hDlg) != nullptr)
        DestroyWindow(hDlg);
    for (HWND hCtl : controls) {
        ControlRecord* control = FindControl(hCtl);
        if (control != nullptr && control->parent == hDlg)
            DestroyWindow(hCtl);
    }
}

// Makes the dialog's record, its native dialog and its controls, hidden; 0 when the template
// cannot be built.
HWND BuildDialog(const DialogTemplate& t, HWND owner, DLGPROC proc) {
    Units units{host::DialogFontBaseUnits()};
    POINT origin{0, 0};
    if (owner != 0)
        ClientToScreen(owner, &origin);
    // The template places the dialog relative to its owner's client area.
    int x = origin.x + units.X(t.x), y = origin.y + units.Y(t.y);
    int width = std::max(units.X(t.cx), 1), height = std::max(units.Y(t.cy), 1);

    auto record = std::make_unique<DialogRecord>();
    record->window_class = &DialogClass();
    record->proc = DialogWindowProc;
    record->dialog_proc = proc;
    record->style = t.style & ~WS_VISIBLE;
    record->text = t.caption != nullptr && !IS_INTRESOURCE(t.caption) ? t.caption : "";
    record->parent = owner;
    record->outer = RECT{x, y, x + width, y + height};
    record->client_width = width;
    record->client_height = height;
    DialogRecord* dialog = record.get();
    HWND hDlg = AllocateHandle(ObjectKind::Window, std::move(record));
    if (hDlg == 0)
        return 0;
    host::CreateDialog(hDlg, owner, text::DesktopText(dialog->text), (t.style & WS_SYSMENU) != 0, x,
                       y, width, height);
    for (const DialogControlTemplate& c : t.controls) {
        HWND hCtl = BuildControl(hDlg, c, units);
        if (hCtl == 0) {
            // The procedure never saw the dialog, so it hears nothing of its end either.
            dialog->dialog_proc = nullptr;
            TakeDown(hDlg, dialog->controls);
            return 0;
        }
        dialog->controls.push_back(hCtl);
    }
    return hDlg;
}

// The first control that takes the focus by the Tab key, or 0.
HWND FirstTabStop(const DialogRecord& dialog) {
    for (HWND hCtl : dialog.controls) {
        ControlRecord* control = FindControl(hCtl);
        if (control != nullptr && control->visible && (control->style & WS_TABSTOP) &&
            !(control->style & WS_DISABLED))
            return hCtl;
    }
    return 0;
}

bool Ended(HWND hDlg) {
    DialogRecord* dialog = FindDialog(hDlg);
    return dialog == nullptr || dialog->ended;
}

} // namespace
} // namespace win16

using namespace win16;

// Procedure instances are a thing of segmented memory: the procedure is its own instance.
DLGPROC MakeProcInstance(DLGPROC lpProc, HINSTANCE) {
    return lpProc;
}

// Nothing to free; see MakeProcInstance.
void FreeProcInstance(DLGPROC) {}

// Runs the modal dialog of the named template with its procedure, owned by the parent window,
// which is disabled while it runs:
// WM_INITDIALOG first (wParam the first tab stop), which puts the focus on that control when it
// returns TRUE; then the layer's queue until EndDialog. Returns EndDialog's result, or -1 when
// the template is unknown or cannot be built, or a quit message ended the dialog (the quit
// stays pending for the program's own loop).
int DialogBox(HINSTANCE, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc) {
    const DialogTemplate* t = FindTemplate(lpTemplateName);
    if (t == nullptr || lpDialogFunc == nullptr)
        return -1;
    HWND owner = hWndParent != 0 && WindowArgument(hWndParent) != nullptr ? hWndParent : 0;
    HWND previous_focus = GetFocus();
    HWND hDlg = BuildDialog(*t, owner, lpDialogFunc);
    if (hDlg == 0)
        return -1;
    std::vector<HWND> controls = FindDialog(hDlg)->controls;
    std::string name = t->name;
    // The owner takes no input while its dialog is open (and is left disabled by a dialog over
    // a dialog that had disabled it already).
    bool owner_disabled_here = owner != 0 && EnableWindow(owner, FALSE) == FALSE;

    HWND first = FirstTabStop(*FindDialog(hDlg));
    if (SendMessage(hDlg, WM_INITDIALOG, first, 0) != FALSE && first != 0 && !Ended(hDlg))
        SetFocus(first);
    if (!Ended(hDlg)) {
        FindDialog(hDlg)->visible = true;
        host::ShowDialog(hDlg);
        // A test's answerer plays the user whenever the dialog waits for input.
        testing::DialogAnswerer answerer = testing_state::DialogAnswerer();
        std::function<void()> idle;
        if (answerer)
            idle = [&answerer, hDlg, &name] { answerer(hDlg, name.c_str()); };
        RunModalLoop([hDlg] { return Ended(hDlg); }, idle);
    }
    DialogRecord* dialog = FindDialog(hDlg);
    int result = dialog != nullptr && dialog->ended ? dialog->result : -1;
    TakeDown(hDlg, controls);
    if (owner_disabled_here && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (previous_focus != 0 && IsWindow(previous_focus))
        SetFocus(previous_focus);
    return result;
}

// Ends a dialog: its DialogBox returns nResult once the message being handled is done. A
// window that is no running dialog is left alone.
void EndDialog(HWND hDlg, int nResult) {
    DialogRecord* dialog = DialogArgument(hDlg);
    if (dialog == nullptr)
        return;
    dialog->ended = true;
    dialog->result = nResult;
}
