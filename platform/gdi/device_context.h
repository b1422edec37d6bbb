// Device contexts: the drawing state (selected objects, colours, background mode, current
// position) and the surface they draw on. A memory context draws on the bitmap selected into
// it; a window context draws on its window's client surface, looked up at every call, so a
// context whose window has gone draws nothing.
#pragma once

#include "platform/core/handles.h"
#include "platform/gdi/objects.h"

#include <memory>

namespace win16::gdi {

// The colour that colour calls return for a bad context or a point off the surface.
constexpr COLORREF kInvalidColour = 0xFFFFFFFF;

// An object selected into a context: the handle it was selected by and a share of its data.
template <class Data> struct Selection {
    HGDIOBJ handle = 0;
    std::shared_ptr<Data> data;
};

struct DeviceContext : HandleObject {
    static constexpr ObjectKind kKind = ObjectKind::DeviceContext;

    HWND window = 0; // nonzero for a window context
    Selection<const PenStyle> pen;
    Selection<const BrushStyle> brush;
    Selection<const host::RealizedFont> font;
    Selection<host::Surface> bitmap; // memory contexts only
    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF bk_colour = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    POINT position{0, 0};
};

// A new context with the default objects (black pen, white brush, system font and, for a
// memory context, the 1 by 1 default bitmap); 0 when the handle table is full.
HDC NewDeviceContext(HWND window);

// The context behind a handle, or null.
inline DeviceContext* FindDC(HDC hDC) {
    return Lookup<DeviceContext>(hDC);
}

// The context a caller of the interface named, or null (logged).
inline DeviceContext* DCArgument(HDC hDC, const char* call = __builtin_FUNCTION()) {
    return Argument<DeviceContext>(hDC, call);
}

// The surface a context draws on: its bitmap's, or its window's client surface; null when
// the window is gone.
host::Surface* TargetOf(const DeviceContext& dc);

// Tells the host that a window context's surface changed; nothing for memory contexts.
void TargetChanged(const DeviceContext& dc);

} // namespace win16::gdi
