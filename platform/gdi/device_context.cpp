// Device contexts: memory contexts, window contexts and the surface each one draws on.
#include "platform/gdi/device_context.h"
#include "platform/core/window_internal.h"
#include "platform/gdi/window_dc.h"

namespace win16::gdi {
namespace {

// Selects the stock object of the index into the selection, when it exists.
template <class Object, class Data> void SelectStock(Selection<Data>& selection, HGDIOBJ handle) {
    if (Object* object = Lookup<Object>(handle)) {
        selection.handle = handle;
        selection.data = object->data;
    }
}

} // namespace

HDC NewDeviceContext(HWND window) {
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    SelectStock<Pen>(dc->pen, StockObject(BLACK_PEN));
    SelectStock<Brush>(dc->brush, StockObject(WHITE_BRUSH));
    SelectStock<Font>(dc->font, StockObject(SYSTEM_FONT));
    if (window == 0)
        SelectStock<Bitmap>(dc->bitmap, DefaultBitmap());
    return AllocateHandle(ObjectKind::DeviceContext, std::move(dc));
}

host::Surface* TargetOf(const DeviceContext& dc) {
    return dc.window ? WindowSurface(dc.window) : dc.bitmap.data.get();
}

void TargetChanged(const DeviceContext& dc) {
    if (dc.window && WindowSurface(dc.window))
        WindowSurfaceChanged(dc.window);
}

HDC CreateWindowDC(HWND hWnd) {
    if (hWnd == 0 || !WindowSurface(hWnd))
        return 0;
    return NewDeviceContext(hWnd);
}

bool ReleaseWindowDC(HDC hDC, const char* call) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || !dc->window) {
        TraceRefusedHandle(call, hDC, "window's device context");
        return false;
    }
    FreeHandle(hDC);
    return true;
}

} // namespace win16::gdi

using namespace win16;
using namespace win16::gdi;

// A memory context like the given one (or like the screen for 0), holding the 1 by 1 default
// bitmap; 0 when hDC is neither 0 nor a context.
HDC CreateCompatibleDC(HDC hDC) {
    if (hDC != 0 && !DCArgument(hDC))
        return 0;
    return NewDeviceContext(0);
}

// Frees a memory context; the objects selected into it are released from it, not deleted.
// Window contexts are given back with ReleaseDC or EndPaint instead (FALSE here).
BOOL DeleteDC(HDC hDC) {
    DeviceContext* dc = DCArgument(hDC);
    if (!dc)
        return FALSE;
    if (dc->window) {
        TraceRefusedHandle("DeleteDC", hDC, "memory device context");
        return FALSE;
    }
    FreeHandle(hDC);
    return TRUE;
}
