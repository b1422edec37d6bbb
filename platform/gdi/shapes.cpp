// Filled rectangles, outlined rectangles and lines.
#include "platform/gdi/device_context.h"
#include "platform/gdi/pen_raster.h"

using namespace win16;
using namespace win16::gdi;

// Fills the rectangle, right and bottom edges excluded, with the brush; the context's own
// objects are not touched. 1 when done (also for a null brush or an empty rectangle), 0 for a
// bad context, rectangle or brush, or a context whose window has gone.
int FillRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush) {
    DeviceContext* dc = DCArgument(hDC);
    Brush* brush = Argument<Brush>(hBrush);
    if (!dc || !lpRect || !brush)
        return 0;
    host::Surface* surface = TargetOf(*dc);
    if (!surface)
        return 0;
    if (!brush->data->null && lpRect->left < lpRect->right && lpRect->top < lpRect->bottom) {
        surface->Fill(*lpRect, brush->data->colour);
        TargetChanged(*dc);
    }
    return 1;
}

// Draws a rectangle, right and bottom edges excluded: the brush fills the inside of the
// outline, then the pen strokes the outline (at scale 1 the columns left and right - 1 and the
// rows top and bottom - 1, with the pen's square stamp; pen_raster.h says how other scales keep
// it symmetric). A null pen leaves the outline's pixels as they were; a null brush leaves the
// inside.
BOOL Rectangle(HDC hDC, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    DeviceContext* dc = DCArgument(hDC);
    host::Surface* surface = dc ? TargetOf(*dc) : nullptr;
    if (!surface)
        return FALSE;
    const RECT r = Normalized(RECT{nLeftRect, nTopRect, nRightRect, nBottomRect});
    if (r.left >= r.right || r.top >= r.bottom)
        return TRUE;
    if (dc->brush.data && !dc->brush.data->null)
        FillInside(*surface, r, dc->brush.data->colour);
    if (dc->pen.data && !dc->pen.data->null)
        StrokeFrame(*surface, r, dc->pen.data->width, dc->pen.data->colour);
    TargetChanged(*dc);
    return TRUE;
}

// Sets the current position; returns the previous one as MAKELONG(x, y), or 0 for a bad
// context.
DWORD MoveTo(HDC hDC, int x, int y) {
    DeviceContext* dc = DCArgument(hDC);
    if (!dc)
        return 0;
    POINT previous = dc->position;
    dc->position = POINT{x, y};
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y)));
}

// Draws a line with the pen from the current position to (x, y), that point excluded, and
// makes (x, y) the current position. FALSE for a bad context or one whose window has gone
// (the position still moves).
BOOL LineTo(HDC hDC, int x, int y) {
    DeviceContext* dc = DCArgument(hDC);
    if (!dc)
        return FALSE;
    POINT from = dc->position;
    dc->position = POINT{x, y};
    host::Surface* surface = TargetOf(*dc);
    if (!surface)
        return FALSE;
    if (dc->pen.data && !dc->pen.data->null) {
        StrokeLine(*surface, from.x, from.y, x, y, dc->pen.data->width, dc->pen.data->colour);
        TargetChanged(*dc);
    }
    return TRUE;
}
