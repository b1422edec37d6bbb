// Icon pictures: ARGB images made from the program's XPM resources, or drawn by the layer for
// the stock application icon. Nothing here names Qt.
#pragma once

#include <memory>

namespace win16::host {

// An icon's picture; immutable once made.
class IconImage;

// The picture of an XPM array (the program's own compiled-in resource data); null when the
// header is not a sane XPM header or the image cannot be read.
std::shared_ptr<const IconImage> IconFromXpm(const char* const* xpm);

// A plain 32 by 32 picture of a window, for the stock application icon.
std::shared_ptr<const IconImage> ApplicationIconImage();

int IconWidth(const IconImage& icon);
int IconHeight(const IconImage& icon);

} // namespace win16::host
