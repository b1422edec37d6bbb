// The rules the main window is fitted to its page by.
#include "display/window_fit.h"

#include <algorithm>

void WindowFit::SetPageRoom(const RECT& work, int top, int frame_x, int frame_y) {
    page_room_width = std::max(work.right - work.left - frame_x - kPageMargin, 1);
    page_room_height = std::max(work.bottom - std::max(top, work.top) - frame_y - kPageMargin, 0);
}

int WindowFit::RaisedTop(const RECT& work, int top, int frame_y) const {
    int bottom_top = work.bottom - (poem_height + kPageMargin) - frame_y;
    return std::max(std::min(top, bottom_top), work.top);
}
