// Stepping the text size until the normal font really changes, within the bounds 1 and 40.
#include "app/preferences.h"
#include "app/window.h"
#include "display/display.h"

namespace {

// The cell height of the normal font, selected into hdc.
int NormalFontHeight(HDC hdc) {
    TEXTMETRIC lpTextMetric;
    SelectObject(hdc, NormalFont);
    GetTextMetrics(hdc, &lpTextMetric);
    return lpTextMetric.tmHeight;
}

} // namespace

// Steps desired_char_height by inc, remaking the fonts at each step, until the normal font's
// cell height differs from what it was or a bound is reached; a bound reached is taken back
// by one, the fonts staying as the last step made them. Then refits and repaints the window.
void MainWindow::ChangeHeight(int inc) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    int old_height = NormalFontHeight(hdc);
    int actual_height = old_height;

    while (actual_height == old_height && desired_char_height > kLowestHeight &&
           desired_char_height < kHighestHeight) {
        desired_char_height = static_cast<std::int16_t>(desired_char_height + inc);
        // The context lets go of the normal font before CreateFonts releases it.
        SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        CreateFonts();
        actual_height = NormalFontHeight(hdc);
    }
    if (desired_char_height == kLowestHeight)
        desired_char_height = kLowestHeight + 1;
    if (desired_char_height == kHighestHeight)
        desired_char_height = kHighestHeight - 1;
    EndPaint(hWnd, &ps);

    Resize();
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateWindow(hWnd);
}
