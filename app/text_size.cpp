// The "Bigger text" and "Smaller text" commands: the text size stepped until the normal font
// really changes, then the window refitted.
#include "display/text_size.h"
#include "app/preferences.h"
#include "app/window.h"

// Steps desired_char_height by inc on the window's context (StepTextSize), then refits and
// repaints the window.
void MainWindow::ChangeHeight(int inc) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    StepTextSize(hdc, fonts, DesiredFont, &desired_char_height, inc);
    EndPaint(hWnd, &ps);

    Resize();
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateWindow(hWnd);
}
