// What a host reports to the layer (the user's input and the desktop's changes to a window,
// each queued as the message a classic program expects, in arrival order), and what it may ask
// of it. The layer defines these; a host calls them.
#pragma once

#include "platform/host/surface.h"
#include "platform/win16.h"

#include <string>

namespace win16 {

// A key pressed: WM_KEYDOWN (WM_SYSKEYDOWN with Alt held); text is what the key types, which
// TranslateMessage turns into WM_CHAR; shift tells whether Shift was held (GetKeyState). Keys
// of a disabled window are dropped.
void QueueKeyDown(HWND hWnd, WPARAM virtual_key, bool alt, bool repeat, const std::u16string& text,
                  bool shift = false);

// A key released: WM_KEYUP (WM_SYSKEYUP with Alt held).
void QueueKeyUp(HWND hWnd, WPARAM virtual_key, bool alt, bool shift = false);

// A mouse button message at a point in client coordinates; dropped for a disabled window.
void QueueMouse(HWND hWnd, UINT message, int x, int y);

// A system command the desktop gave: SC_CLOSE for the close button, SC_MINIMIZE and
// SC_RESTORE when the user iconifies or restores the window. A disabled window (one that a
// modal dialog or box owns) is iconified or restored with it, without a system command, and
// its close button does nothing.
void QueueSystemCommand(HWND hWnd, WPARAM command);

// The desktop moved the window: its outer top-left corner is now at (x, y). by_user tells a move
// the user made (a drag of the title bar) from one the desktop made by itself (placing the
// window, pushing it back onto the screen).
void HostWindowMoved(HWND hWnd, int x, int y, bool by_user);

// The desktop's frame around the window changed, or became known (host.h: FrameMargins): the
// window keeps its client area and its outer top-left corner, and is told with
// WM_WINDOWPOSCHANGED, SWP_FRAMECHANGED among the flags.
void HostWindowFrameChanged(HWND hWnd);

// The window is now on a screen of another device pixel ratio (host.h: DevicePixelRatio): the
// layer makes its surface anew and has it painted.
void HostWindowScaleChanged(HWND hWnd);

// A dialog's push button was clicked.
void DialogButtonClicked(HWND hCtl);

// The text of a dialog's edit control changed, by the user or the program; text is UTF-8.
void DialogEditChanged(HWND hCtl, const std::string& text);

// A dialog's control received the keyboard focus.
void DialogItemFocused(HWND hCtl);

// Enter (VK_RETURN) or Escape (VK_ESCAPE) was pressed in a dialog; focus is the control that
// had the keyboard focus, or 0.
void DialogKeyPressed(HWND hDlg, WPARAM virtual_key, HWND focus);

// The close button of a dialog's title bar was pressed.
void DialogCloseRequested(HWND hDlg);

// The surface a window's client area shows now, or null for a handle that is no window. It
// stays valid until the layer next handles a message. Its device pixels are shown one for one
// on the screen, at its scale.
const host::Surface* ClientSurface(HWND hWnd);

} // namespace win16
