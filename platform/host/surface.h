// A pixel surface: the client area of a window, the picture of a bitmap or of an icon. It is a
// plain buffer owned by the layer (32-bit pixels row by row), which the layer draws on itself and
// a host shows or draws text into as it stands, without copying.
//
// A surface has a size in logical pixels, the layer's coordinates, and a scale: how many device
// pixels, the pixels of the buffer, a logical pixel takes on the screen it is shown on. At scale
// 1 the two are the same. At another scale the buffer holds the logical size times the scale,
// rounded, and every logical coordinate falls on a whole device pixel: measured from the left
// (top) edge in the left (upper) half of the surface and from the right (bottom) edge in the
// other half, so that whatever is drawn the same way at both edges comes out the same at both.
// Drawing then lands on whole device pixels, never blended across them.
#pragma once

#include "platform/win16.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace win16::host {

// A pixel as 0xAARRGGBB: alpha, red, green, blue. Surfaces of windows and bitmaps are opaque
// (alpha 0xFF); icons have alpha, not premultiplied, 0 where they are transparent.
using Pixel = std::uint32_t;

// Lets a surface's pixels go: a large block is kept as the spare for the next surface that fits
// it (see surface.cpp), any other freed.
struct ReleasePixels {
    std::size_t capacity = 0; // the pixels the block holds
    void operator()(Pixel* pixels) const;
};

class Surface {
  public:
    Surface() = default;
    // A surface of w by h logical pixels, each `pixel`, at `scale` device pixels a logical pixel
    // (1 for scales below 1); sizes below 1 make an empty surface.
    Surface(int w, int h, Pixel pixel, double scale = 1);

    int Width() const { return width_; }
    int Height() const { return height_; }
    double Scale() const { return scale_; }
    int DeviceWidth() const { return device_width_; }
    int DeviceHeight() const { return device_height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    // The first pixel of device row y; rows of DeviceWidth pixels follow each other without gaps.
    Pixel* Row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * device_width_; }
    const Pixel* Row(int y) const {
        return pixels_.get() + static_cast<std::size_t>(y) * device_width_;
    }

    // The device column (row) at which a logical coordinate falls, given in halves of a logical
    // pixel (so that the edges of an even pen, which lie between pixels, can be given too); exact
    // for every coordinate an int or a pen can reach, however far off the surface.
    std::int64_t DeviceXOfHalves(long long halves) const;
    std::int64_t DeviceYOfHalves(long long halves) const;
    std::int64_t DeviceX(int x) const { return DeviceXOfHalves(2LL * x); }
    std::int64_t DeviceY(int y) const { return DeviceYOfHalves(2LL * y); }

    // The colour of logical pixel (x, y) (its first device pixel), or 0 (black) outside the
    // surface.
    COLORREF ColourAt(int x, int y) const;

    // Fills the device pixels of the logical rectangle that lie inside the surface.
    void Fill(const RECT& rect, COLORREF colour);

    // Fills the device pixels of the logical area [left, right) by [top, bottom), given in halves
    // of a logical pixel, that lie inside the surface; an area that is not empty takes at least one
    // device pixel each way. The bounds may lie far outside the surface.
    void FillHalves(long long left, long long top, long long right, long long bottom,
                    COLORREF colour);

    // Fills the part of a rectangle of device pixels that lies inside the surface.
    void FillDevice(const RECT& device_rect, COLORREF colour);

    // Copies the logical w by h pixels at (sx, sy) of the source to (x, y), clipped to both
    // surfaces: device pixel for device pixel where both areas have the same device size,
    // otherwise each destination pixel from the source pixel under its centre. The source may be
    // this surface; overlapping areas copy as if through a buffer.
    void CopyFrom(int x, int y, int w, int h, const Surface& source, int sx, int sy);

    // Draws an icon's picture, its pixels taken as device pixels, with its top-left corner at the
    // device position of logical (x, y), blended by its alpha, so transparent pixels leave the
    // surface as it was.
    void DrawIcon(int x, int y, const Surface& icon);

  private:
    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    int device_width_ = 0;
    int device_height_ = 0;
    std::unique_ptr<Pixel[], ReleasePixels> pixels_;
};

// The opaque pixel of a COLORREF, and the colour of a pixel.
constexpr Pixel PixelOf(COLORREF c) {
    return 0xFF000000u | (Pixel{GetRValue(c)} << 16) | (Pixel{GetGValue(c)} << 8) | GetBValue(c);
}
constexpr COLORREF ColourOf(Pixel p) {
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

} // namespace win16::host
