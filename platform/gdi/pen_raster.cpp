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
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min<long long>(right, surface.Width());
    bottom = std::min<long long>(bottom, surface.Height());
    if (left >= right || top >= bottom)
        return;
    surface.Fill(RECT{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                      static_cast<int>(bottom)},
                 colour);
}

void StrokeLine(host::Surface& surface, int x0, int y0, int x1, int y1, int width,
                COLORREF colour) {
    const LinePoints line(x0, y0, x1, y1);
    const i64 count = line.Count();
    if (count == 0 || surface.IsEmpty())
        return;
    const i64 w = std::max(width, 1), half = w / 2;
    const i64 first_y = line.Y(0), last_y = line.Y(count - 1);
    const i64 first_x = line.X(0), last_x = line.X(count - 1);
    if (first_x == last_x || first_y == last_y) {
        // Along one axis the stamps make one rectangle.
        FillClipped(surface, std::min(first_x, last_x) - half, std::min(first_y, last_y) - half,
                    std::max(first_x, last_x) - half + w, std::max(first_y, last_y) - half + w,
                    colour);
        return;
    }
    const i64 row_begin = std::max<i64>(std::min(first_y, last_y) - half, 0);
    const i64 row_end = std::min<i64>(std::max(first_y, last_y) - half + w, surface.Height());
    for (i64 row = row_begin; row < row_end; ++row) {
        // The stamps that reach this row belong to the points with Y in [row + half - w + 1,
        // row + half]; along the line they form one run, whose ends give the span.
        i64 low = row + half - w + 1, high = row + half;
        i64 steps_low = line.SignY() > 0 ? low - line.StartY() : line.StartY() - high;
        i64 steps_high = line.SignY() > 0 ? high - line.StartY() : line.StartY() - low;
        i64 first = FirstAtLeast(line, std::max<i64>(steps_low, 0));
        i64 last = FirstAtLeast(line, steps_high + 1) - 1;
        if (first > last)
            continue;
        i64 xa = line.X(first), xb = line.X(last);
        FillClipped(surface, std::min(xa, xb) - half, row, std::max(xa, xb) - half + w, row + 1,
                    colour);
    }
}

void StrokeFrame(host::Surface& surface, const RECT& rect, int width, COLORREF colour) {
    const RECT r = Normalized(rect);
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    const i64 w = std::max(width, 1), half = w / 2;
    const i64 left = i64{r.left} - half, top = i64{r.top} - half;
    const i64 right = i64{r.right} - 1 - half, bottom = i64{r.bottom} - 1 - half;
    FillClipped(surface, left, top, right + w, top + w, colour);       // top edge
    FillClipped(surface, left, bottom, right + w, bottom + w, colour); // bottom edge
    FillClipped(surface, left, top, left + w, bottom + w, colour);     // left edge
    FillClipped(surface, right, top, right + w, bottom + w, colour);   // right edge
}

} // namespace win16::gdi
