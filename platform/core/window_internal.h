// What the rest of the layer may ask of the window manager about one window.
#pragma once

#include "platform/host/surface.h"
#include "platform/win16.h"

namespace win16 {

// The client-area surface of a window, or null for an unknown handle.
host::Surface* WindowSurface(HWND hWnd);

// Tells the host that part of a window's surface changed and must be shown again.
void WindowSurfaceChanged(HWND hWnd);

} // namespace win16
