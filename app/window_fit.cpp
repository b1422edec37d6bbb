// Fitting the main window to the page shown, on the screen it is on, and painting it from the
// page's bitmap.
#include "app/preferences.h"
#include "app/window.h"
#include "display/page_drawing.h"
#include "display/window_place.h"

#include <algorithm>

// Measures the current page for a window whose left edge is at `left` and whose top is the
// user's; where the room below that cannot hold even a page of one line, the poem is raised
// (fit.raised) and the page measured for the whole height of the work area.
void MainWindow::MeasureAt(const RECT& work, int left, int frame_x, int frame_y) {
    fit.SetPageRoom(work, left, fit.raised ? work.top : YPos, frame_x, frame_y);
    ScanBuffer(0, &fit.poem_width, &fit.poem_height);
    if (!fit.raised && fit.poem_height > fit.page_room_height) {
        fit.raised = true;
        fit.SetPageRoom(work, left, work.top, frame_x, frame_y);
        ScanBuffer(0, &fit.poem_width, &fit.poem_height);
    }
}

// Measures the current page for a window at the user's position and returns the top-left corner
// the window is to have: the user's, with the page laid out in the room from there to the right
// and bottom edges of the work area. A page that cannot be laid out as narrow as that room (its
// lines are turned over and its words broken to fit, but a glyph or the continuation mark may
// still be wider) is measured for the whole width instead, and the window moves left just enough,
// for that page only. A page too tall for the room below the user's top has the window raised for
// the rest of the poem, just enough (MeasureAt).
POINT MainWindow::MeasureForPlace(const RECT& work, int frame_x, int frame_y) {
    // Where the desktop places the window itself, the page may take the whole work area.
    if (!CanPlaceWindows()) {
        fit.SetPageRoom(work, work.left, work.top, frame_x, frame_y);
        ScanBuffer(0, &fit.poem_width, &fit.poem_height);
        return POINT{XPos, YPos};
    }
    int left = XPos;
    MeasureAt(work, left, frame_x, frame_y);
    if (fit.poem_width > fit.page_room_width) {
        MeasureAt(work, work.left, frame_x, frame_y);
        left = fit.MovedLeft(work, XPos, frame_x);
    }
    int top = fit.raised ? fit.RaisedTop(work, YPos, frame_y) : YPos;
    return POINT{left, top};
}

// Measures the current page, draws it into a new bitmap with its margin and resizes the window
// so that its client area is exactly that bitmap. The window keeps its top-left corner where the
// user put it (XPos, YPos), and the page gets the room from there to the right and bottom edges
// of the work area of its screen. Where that room cannot hold even a page of one line, the
// window moves up just enough, for the rest of the poem; where the page cannot be laid out as
// narrow as it, the window moves left just enough, for that page (MeasureForPlace). At the first
// fit a saved position that leaves the title bar or half the page off the screen is moved onto its
// work area. The page's text goes to screen readers as the window's accessible text.
void MainWindow::Resize() {
    RECT Rect;
    RECT ClientRect;
    GetWindowRect(hWnd, &Rect);
    GetClientRect(hWnd, &ClientRect);
    int DiffX = (Rect.right - Rect.left) - ClientRect.right;
    int DiffY = (Rect.bottom - Rect.top) - ClientRect.bottom;
    int frame_x = DiffX;
    int frame_y = DiffY;
    if (DiffY == 0) {
        frame_x = std::max(DiffX, kFrameAllowanceX);
        frame_y = kFrameAllowanceY;
    }

    RECT at_user = {XPos, YPos, XPos + Rect.right - Rect.left, YPos + Rect.bottom - Rect.top};
    RECT work;
    GetNearestWorkArea(&at_user, &work);
    if (page_table.current_page == 0)
        fit.raised = false;
    POINT place = MeasureForPlace(work, frame_x, frame_y);
    // A saved position is checked only where windows go where they are put: elsewhere it is
    // kept as it was. It is checked at the user's left edge: a move left serves one page only.
    if (!fit.position_checked && CanPlaceWindows()) {
        fit.position_checked = true;
        RECT window = {XPos, place.y, XPos + fit.poem_width + kPageMargin + frame_x,
                       place.y + fit.poem_height + kPageMargin + frame_y};
        if (!PositionIsUsable(window, frame_y, work)) {
            POINT inside = PlaceInside(window, work);
            XPos = static_cast<std::int16_t>(inside.x);
            YPos = static_cast<std::int16_t>(inside.y);
            fit.raised = false;
            place = MeasureForPlace(work, frame_x, frame_y);
        }
    }

    int max_x = fit.poem_width + kPageMargin;
    int max_y = fit.poem_height + kPageMargin;
    int max_x1 = max_x;
    int max_y1 = max_y;
    ScanBuffer(1, &max_x1, &max_y1);
    TellReaders(PageFrame{max_x, max_y, fit.poem_width, fit.poem_height});

    MoveWindow(hWnd, place.x, place.y, max_x + DiffX, max_y + DiffY, TRUE);
    fit.fitted_frame_x = frame_x;
    fit.fitted_frame_y = frame_y;
    SetFocus(hWnd);
}

// The user moved the window: its new place is theirs, kept for the next pages and poems and
// saved at the end; the pages are laid out from there again.
void MainWindow::KeepUserPosition() {
    RECT Rect;
    GetWindowRect(hWnd, &Rect);
    XPos = static_cast<std::int16_t>(std::clamp(Rect.left, -32768, 32767));
    YPos = static_cast<std::int16_t>(std::clamp(Rect.top, -32768, 32767));
    fit.raised = false;
}

// The desktop's frame became known or changed: a page laid out for another frame is fitted
// again at once, so that it has the size and the breaks every later showing of it will have.
void MainWindow::FrameChanged() {
    RECT Rect;
    RECT ClientRect;
    GetWindowRect(hWnd, &Rect);
    GetClientRect(hWnd, &ClientRect);
    int frame_x = (Rect.right - Rect.left) - ClientRect.right;
    int frame_y = (Rect.bottom - Rect.top) - ClientRect.bottom;
    if (fit.fitted_frame_x < 0 || frame_y == 0 ||
        (frame_x == fit.fitted_frame_x && frame_y == fit.fitted_frame_y))
        return;
    Resize();
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateWindow(hWnd);
}

// Answers WM_PAINT with one block transfer of the client area from the bitmap; it never lays
// the page out. Before the first fit only the erased background shows.
void MainWindow::Paint() {
    PAINTSTRUCT ps;
    if (bitmap != 0) {
        RECT rect;
        GetClientRect(hWnd, &rect);
        HDC hdc = BeginPaint(hWnd, &ps);
        HDC hdcMem = CreateCompatibleDC(hdc);
        SelectObject(hdcMem, bitmap);
        BitBlt(hdc, 0, 0, rect.right, rect.bottom, hdcMem, 0, 0, SRCCOPY);
        DeleteDC(hdcMem);
        EndPaint(hWnd, &ps);
    } else {
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
    }
}
