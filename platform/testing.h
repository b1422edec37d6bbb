// Seams for tests that run the whole program in-process and headless: an idle hook that a
// script uses to feed the next input, and answerers that stand in for the user in front of
// message boxes, dialogs and popup menus. With no answerer set, the native ones are shown.
#pragma once

#include "platform/win16.h"

#include <functional>
#include <string>

namespace win16::testing {

// Starts the host (the Qt application) for a test program; QT_QPA_PLATFORM=offscreen when unset.
void StartHost(int& argc, char** argv);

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

// Chooses an item of a popup menu instead of the user: the command, or 0 for none.
using PopupMenuAnswerer = std::function<UINT(HMENU menu, int x, int y)>;
void SetPopupMenuAnswerer(PopupMenuAnswerer answerer);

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

} // namespace win16::testing
