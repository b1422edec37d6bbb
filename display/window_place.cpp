// Where the main window goes on the screen: the checks of a saved position made at start.
#include "display/window_place.h"

#include <algorithm>

namespace {

// The area of the part of a rectangle that lies inside another.
long long AreaInside(const RECT& r, const RECT& work) {
    long long width = std::min(r.right, work.right) - std::max(r.left, work.left);
    long long height = std::min(r.bottom, work.bottom) - std::max(r.top, work.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The area of a rectangle, 0 when it is empty.
long long Area(const RECT& r) {
    return r.right > r.left && r.bottom > r.top
               ? static_cast<long long>(r.right - r.left) * (r.bottom - r.top)
               : 0;
}

} // namespace

// The title bar counts as seen when its whole height is on the work area along half of it; the
// page when half of its area is.
bool PositionIsUsable(const RECT& window, int title_bar, const RECT& work) {
    title_bar = std::clamp(title_bar, 0, std::max(window.bottom - window.top, 0));
    RECT bar = {window.left, window.top, window.right, window.top + title_bar};
    RECT page = {window.left, window.top + title_bar, window.right, window.bottom};
    bool bar_seen =
        bar.top >= work.top && bar.bottom <= work.bottom && 2 * AreaInside(bar, work) >= Area(bar);
    bool page_seen = 2 * AreaInside(page, work) >= Area(page);
    return bar_seen && page_seen;
}

POINT PlaceInside(const RECT& window, const RECT& work) {
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    int x = std::max(std::min(window.left, work.right - width), work.left);
    int y = std::max(std::min(window.top, work.bottom - height), work.top);
    return POINT{x, y};
}
