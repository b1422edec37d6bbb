// The narrow seam between the layer's window manager and its host toolkit. The window manager
// keeps every record and decides every message; the host only shows windows, boxes and menus,
// and reports what the user did (through host_events.h). Nothing here names Qt.
#pragma once

#include "platform/win16.h"

#include <string>
#include <string_view>

namespace win16::host {

// ---- The application ----

// Makes the host application if there is none yet (argc and argv may lose toolkit options).
void StartApplication(int& argc, char** argv);

// Handles the host events that are waiting, without blocking.
void ProcessEvents();

// Blocks until at least one host event arrives, then handles what is waiting.
void WaitForEvents();

// ---- Top-level windows ----

struct WindowLook {
    std::string caption; // bytes, decoded for display
    bool system_menu;
    bool minimize_box;
    bool maximize_box;
    bool sizing_border;
    bool caption_bar;
};

// Makes the host window of a window record, hidden, with its client area at the given size and
// its outer top-left corner at (x, y). Changes of visibility and geometry are applied when the
// host next handles events, so a window shown and moved at once appears only in its final place.
void CreateWindow(HWND hWnd, const WindowLook& look, int x, int y, int client_width,
                  int client_height);
void DestroyWindow(HWND hWnd);

enum class Visibility { Hidden, Normal, Minimized };
void SetVisibility(HWND hWnd, Visibility visibility, bool activate);

// Places the outer top-left corner at (x, y) and fixes the client area at the given size.
void SetGeometry(HWND hWnd, int x, int y, int client_width, int client_height);

// How far the desktop's frame reaches beyond the client area on each side (left, top, right,
// bottom); all 0 while the desktop has not framed the window, or where it has no frames.
RECT FrameMargins(HWND hWnd);

void SetIcon(HWND hWnd, HICON hIcon);
void Activate(HWND hWnd);

// Shows the window's surface again after it changed.
void Refresh(HWND hWnd);

// Starts a move of the window by the user, as the desktop does it.
void StartUserMove(HWND hWnd);

// ---- Dialog boxes ----

// The base units of the dialog font (the application's default font), in pixels: x is the
// average character width, y the font's height. A dialog unit is x / 4 wide and y / 8 high.
struct DialogBaseUnits {
    int x;
    int y;
};
DialogBaseUnits DialogFontBaseUnits();

enum class DialogControlKind { Label, PushButton, LineEdit };

struct DialogControlLook {
    DialogControlKind kind;
    std::string text; // bytes, decoded for display
    RECT rect;        // pixels, in the dialog's client area
    bool visible;
    bool disabled;
    bool tab_stop;
    bool default_button; // the push button that Enter chooses
    bool lowercase;      // the edit control lowers letters as they are typed
    bool border;
};

// Makes the native dialog of a dialog record, hidden, modal to the program and owned by the
// owner's host window; its frame's top-left corner at (x, y), its client area at the size given.
void CreateDialog(HWND hDlg, HWND owner, std::string_view caption, bool system_menu, int x, int y,
                  int client_width, int client_height);

// Adds a control to the dialog; controls are added in tab order. Returns the text the control
// holds, as UTF-8.
std::string AddDialogControl(HWND hDlg, HWND hCtl, const DialogControlLook& look);

// Shows the dialog; the focus goes to the control last given it (FocusDialogItem).
void ShowDialog(HWND hDlg);

// Hides the dialog and destroys it with its controls; after this the host reports nothing more
// about them.
void DestroyDialog(HWND hDlg);

// Gives a dialog control the keyboard focus; false when hWnd is no dialog control.
bool FocusDialogItem(HWND hWnd);

// Sets a control's text (bytes, decoded for display; an edit control's filters apply) and
// returns the text the control now holds, as UTF-8.
std::string SetDialogItemText(HWND hCtl, std::string_view bytes);

// The user's input, simulated for tests: each goes through the widgets as real input does.
void TypeIntoDialogItem(HWND hCtl, std::string_view utf8);
void ClickDialogItem(HWND hCtl);
void PressDialogKey(HWND hDlg, WPARAM virtual_key);
void PressDialogCloseButton(HWND hDlg);

// ---- The pointer ----

// Shows the busy cursor over every window of the program (busy), or the normal pointer again;
// the change reaches the display at once, also while the program does not wait for events.
void ShowBusyCursor(bool busy);

// ---- Message boxes, menus, clipboard ----

// Shows a native, modal message box and returns the button pressed (IDOK ...).
int RunMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style);

// Shows the menu as a native popup at (x, y) in screen coordinates; returns the command
// chosen, or 0 when the menu was dismissed.
UINT RunPopupMenu(HMENU hMenu, int x, int y, HWND owner);

// Puts text (bytes, decoded as for display) on the desktop's clipboard.
void SetClipboardText(std::string_view text);

// The desktop's clipboard text as UTF-8.
std::string ClipboardText();

} // namespace win16::host
