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

void SetCaption(HWND hWnd, std::string_view caption);
void SetIcon(HWND hWnd, HICON hIcon);
void Activate(HWND hWnd);

// Shows the window's surface again after it changed.
void Refresh(HWND hWnd);

// Starts a move of the window by the user, as the desktop does it.
void StartUserMove(HWND hWnd);

// ---- Message boxes, menus, clipboard ----

// Shows a native, modal message box and returns the button pressed (IDOK ...).
int RunMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style);

// Shows the menu as a native popup at (x, y) in screen coordinates; returns the command
// chosen, or 0 when the menu was dismissed.
UINT RunPopupMenu(HMENU hMenu, int x, int y, HWND owner);

// Sounds the desktop's bell.
void Beep();

// Puts text (bytes, decoded as for display) on the desktop's clipboard.
void SetClipboardText(std::string_view text);

// The desktop's clipboard text as UTF-8.
std::string ClipboardText();

} // namespace win16::host
