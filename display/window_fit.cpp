// Fitting the main window to the page shown, and painting it from the page's bitmap.
#include "app/window.h"
#include "display/display.h"

int poem_width = 0;
int poem_height = 0;

namespace {

// The page is this much wider and higher than its text block: 30 pixels on every side.
constexpr int kPageMargin = 60;

} // namespace

// Measures the current page, draws it into a new bitmap with its margin and resizes the window
// so that its client area is exactly that bitmap, keeping the window's top-left corner.
void MainWindow::Resize() {
    RECT Rect;
    RECT ClientRect;
    GetWindowRect(hWnd, &Rect);
    GetClientRect(hWnd, &ClientRect);
    int DiffX = (Rect.right - Rect.left) - ClientRect.right;
    int DiffY = (Rect.bottom - Rect.top) - ClientRect.bottom;

    ScanBuffer(0, &poem_width, &poem_height);
    int max_x = poem_width + kPageMargin;
    int max_y = poem_height + kPageMargin;
    int max_x1 = max_x;
    int max_y1 = max_y;
    ScanBuffer(1, &max_x1, &max_y1);

    MoveWindow(hWnd, Rect.left, Rect.top, max_x + DiffX, max_y + DiffY, TRUE);
    SetFocus(hWnd);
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
