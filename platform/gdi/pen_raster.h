// The pixels a pen covers along a line or the outline of a rectangle, and the inside of a
// rectangle's outline.
//
// At scale 1 coordinates name pixels, as on a classic display: a pen of width w is a w by w
// square whose top-left corner sits at (x - w/2, y - w/2) for every point (x, y) of the path,
// and a rectangle's outline runs along its columns left and right - 1 and its rows top and
// bottom - 1. At other scales coordinates are points between pixels, so that what a program
// draws alike at both edges of a surface comes out alike: the pen's square is centred on the
// point, a rectangle's outline runs along its four edges and its inside lies half a pixel within
// them, and every edge is rounded to whole device pixels the same way from both edges of the
// surface. Either way lines and outlines are exact and never anti-aliased.
#pragma once

#include "platform/host/surface.h"

namespace win16::gdi {

// Stamps the pen on every point of the line from (x0, y0) to (x1, y1) but the last. The points
// are those of Bresenham's line: one per step along the longer axis, the shorter axis rounded
// to the nearest pixel (halves away from the start).
void StrokeLine(host::Surface& surface, int x0, int y0, int x1, int y1, int width, COLORREF colour);

// Stamps the pen on every point of the outline of a rectangle (see above). The rectangle is
// taken with its corners in either order; an empty one draws nothing.
void StrokeFrame(host::Surface& surface, const RECT& rect, int width, COLORREF colour);

// Fills the inside of a rectangle's outline (see above): at scale 1 the rectangle less its
// outermost columns and rows. The rectangle is normalized, and not empty.
void FillInside(host::Surface& surface, const RECT& rect, COLORREF colour);

// Fills the part of [left, right) by [top, bottom) that lies on the surface; the bounds may be
// far outside the range of int.
void FillClipped(host::Surface& surface, long long left, long long top, long long right,
                 long long bottom, COLORREF colour);

// The rectangle with left <= right and top <= bottom.
RECT Normalized(const RECT& rect);

} // namespace win16::gdi
