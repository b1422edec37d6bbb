// Icons and cursors in the handle table, for the window manager, the GDI and tests.
#pragma once

#include "platform/host/surface.h"
#include "platform/resource_script.h"
#include "platform/win16.h"

#include <span>

namespace win16::gdi {

// The picture of an icon (with alpha), or null for a handle that is no icon.
const host::Surface* IconPictureOf(HICON hIcon);

// The pictures of a program's icon at other sizes, for the desktop; empty for a handle that is
// no icon or an icon without them.
std::span<const IconPicture> IconPicturesOf(HICON hIcon);

// An icon made from an XPM array (as LoadIcon makes the program's icons); 0 when the array
// cannot be read or no handle is left.
HICON CreateIconFromXpm(const char* const* xpm);

enum class CursorShape { Arrow, Wait };

// The shape of a cursor handle; false for a handle that is no cursor.
bool CursorShapeOf(HCURSOR hCursor, CursorShape* shape);

} // namespace win16::gdi
