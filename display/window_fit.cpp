// The rules the main window is fitted to its page by.
#include "display/window_fit.h"

#include <algorithm>

// Works out the room before a page is laid out; the two position methods then rely on the measured
// poem_width and poem_height.
void WindowFit::SetPageRoom(const RECT& work, int left, int top, int frame_x, int frame_y) {
    page_room_width = std::max(work.right - std::max(left, work.left) - frame_x - kPageMargin, 1);
    page_room_height = std::max(work.bottom - std::max(top, work.top) - frame_y - kPageMargin, 0);
}

int WindowFit::MovedLeft(const RECT& work, int left, int frame_x) const {
    // With work.right 1000, poem_width 500 and frame_x 8 this gives 432, so a left of 600 becomes
    // 432.
    int right_left = work.right - (poem_width + kPageMargin) - frame_x;
    return std::max(std::min(left, right_left), work.left);
}

int WindowFit::RaisedTop(const RECT& work, int top, int frame_y) const {
    int bottom_top = work.bottom - (poem_height + kPageMargin) - frame_y;
    // The max is applied last, so a window too tall overruns the bottom, not the top.
    return std::max(std::min(top, bottom_top), work.top);
}
