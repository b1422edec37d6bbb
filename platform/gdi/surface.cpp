// The layer's pixel surfaces: filling, copying between surfaces and drawing icons, pixel by
// pixel on the plain buffer, never anti-aliased.
#include "platform/host/surface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace win16::host {
namespace {

// A w by h area at (x, y) on a destination and (sx, sy) on a source, cut down to the part
// that lies inside both; false when nothing is left.
bool ClipCopy(std::int64_t& x, std::int64_t& y, std::int64_t& w, std::int64_t& h, std::int64_t& sx,
              std::int64_t& sy, int dest_w, int dest_h, int src_w, int src_h) {
    auto clip_axis = [](std::int64_t& d, std::int64_t& s, std::int64_t& len, int dest_len,
                        int src_len) {
        std::int64_t shift = std::max<std::int64_t>({0, -d, -s});
        d += shift;
        s += shift;
        len -= shift;
        len = std::min<std::int64_t>({len, dest_len - d, src_len - s});
        return len > 0;
    };
    return clip_axis(x, sx, w, dest_w, src_w) && clip_axis(y, sy, h, dest_h, src_h);
}

// Sets n pixels to one value: one pixel, then copies of what is done, doubling, so that the work
// is a few block copies however large the area.
void FillPixels(Pixel* pixels, std::size_t n, Pixel value) {
    if (n == 0)
        return;
    pixels[0] = value;
    for (std::size_t done = 1; done < n;) {
        std::size_t chunk = std::min(done, n - done);
        std::memcpy(pixels + done, pixels, chunk * sizeof(Pixel));
        done += chunk;
    }
}

// Blends one icon pixel over a surface pixel by its alpha.
Pixel Over(Pixel dest, Pixel src) {
    const unsigned a = src >> 24;
    if (a == 255)
        return src;
    if (a == 0)
        return dest;
    auto mix = [a](Pixel s, Pixel d, int shift) {
        unsigned sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return Pixel{(sc * a + dc * (255 - a) + 127) / 255} << shift;
    };
    return 0xFF000000u | mix(src, dest, 16) | mix(src, dest, 8) | mix(src, dest, 0);
}

} // namespace

Surface::Surface(int w, int h, Pixel pixel) {
    if (w <= 0 || h <= 0)
        return;
    width_ = w;
    height_ = h;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    pixels_.reset(new Pixel[count]);
    FillPixels(pixels_.get(), count, pixel);
}

COLORREF Surface::ColourAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return ColourOf(Row(y)[x]);
}

void Surface::Fill(const RECT& rect, COLORREF colour) {
    int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    int right = std::min(rect.right, width_), bottom = std::min(rect.bottom, height_);
    if (left >= right || top >= bottom)
        return;
    const std::size_t count = static_cast<std::size_t>(right - left);
    FillPixels(Row(top) + left, count, PixelOf(colour));
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(Row(y) + left, Row(top) + left, count * sizeof(Pixel));
}

void Surface::CopyFrom(int x, int y, int w, int h, const Surface& source, int sx, int sy) {
    std::int64_t dx = x, dy = y, cw = w, ch = h, srcx = sx, srcy = sy;
    if (IsEmpty() || source.IsEmpty() ||
        !ClipCopy(dx, dy, cw, ch, srcx, srcy, width_, height_, source.width_, source.height_))
        return;
    const std::size_t row_bytes = static_cast<std::size_t>(cw) * sizeof(Pixel);
    // Copying within one surface downwards goes bottom-up, so rows are read before they are
    // overwritten; memmove takes care of overlap within a row.
    const bool bottom_up = &source == this && dy > srcy;
    for (std::int64_t i = 0; i < ch; ++i) {
        std::int64_t row = bottom_up ? ch - 1 - i : i;
        const Pixel* from = source.Row(static_cast<int>(srcy + row)) + srcx;
        Pixel* to = Row(static_cast<int>(dy + row)) + dx;
        std::memmove(to, from, row_bytes);
    }
}

void Surface::DrawIcon(int x, int y, const Surface& icon) {
    std::int64_t dx = x, dy = y, cw = icon.width_, ch = icon.height_, sx = 0, sy = 0;
    if (IsEmpty() || icon.IsEmpty() ||
        !ClipCopy(dx, dy, cw, ch, sx, sy, width_, height_, icon.width_, icon.height_))
        return;
    for (std::int64_t row = 0; row < ch; ++row) {
        const Pixel* from = icon.Row(static_cast<int>(sy + row)) + sx;
        Pixel* to = Row(static_cast<int>(dy + row)) + dx;
        for (std::int64_t col = 0; col < cw; ++col)
            to[col] = Over(to[col], from[col]);
    }
}

} // namespace win16::host
