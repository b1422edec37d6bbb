// A pixel surface: the client area of a window or the picture of a bitmap. This is the seam
// between the layer's semantics and the host's raster engine; nothing here names Qt.
#pragma once

#include "platform/win16.h"

#include <memory>
#include <string_view>

namespace win16::host {

class RealizedFont;
class IconImage;

class Surface {
  public:
    Surface();
    // A surface of w by h pixels filled with the colour; sizes below 0 count as 0.
    Surface(int w, int h, COLORREF fill);
    ~Surface();
    Surface(Surface&&) noexcept;
    Surface& operator=(Surface&&) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const;
    int Height() const;
    bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }

    // The colour at (x, y), or 0 (black) outside the surface.
    COLORREF Pixel(int x, int y) const;

    // Fills the part of the rectangle that lies inside the surface.
    void Fill(const RECT& rect, COLORREF colour);

    // Draws text (bytes, decoded as for display) in the font and colour, anti-aliased, with the
    // top-left corner of its first character cell at (x, y). Only the glyphs are drawn; tabs
    // and control characters are laid out as host::TextWidth measures them.
    void DrawText(int x, int y, std::string_view bytes, const RealizedFont& font, COLORREF colour);

    // Copies the w by h pixels at (sx, sy) of the source to (x, y), clipped to both surfaces.
    // The source may be this surface; overlapping areas copy as if through a buffer.
    void CopyFrom(int x, int y, int w, int h, const Surface& source, int sx, int sy);

    // Draws the icon with its top-left corner at (x, y); transparent pixels leave the surface
    // as it was.
    void DrawIcon(int x, int y, const IconImage& icon);

    struct Impl;
    Impl& impl() const { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace win16::host
