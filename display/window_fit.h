// The rules the main window is fitted to its page by: the room the page is laid out for on the
// screen the window is on, the text block last measured, and whether the window had to be
// raised to find room for its pages.
#pragma once

#include "display/page.h"
#include "platform/win16.h"

// The page is this much wider and higher than its text block: 30 pixels on every side.
constexpr int kPageMargin = 60;

// The frame a desktop gives a window, reckoned with until the window has one: where the window
// manager does not say which frame it will give before the window is shown, it frames the
// window only once it is shown, after its first page has been laid out.
constexpr int kFrameAllowanceX = 8;
constexpr int kFrameAllowanceY = 40;

class WindowFit {
  public:
    // The text block of the page last measured; 0 until the first fit.
    int poem_width = 0;
    int poem_height = 0;
    // The largest text block the next page may have, so that its window fits the work area of
    // its screen: set by every fit before it lays the page out.
    int page_room_width = 16384;
    int page_room_height = 16384;
    // Whether the saved position has been checked against the screens, which the first fit does.
    bool position_checked = false;
    // Whether the poem shown had to be moved up from the user's position to find room for its
    // pages; it stays up until the next poem, or until the user moves it.
    bool raised = false;
    // The frame (the width and height it adds to the client area) the last fit laid its page
    // out for; a frame that turns out otherwise has the page fitted again. -1 before the first.
    int fitted_frame_x = -1;
    int fitted_frame_y = -1;

    // The room, as the layout takes it.
    PageRoom Room() const { return PageRoom{page_room_width, page_room_height}; }

    // Sets the room of the page: the work area less the window's frame and the page margins,
    // from `left` to the right edge and from `top` to the bottom (or from the work area's left
    // or top edge, if that is further in).
    void SetPageRoom(const RECT& work, int left, int top, int frame_x, int frame_y);

    // The left edge of a window moved left for a page too wide for the room right of the
    // user's `left`: the user's, or the left at which the page measured just fits inside the
    // work area's right edge, never left of the work area.
    int MovedLeft(const RECT& work, int left, int frame_x) const;

    // The top of a raised window: the user's `top` when the page measured fits below it, else
    // the top at which it just fits above the work area's bottom, never above the work area.
    int RaisedTop(const RECT& work, int top, int frame_y) const;
};
