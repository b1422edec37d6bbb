// What the host tells an X11 window manager itself, beyond what Qt says for a window: that the
// window has a fixed size (Motif hints without resize or maximize), and the frame it will get,
// asked for before the window is mapped. Everything here does nothing off X11.
#pragma once

#include "platform/win16.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace win16::host::x11 {

// Whether the program runs on X11 (Qt's xcb platform).
bool Active();

// Replaces the Motif hints Qt gave the window (which always allow resizing) by those of a
// window of fixed size: it may be moved and closed, and minimized where minimize_box is true;
// it has a border, a title and, with system_menu, a window menu; no resize handles, no
// maximize. The window must have its native window (winId()) already.
void AskForFixedSize(QWidget& window, bool system_menu, bool minimize_box);

// Asks the window manager which frame it will give the window (_NET_REQUEST_FRAME_EXTENTS),
// where it says it answers that (_NET_SUPPORTED); the answer arrives as the window's
// _NET_FRAME_EXTENTS. Returns whether it was asked. The window must have its native window.
bool RequestFrameExtents(QWidget& window);

// The frame the window manager gives the window (left, top, right, bottom), as it last said
// in _NET_FRAME_EXTENTS; nothing while it has not said.
std::optional<RECT> FrameExtents(const QWidget& window);

// The same, waiting up to 50 ms for the window manager to answer a request made just before,
// unless already_waited: openbox and icewm answer within about 2 ms, so the first page is laid
// out for the frame it will have; fluxbox lists the request but answers it only once the window
// is mapped, and the page is then fitted again when the frame arrives.
std::optional<RECT> AwaitFrameExtents(const QWidget& window, bool already_waited);

// Calls frame_changed with a window's native id whenever the window manager sets that
// window's _NET_FRAME_EXTENTS. Installed once; later calls replace the function.
void WatchFrameExtents(std::function<void(WId)> frame_changed);

} // namespace win16::host::x11
