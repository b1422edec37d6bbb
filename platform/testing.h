// Seams for tests that run the whole program in-process and headless: an idle hook that a
// script uses to feed the next input, and answerers that stand in for the user in front of
// message boxes, dialogs and popup menus. With no answerer set, the native ones are shown.
#pragma once

#include "platform/win16.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win16::testing {

// Starts the host for a test program, headless (the Qt host on its offscreen platform unless
// QT_QPA_PLATFORM names another).
void StartHost(int& argc, char** argv);

// Makes the layer as a new process finds it, for the next test: every window (with its host
// window), dialog, menu, device context, drawing object and memory block is gone without a
// message, no class is registered, the queue is empty, nothing has the focus, the clipboard is
// closed and empty, and no hook, answerer, device pixel ratio or trace capture is set. What lives
// as long as the process stays: the instance, the stock objects and the program's icons.
void ResetLayer();

// Called by GetMessage whenever the queue is empty and nothing needs painting, before it waits
// on the host. A script posts the next input from here, or PostQuitMessage when it is done.
using IdleHook = std::function<void()>;
void SetIdleHook(IdleHook hook);

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
};
// Answers a message box instead of the user: returns the button (IDOK, IDCANCEL ...).
using MessageBoxAnswerer = std::function<int(const MessageBoxCall&)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

// Plays the user in front of a modal dialog. Called once the dialog is built and
// WM_INITDIALOG has been answered; it may read and set the controls (GetDlgItemText,
// SetDlgItemText) and press buttons by posting or sending WM_COMMAND to hDlg. When it
// returns without the dialog having ended, the dialog's loop runs on and calls it again.
using DialogAnswerer = std::function<void(HWND hDlg, LPCSTR template_name)>;
void SetDialogAnswerer(DialogAnswerer answerer);

// Types text into a dialog's edit control as the user would: each character passes through the
// control's own filters (ES_LOWERCASE).
void TypeIntoDialogItem(HWND hDlg, int id, const std::string& utf8);

// Clicks a dialog's button as the user would.
void ClickDialogItem(HWND hDlg, int id);

// Presses and releases a key in a dialog as the user would, at the control that has the
// keyboard focus: VK_RETURN, VK_ESCAPE, VK_TAB or VK_SPACE.
void PressDialogKey(HWND hDlg, WPARAM virtual_key);

// Presses the close button of a dialog's title bar.
void PressDialogCloseButton(HWND hDlg);

// The file dialog as the program asked for it.
struct FileDialogCall {
    HWND owner;
    std::string title;                                        // UTF-8
    std::vector<std::pair<std::string, std::string>> filters; // name shown, patterns
    int filter_index;                                         // the filter chosen at first, from 0
    std::string folder;                                       // the folder shown at first
    std::string file;                                         // the file name proposed
};
// Chooses a file instead of the user: the path typed into the dialog (a relative one is taken
// from the folder shown), or nullopt to cancel it.
using FileDialogAnswerer = std::function<std::optional<std::string>(const FileDialogCall&)>;
void SetFileDialogAnswerer(FileDialogAnswerer answerer);

// Chooses an item of a popup menu instead of the user: the command, or 0 for none.
using PopupMenuAnswerer = std::function<UINT(HMENU menu, int x, int y)>;
void SetPopupMenuAnswerer(PopupMenuAnswerer answerer);

// Whether the message box, file dialog and popup menu answerers answer on the host's own boxes,
// dialogs and menus. Off (as after ResetLayer), an answerer stands in for the native box, dialog
// or menu, which is never made. On, the native one is made and shown as for the user and the
// answerer plays the user in front of it: its button is pressed on the box (one the box lacks
// closes it without a button, which answers as that does), its path typed into the file
// dialog's name field and accepted (nullopt cancels the dialog), its command chosen in the menu
// (one that no enabled item gives dismisses it); then it is taken down as for the user.
void SetAnswerThroughHost(bool through_host);

// How many widgets the host holds now for the windows, dialogs, boxes and menus it shows: a test
// compares it before and after, to see that whatever was shown was also taken down.
int LiveHostWidgets();

// Called whenever SetCursor changes the cursor shown over the program's windows, with the
// cursor now shown.
using CursorObserver = std::function<void(HCURSOR cursor)>;
void SetCursorObserver(CursorObserver observer);

// Stands in for the clock of GetTickCount: the milliseconds it returns.
using TickSource = std::function<DWORD()>;
void SetTickSource(TickSource source);

// The text on the desktop's clipboard, as another program would paste it (UTF-8).
std::string ClipboardText();

// The colour of a pixel of a window's client area as it is shown.
COLORREF ClientPixel(HWND hWnd, int x, int y);

// The device pixels of a window's client area as it is shown: how many there are each way (0 by 0
// for a handle that is no window), and the colour of one (0, black, outside them).
struct DeviceSize {
    int width;
    int height;
};
DeviceSize ClientDeviceSize(HWND hWnd);
COLORREF ClientDevicePixel(HWND hWnd, int x, int y);

// Stands in for the device pixel ratio of the desktop's screens: windows sized from now on get
// surfaces of this many device pixels a pixel, as on such a screen, instead of the host's. 0
// gives the host's ratio back.
void SetDevicePixelRatio(double ratio);

// Stands in for the desktop's screens: GetNearestWorkArea chooses among these work areas (in
// screen coordinates) instead of the host's. An empty list gives the host's screens back.
void SetWorkAreas(std::vector<RECT> work_areas);

// Moves a top-level window as the desktop does, its outer top-left corner to (x, y): by the user
// (a drag of its title bar), which the window hears as WM_ENTERSIZEMOVE, WM_MOVE and
// WM_EXITSIZEMOVE, or by the desktop itself (placing it, pushing it), which it hears as WM_MOVE.
void MoveWindowByDesktop(HWND hWnd, int x, int y, bool by_user);

// Gives a top-level window a frame as the desktop does: margins (left, top, right, bottom)
// around its client area, standing in for the host's frame of it from now on. The window keeps
// its client area and top-left corner and hears of the change as WM_WINDOWPOSCHANGED with
// SWP_FRAMECHANGED.
void SetFrameByDesktop(HWND hWnd, RECT margins);

// Hears every TextOut that draws: the context, the position and the bytes drawn. A null
// function stops listening.
using TextOutListener = std::function<void(HDC hdc, int x, int y, const std::string& text)>;
void SetTextOutListener(TextOutListener listener);

// Turns on exactly these trace channels (as WIN16_TRACE names them) and hands every line to the
// sink instead of standard error, until StopCapturingTrace.
using TraceSink = std::function<void(const std::string& line)>;
void CaptureTrace(const std::string& channels, TraceSink sink);
void StopCapturingTrace();

} // namespace win16::testing
