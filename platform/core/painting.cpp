// Painting: each window's update area, WM_PAINT, and the device contexts of its client area.
// The update area is kept as the bounding rectangle of everything invalidated.
#include "platform/core/window_internal.h"
#include "platform/core/window_record.h"
#include "platform/gdi/window_dc.h"

#include <algorithm>

namespace win16 {
namespace {

RECT ClientArea(const WindowRecord& w) {
    return RECT{0, 0, w.client_width, w.client_height};
}

// The part of r inside the client area; empty when they do not meet.
RECT ClipToClient(const WindowRecord& w, const RECT& r) {
    RECT c = ClientArea(w);
    return RECT{std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right),
                std::min(r.bottom, c.bottom)};
}

bool IsEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

void Validate(WindowRecord& w) {
    w.update = RECT{};
    w.update_pending = false;
    w.erase_pending = false;
}

} // namespace
} // namespace win16

using namespace win16;

// Adds a rectangle (the whole client area for null) to what needs painting; with bErase the
// background is erased before the next paint.
void InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr)
        return;
    RECT r = ClipToClient(*w, lpRect != nullptr ? *lpRect : ClientArea(*w));
    if (IsEmpty(r))
        return;
    if (w->update_pending)
        r = RECT{std::min(r.left, w->update.left), std::min(r.top, w->update.top),
                 std::max(r.right, w->update.right), std::max(r.bottom, w->update.bottom)};
    w->update = r;
    w->update_pending = true;
    if (bErase)
        w->erase_pending = true;
}

// Sends WM_PAINT at once when part of the window needs painting.
void UpdateWindow(HWND hWnd) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr || !w->update_pending)
        return;
    SendMessage(hWnd, WM_PAINT, 0, 0);
}

// The rectangle that needs painting; FALSE when nothing does.
BOOL GetUpdateRect(HWND hWnd, RECT* lpRect, BOOL) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr)
        return FALSE;
    if (lpRect != nullptr)
        *lpRect = w->update_pending ? w->update : RECT{};
    return w->update_pending ? TRUE : FALSE;
}

// Hands out a device context of the client area and validates what needed painting, erasing
// it first (WM_ERASEBKGND) when that was asked for. Works outside WM_PAINT too.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr)
        return 0;
    HDC hdc = gdi::CreateWindowDC(hWnd);
    RECT update = w->update_pending ? w->update : RECT{};
    bool erase = w->erase_pending;
    Validate(*w);
    w->erase_area = update;
    BOOL still_to_erase = FALSE;
    if (erase && hdc != 0)
        still_to_erase = SendMessage(hWnd, WM_ERASEBKGND, hdc, 0) == 0 ? TRUE : FALSE;
    if (lpPaint != nullptr) {
        *lpPaint = PAINTSTRUCT{};
        lpPaint->hdc = hdc;
        lpPaint->fErase = still_to_erase;
        lpPaint->rcPaint = update;
    }
    return hdc;
}

// Gives back the device context of BeginPaint and has the window shown as painted.
void EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (lpPaint != nullptr && lpPaint->hdc != 0)
        gdi::ReleaseWindowDC(lpPaint->hdc, "EndPaint");
    WindowSurfaceChanged(hWnd);
}

// A device context of the client area, outside painting; 0 for an unknown window.
HDC GetDC(HWND hWnd) {
    return WindowArgument(hWnd) != nullptr ? gdi::CreateWindowDC(hWnd) : 0;
}

// Gives back a device context of GetDC; 1 when it was released, 0 for a handle that is no
// window's device context.
int ReleaseDC(HWND hWnd, HDC hDC) {
    if (!gdi::ReleaseWindowDC(hDC, "ReleaseDC"))
        return 0;
    WindowSurfaceChanged(hWnd);
    return 1;
}
