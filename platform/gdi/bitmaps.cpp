// Bitmaps, block transfers between contexts, and reading a pixel back.
#include "platform/core/layer_limits.h"
#include "platform/gdi/device_context.h"

#include <cstdint>

using namespace win16;
using namespace win16::gdi;

// A bitmap of nWidth by nHeight pixels in the screen's colour format, black at first, with as
// many device pixels to a pixel as the context's surface has (fewer where that would exceed the
// limits of a surface). 0 for a bad context, a size of 0 or less, more than 16384 pixels on a
// side or 256 MB at one device pixel a pixel, or when the memory cannot be had.
HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) {
    DeviceContext* dc = DCArgument(hDC);
    if (!dc || nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSurfaceSide ||
        nHeight > kMaxSurfaceSide || std::int64_t{nWidth} * nHeight * 4 > kMaxBitmapBytes)
        return 0;
    const host::Surface* like = TargetOf(*dc);
    const double scale = SurfaceScale(like ? like->Scale() : 1, nWidth, nHeight);
    auto surface =
        std::make_shared<host::Surface>(nWidth, nHeight, host::PixelOf(RGB(0, 0, 0)), scale);
    if (surface->IsEmpty())
        return 0;
    return AllocateHandle(ObjectKind::Bitmap, std::make_unique<Bitmap>(std::move(surface), false));
}

// Copies nWidth by nHeight pixels from (xSrc, ySrc) of the source context to (x, y) of the
// destination, clipped to both surfaces; between surfaces of different scales each device pixel
// takes the source's pixel under its centre. Only SRCCOPY is known; other operations, bad
// contexts and contexts whose window has gone give FALSE.
BOOL BitBlt(HDC hDestDC, int x, int y, int nWidth, int nHeight, HDC hSrcDC, int xSrc, int ySrc,
            DWORD dwRop) {
    DeviceContext* dest = DCArgument(hDestDC);
    DeviceContext* src = DCArgument(hSrcDC);
    if (!dest || !src || dwRop != SRCCOPY)
        return FALSE;
    host::Surface* to = TargetOf(*dest);
    host::Surface* from = TargetOf(*src);
    if (!to || !from)
        return FALSE;
    to->CopyFrom(x, y, nWidth, nHeight, *from, xSrc, ySrc);
    TargetChanged(*dest);
    return TRUE;
}

// The colour of a pixel; 0xFFFFFFFF off the surface or for a bad context.
COLORREF GetPixel(HDC hDC, int x, int y) {
    DeviceContext* dc = DCArgument(hDC);
    host::Surface* surface = dc ? TargetOf(*dc) : nullptr;
    if (!surface || x < 0 || y < 0 || x >= surface->Width() || y >= surface->Height())
        return kInvalidColour;
    return surface->ColourAt(x, y);
}
