// A pixel surface: the client area of a window, the picture of a bitmap or of an icon. It is a
// plain buffer owned by the layer (width, height, 32-bit pixels row by row), which the layer
// draws on itself and a host shows or draws text into as it stands, without copying.
#pragma once

#include "platform/win16.h"

#include <cstdint>
#include <memory>

namespace win16::host {

// A pixel as 0xAARRGGBB: alpha, red, green, blue. Surfaces of windows and bitmaps are opaque
// (alpha 0xFF); icons have alpha, not premultiplied, 0 where they are transparent.
using Pixel = std::uint32_t;

class Surface {
  public:
    Surface() = default;
    // A surface of w by h pixels, each `pixel`; sizes below 1 make an empty surface.
    Surface(int w, int h, Pixel pixel);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    // The first pixel of row y; rows follow each other without gaps.
    Pixel* Row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * width_; }
    const Pixel* Row(int y) const { return pixels_.get() + static_cast<std::size_t>(y) * width_; }

    // The colour at (x, y), or 0 (black) outside the surface.
    COLORREF ColourAt(int x, int y) const;

    // Fills the part of the rectangle that lies inside the surface.
    void Fill(const RECT& rect, COLORREF colour);

    // Copies the w by h pixels at (sx, sy) of the source to (x, y), clipped to both surfaces.
    // The source may be this surface; overlapping areas copy as if through a buffer.
    void CopyFrom(int x, int y, int w, int h, const Surface& source, int sx, int sy);

    // Draws an icon's picture with its top-left corner at (x, y), blended by its alpha, so
    // transparent pixels leave the surface as it was.
    void DrawIcon(int x, int y, const Surface& icon);

  private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Pixel[]> pixels_;
};

// The opaque pixel of a COLORREF, and the colour of a pixel.
constexpr Pixel PixelOf(COLORREF c) {
    return 0xFF000000u | (Pixel{GetRValue(c)} << 16) | (Pixel{GetGValue(c)} << 8) | GetBValue(c);
}
constexpr COLORREF ColourOf(Pixel p) {
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

} // namespace win16::host
