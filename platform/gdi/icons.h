// Icons and cursors in the handle table, for the window manager and the host.
#pragma once

#include "platform/host/raster_icon.h"
#include "platform/win16.h"

namespace win16::gdi {

// The picture of an icon, or null for a handle that is no icon.
const host::IconImage* IconImageOf(HICON hIcon);

// An icon made from an XPM array (as LoadIcon makes the program's icons); 0 when the array
// cannot be read or the handle table is full.
HICON CreateIconFromXpm(const char* const* xpm);

enum class CursorShape { Arrow, Wait };

// The shape of a cursor handle; false for a handle that is no cursor.
bool CursorShapeOf(HCURSOR hCursor, CursorShape* shape);

} // namespace win16::gdi
