// The pixels a pen covers. A pen of width w is a w by w square centred on every point (x, y) of
// the path; at scale 1 its top-left corner sits at (x - w/2, y - w/2), half a pixel up and to the
// left for an even width, and at other scales its edges are rounded to whole device pixels the
// same way from both edges of the surface, so a frame drawn alike on both sides comes out alike.
// Lines and outlines are exact and never anti-aliased.
#pragma once

#include "platform/host/surface.h"

namespace win16::gdi {

// Stamps the pen on every point of the line from (x0, y0) to (x1, y1) but the last. The points
// are those of Bresenham's line: one per step along the longer axis, the shorter axis rounded
// to the nearest pixel (halves away from the start).
void StrokeLine(host::Surface& surface, int x0, int y0, int x1, int y1, int width, COLORREF colour);

// Stamps the pen on every point of the outline of a rectangle whose right and bottom edges are
// excluded: the columns left and right - 1, the rows top and bottom - 1. The rectangle is
// taken with its corners in either order; an empty one draws nothing.
void StrokeFrame(host::Surface& surface, const RECT& rect, int width, COLORREF colour);

// Fills the part of [left, right) by [top, bottom) that lies on the surface; the bounds may be
// far outside the range of int.
void FillClipped(host::Surface& surface, long long left, long long top, long long right,
                 long long bottom, COLORREF colour);

// The rectangle with left <= right and top <= bottom.
RECT Normalized(const RECT& rect);

} // namespace win16::gdi
