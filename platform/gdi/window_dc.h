// Device contexts on a window's client area, as handed out by BeginPaint and GetDC.
#pragma once

#include "platform/win16.h"

namespace win16::gdi {

// A device context that draws on the window's client surface; 0 for an unknown window.
HDC CreateWindowDC(HWND hWnd);

// Releases a device context made by CreateWindowDC; other handles are ignored.
void ReleaseWindowDC(HDC hDC);

} // namespace win16::gdi
