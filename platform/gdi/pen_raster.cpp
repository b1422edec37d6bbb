// The pixels a pen covers along a line or the outline of a rectangle.
#include "platform/gdi/pen_raster.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace win16::gdi {
namespace {

using i64 = std::int64_t;

// The points of a line from its start, without its last point: point i lies i steps along the
// major axis and round(i * minor / major) steps along the minor one.
class LinePoints {
  public:
    LinePoints(i64 x0, i64 y0, i64 x1, i64 y1)
        : x0_(x0), y0_(y0), sx_(x1 < x0 ? -1 : 1), sy_(y1 < y0 ? -1 : 1),
          adx_(x1 < x0 ? x0 - x1 : x1 - x0), ady_(y1 < y0 ? y0 - y1 : y1 - y0) {}

    i64 Count() const { return std::max(adx_, ady_); }
    i64 X(i64 i) const { return x0_ + sx_ * (adx_ >= ady_ ? i : Minor(i, adx_, ady_)); }
    i64 Y(i64 i) const { return y0_ + sy_ * StepsY(i); }
    // How far point i is from the start vertically; never decreases along the line.
    i64 StepsY(i64 i) const { return adx_ >= ady_ ? Minor(i, ady_, adx_) : i; }
    i64 StartY() const { return y0_; }
    int SignY() const { return static_cast<int>(sy_); }

  private:
    static i64 Minor(i64 i, i64 minor, i64 major) {
        __int128 scaled = static_cast<__int128>(2) * i * minor + major;
        return static_cast<i64>(scaled / (static_cast<__int128>(2) * major));
    }
    i64 x0_, y0_, sx_, sy_, adx_, ady_;
};

// The first point index in [0, count) whose vertical steps are at least `steps`.
i64 FirstAtLeast(const LinePoints& line, i64 steps) {
    i64 lo = 0, hi = line.Count();
    while (lo < hi) {
        i64 mid = lo + (hi - lo) / 2;
        if (line.StepsY(mid) >= steps)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

} // namespace

RECT Normalized(const RECT& rect) {
    RECT r = rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

void FillClipped(host::Surface& surface, long long left, long long top, long long right,
                 long long bottom, COLORREF colour) {
    surface.FillHalves(2 * left, 2 * top, 2 * right, 2 * bottom, colour);
}

namespace {

// True when coordinates name pixels (scale 1), false when they are points between pixels.
bool NamesPixels(const host::Surface& surface) {
    return surface.Scale() == 1;
}

// Fills the stamps of a pen `width` wide on the points whose x lies from xa to xb and whose y
// lies from ya to yb (either way round). The stamp of point (x, y) spans, each way, [x - width/2,
// x + width/2) centred on the point; where coordinates name pixels it is centred on the pixel,
// half a pixel further, which puts it on whole pixels, half a pixel up and left for an even
// width.
void FillStamps(host::Surface& surface, i64 xa, i64 xb, i64 ya, i64 yb, i64 width,
                COLORREF colour) {
    const i64 centre = NamesPixels(surface) ? 1 : 0; // in halves of a pixel
    surface.FillHalves(2 * std::min(xa, xb) + centre - width, 2 * std::min(ya, yb) + centre - width,
                       2 * std::max(xa, xb) + centre + width, 2 * std::max(ya, yb) + centre + width,
                       colour);
}

} // namespace

void StrokeLine(host::Surface& surface, int x0, int y0, int x1, int y1, int width,
                COLORREF colour) {
    const LinePoints line(x0, y0, x1, y1);
    const i64 count = line.Count();
    if (count == 0 || surface.IsEmpty())
        return;
    const i64 w = std::max(width, 1);
    const i64 first_y = line.Y(0), last_y = line.Y(count - 1);
    const i64 first_x = line.X(0), last_x = line.X(count - 1);
    if (first_x == last_x || first_y == last_y) {
        // Along one axis the stamps make one rectangle.
        FillStamps(surface, first_x, last_x, first_y, last_y, w, colour);
        return;
    }
    // The points that share a y follow each other along the line, and their stamps make one
    // rectangle. Only the rows of points whose stamps can reach the surface are visited.
    const i64 reach_low = -w - 1, reach_high = i64{surface.Height()} + w + 1;
    const i64 steps = line.StepsY(count - 1);
    i64 step_begin = line.SignY() > 0 ? reach_low - line.StartY() : line.StartY() - reach_high;
    i64 step_end = line.SignY() > 0 ? reach_high - line.StartY() : line.StartY() - reach_low;
    step_begin = std::max<i64>(step_begin, 0);
    step_end = std::min(step_end, steps);
    for (i64 k = step_begin; k <= step_end; ++k) {
        i64 first = FirstAtLeast(line, k);
        i64 last = FirstAtLeast(line, k + 1) - 1;
        if (first > last)
            continue;
        const i64 y = line.StartY() + line.SignY() * k;
        FillStamps(surface, line.X(first), line.X(last), y, y, w, colour);
    }
}

void StrokeFrame(host::Surface& surface, const RECT& rect, int width, COLORREF colour) {
    const RECT r = Normalized(rect);
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    const i64 w = std::max(width, 1);
    const i64 inward = NamesPixels(surface) ? 1 : 0;
    const i64 left = r.left, top = r.top, right = i64{r.right} - inward,
              bottom = i64{r.bottom} - inward;
    FillStamps(surface, left, right, top, top, w, colour);       // top edge
    FillStamps(surface, left, right, bottom, bottom, w, colour); // bottom edge
    FillStamps(surface, left, left, top, bottom, w, colour);     // left edge
    FillStamps(surface, right, right, top, bottom, w, colour);   // right edge
}

void FillInside(host::Surface& surface, const RECT& rect, COLORREF colour) {
    const long long inset = NamesPixels(surface) ? 2 : 1; // in halves of a pixel
    surface.FillHalves(2LL * rect.left + inset, 2LL * rect.top + inset, 2LL * rect.right - inset,
                       2LL * rect.bottom - inset, colour);
}

} // namespace win16::gdi
