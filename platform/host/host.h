// The host interface: what the layer asks of the toolkit it runs on, and all a host may know of
// the layer. The layer keeps every record and decides every message; a host only shows
// windows, dialogs, boxes and menus, realizes fonts, holds the desktop's clipboard, and
// reports what the user did through host_events.h. A host includes this header and the ones
// it names, nothing else of the layer.
//
// Conventions: every text given to a host or returned by it is UTF-8 (the layer decodes the
// program's bytes with text::DesktopText first), except the text that a font measures and
// draws, which is the program's bytes (see host_font.h). Windows, dialogs and their controls
// are named by their handles, so whatever a host will later learn or show of one window (its
// screen, what it reads out) is one more call of that kind.
//
// Two hosts implement it: the Qt host (platform/host/*.cpp) for the program, and a fake host
// in tests/support/ that runs the layer without any toolkit.
#pragma once

#include "platform/host/host_events.h"
#include "platform/host/host_font.h"
#include "platform/host/surface.h"
#include "platform/text.h"
#include "platform/win16.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win16::host {

// ---- The application ----

// Makes the host application if there is none yet (argc and argv may lose the toolkit's own
// options). A headless host needs no display: tests and benchmarks run so. Otherwise, when no
// display can be opened, says so in one line on standard error and ends the process with exit
// code 1; the toolkit's own messages of that attempt are dropped then, and passed on when it
// succeeds.
void StartApplication(int& argc, char** argv, bool headless);

// Names the desktop entry that the program's windows belong to (its file name without
// ".desktop"), so that the desktop shows them with that entry's name and icon. Called before
// StartApplication.
void SetDesktopFileName(std::string_view name);

// Handles the host events that are waiting, without blocking.
void ProcessEvents();

// Blocks until at least one host event arrives, then handles what is waiting.
void WaitForEvents();

// ---- Top-level windows ----

struct WindowLook {
    std::string caption; // UTF-8
    bool system_menu;
    bool minimize_box;
    bool maximize_box;
    bool sizing_border;
    bool caption_bar;
};

// Makes the host window of a window record, hidden, with its client area at the given size and
// its outer top-left corner at (x, y). Changes of visibility and geometry are applied when the
// host next handles events, so a window shown and moved at once appears only in its final place.
// The window shows the surface the layer gives for it (host_events.h: ClientSurface).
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

// The window's icon on the desktop: an icon's picture (with alpha).
void SetIcon(HWND hWnd, const Surface& picture);

// Gives the desktop the window's icon at more sizes: the bytes of PNG files, added to the icon
// that SetIcon set, once the host turns to its events. Pictures that cannot be read are left out.
void AddIconPictures(HWND hWnd, const std::vector<std::span<const unsigned char>>& png_files);

void Activate(HWND hWnd);

// Shows the window's surface again after it changed.
void Refresh(HWND hWnd);

// Starts a move of the window by the user, as the desktop does it.
void StartUserMove(HWND hWnd);

// Whether the window shows its surface. While it does not, the host shows only a plain light
// grey where the surface would be: the layer withholds the picture of an iconic window, so that
// the desktop, restoring it, never shows the page it had before the program has drawn the new.
void ShowPicture(HWND hWnd, bool shown);

// How one line of a window's accessible text is shown: bold, italic, and its place in the
// client area (empty when not known).
struct AccessibleLine {
    bool bold = false;
    bool italic = false;
    int left = 0, top = 0, width = 0, height = 0;
};

// What a screen reader reads for the window, in place of its picture: the text (UTF-8, lines
// ended by LF), a name and description (an empty name stands for the caption) and how each line
// is shown. The host tells the desktop's accessibility of every change.
struct AccessiblePage {
    std::string text;
    std::string name;
    std::string description;
    std::vector<AccessibleLine> lines;
};
void SetAccessiblePage(HWND hWnd, const AccessiblePage& page);

// Whether the desktop lets a program place its top-level windows and tells it where they are:
// true on X11, false on Wayland, where the desktop places every window itself.
bool CanPlaceWindows();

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
    std::string text; // UTF-8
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
// holds.
std::string AddDialogControl(HWND hDlg, HWND hCtl, const DialogControlLook& look);

// Shows the dialog; the focus goes to the control last given it (FocusDialogItem).
void ShowDialog(HWND hDlg);

// Hides the dialog and destroys it with its controls; after this the host reports nothing more
// about them. A handle that is no dialog of the host's is ignored.
void DestroyDialog(HWND hDlg);

// Gives a dialog control the keyboard focus; false when hWnd is no dialog control.
bool FocusDialogItem(HWND hWnd);

// Sets a control's text (an edit control's filters apply) and returns the text the control
// now holds.
std::string SetDialogItemText(HWND hCtl, std::string_view text);

// The user's input, simulated for tests: each goes through the widgets as real input does.
void TypeIntoDialogItem(HWND hCtl, std::string_view text);
void ClickDialogItem(HWND hCtl);
void PressDialogKey(HWND hDlg, WPARAM virtual_key);
void PressDialogCloseButton(HWND hDlg);

// ---- The pointer ----

// Shows the busy cursor over every window of the program (busy), or the normal pointer again;
// the change reaches the display at once, also while the program does not wait for events.
void ShowBusyCursor(bool busy);

// ---- Message boxes ----

// Shows a native message box with the style's icon and buttons, modal to the program and
// owned by the owner's host window (0: none), and returns at once; the layer runs its own
// queue until the box has an answer. Returns a number that names the box.
int OpenMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style);

// The box's answer: 0 while it is open, the button pressed (IDOK ...) once it is closed, or -1
// when it was closed without a button.
int MessageBoxAnswer(int box);

// Takes the box down (if it is still open) and forgets it.
void CloseMessageBox(int box);

// ---- File dialogs ----

// A dialog for choosing a file to open.
struct FileDialogLook {
    std::string title; // UTF-8
    // Each filter's name shown (UTF-8) and its patterns, separated by ';' ("*.dat").
    std::vector<std::pair<std::string, std::string>> filters;
    int filter_index = 0; // the filter chosen at first
    std::string folder;   // the folder shown at first, as the file system's bytes
    std::string file;     // the file name proposed, as the file system's bytes
    bool must_exist = false;
};

// Shows the desktop's dialog for opening a file (the toolkit's own where the desktop has none),
// modal to the program and owned by the owner's host window (0: none), and returns at once; the
// layer runs its own queue until the dialog has an answer. Returns a number that names it.
int OpenFileDialog(HWND owner, const FileDialogLook& look);

// The dialog's answer: 0 while it is open, 1 once a file was chosen (its absolute path, as the
// file system's bytes, in *path), -1 once it was cancelled or taken down with its owner.
int FileDialogAnswer(int dialog, std::string* path);

// Takes the dialog down (if it is still open) and forgets it.
void CloseFileDialog(int dialog);

// ---- Popup menus ----

// An item of a popup menu as the user sees it.
struct MenuItemLook {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    std::string text; // UTF-8; the part after a tab is shown in the accelerator column
    UINT id = 0;      // the command of a Command item
    bool enabled = true;
    bool checked = false;
    std::vector<MenuItemLook> items; // the items of a Submenu

    bool operator==(const MenuItemLook&) const = default;
};

// Shows a native popup menu of these items at (x, y) in the owner's client coordinates and
// waits until the user chooses or dismisses it; returns the command chosen, or 0.
UINT RunPopupMenu(const std::vector<MenuItemLook>& items, int x, int y, HWND owner);

// ---- Clipboard ----

// Puts text on the desktop's clipboard.
void SetClipboardText(std::string_view text);

// The desktop's clipboard text.
std::string ClipboardText();

// ---- Screens ----

// The work area of every screen of the desktop (the screen less its panels), in screen
// coordinates; empty when the desktop reports no screen.
std::vector<RECT> WorkAreas();

// How many device pixels a logical pixel takes on the screen the window is on (for a handle
// without a host window, on the primary screen): 1 where the desktop does not scale, 2 on a
// screen scaled to twice the size, and so on. The layer makes the window's surface with that
// many device pixels a pixel, and the window shows it without scaling it again
// (host_events.h: HostWindowScaleChanged).
double DevicePixelRatio(HWND hWnd);

// ---- Fonts ----

// The face and pixel size that best meet the request; null when the host cannot make one.
// Equal requests may share one realized font.
std::shared_ptr<const RealizedFont> RealizeFont(const FontRequest& request);

// Whether the host can realize fonts now (RealizeFont gives null until it can).
bool CanRealizeFonts();

// ---- What tests ask of the host ----

// How many widgets the host holds now for the windows, dialogs, boxes and menus it shows (the
// toolkit's own count where it keeps one): a test compares it before and after, to see that
// whatever was shown was also taken down.
int LiveWidgetCount();

// Presses a button (IDOK ...) of an open message box as the user would; a button that the box
// does not have closes it without one. An unknown box is ignored.
void PressMessageBoxButton(int box, int button);

// Types a path into an open file dialog's name field and accepts it, as the user does with
// Return; nullopt cancels the dialog, as Escape does. An unknown dialog is ignored.
void AnswerFileDialog(int dialog, const std::optional<std::string>& path);

// Makes the next popup menu, once it is shown, give this command as a user choosing it would:
// the command of an enabled item, in a submenu or not; 0, or a command no enabled item gives,
// dismisses the menu.
void ChooseInNextPopupMenu(UINT command);

} // namespace win16::host
