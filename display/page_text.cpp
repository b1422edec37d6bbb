// Measuring a line of the page on the window's context and drawing it, centred, into the page.
#include "display/page_drawing.h"

#include <cstring>

// Raises *max_thing to thing when it is smaller (signed comparison).
void FindMax(int* max_thing, int thing) {
    if (*max_thing < thing)
        *max_thing = thing;
}

// Selects the font, takes the text's extent and keeps the widest line in *curr_width.
int MeasureLine(HDC hdc, HFONT font, const char* text, int* curr_width) {
    SelectObject(hdc, font);
    int strsize = static_cast<int>(std::strlen(text));
    DWORD extent = GetTextExtent(hdc, text, strsize);
    int loword = LOWORD(extent);
    FindMax(curr_width, loword);
    return loword;
}

// Every line is centred on its own; the division truncates toward zero.
int CentreLine(int width, int loword) {
    int x1 = width - loword;
    return x1 / 2;
}

// The background mode is transparent, so only the glyphs are drawn.
void DrawLine(HDC hdcMem, HFONT font, int x, int y, const char* text, int length, COLORREF colour) {
    SelectObject(hdcMem, font);
    SetTextColor(hdcMem, colour);
    TextOut(hdcMem, x, y, text, length);
}

// The white copy goes over the black one; the text colour is left black.
void DrawTitle(HDC hdcMem, HFONT bold, int x, int y, const char* text, int length) {
    DrawLine(hdcMem, bold, x, y, text, length, RGB(0, 0, 0));
    DrawLine(hdcMem, bold, x - 1, y - 1, text, length, RGB(255, 255, 255));
    SetTextColor(hdcMem, RGB(0, 0, 0));
}
