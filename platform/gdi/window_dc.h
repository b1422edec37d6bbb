// Device contexts on a window's client area, as handed out by BeginPaint and GetDC.
#pragma once

#include "platform/win16.h"

namespace win16::gdi {

// A device context that draws on the window's client surface; 0 for an unknown window.
HDC CreateWindowDC(HWND hWnd);

// Releases a device context made by CreateWindowDC; false for any other handle, which is
// logged as refused by the named call.
bool ReleaseWindowDC(HDC hDC, const char* call);

} // namespace win16::gdi
