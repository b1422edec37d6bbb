// The page layout: one scan of the current page that measures it or draws it, and the page
// state that the scan keeps (the page table, the paging flag and the title).
#include "app/window.h"
#include "display/display.h"
#include "display/page_drawing.h"

#include <cstring>

int pages[kMaxPages];
int current_page = 0;
int paging = 0;
char title[120];
char line[120];
char page_titles[kMaxPages][120];
int char_height = 18;
HBITMAP bitmap = 0;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// True when a line begins with "@" and the given code letter.
bool HasCode(char code) {
    return line[0] == '@' && line[1] == code;
}

} // namespace

// Scans the current page line by line, from where the page table says it begins to the end of
// the poem or to the first page-break line. The measuring pass (DrawIt 0) stores the width and
// height of the text block at max_x and max_y. The drawing pass (DrawIt 1) is given the page size
// there, makes a new bitmap of that size and draws into it the text block, centred, then the
// frame and the ornaments; it stores the text block's size back as well. Both passes keep the
// page table, the paging flag and the title alike.
//
// Choices where the buffers end:
// - A line longer than `line` holds is cut at a whole character and the rest of it is skipped,
//   so that it never shows as a line of its own; a title keeps the first kTitleLimit bytes.
// - The page table has kMaxPages entries: on the last of them a page-break line is passed over
//   like a comment, and that page runs on to the end of the poem.
// - The buffer is read no further than its own bytes: one without a NUL ends where it ends.
// - The continued title at the top of a later page is the title in effect where that page
//   begins, kept in page_titles beside the page table. Both passes show the same title, the
//   page keeps it when it is fitted again, and going back shows it again; a title line on the
//   page itself changes the continued title of the pages after it.
// - A last line that ends directly in the NUL, without a line end, is given its line of height
//   like any other, so that it stays inside the text block.
void MainWindow::ScanBuffer(int DrawIt, int* max_x, int* max_y) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    HDC hdcMem = 0; // the context drawn into: 0 when nothing is drawn
    int width = 0;
    int height = 0;
    int i = pages[current_page];
    int ch = -1;
    int y = 0;
    int top = 0; // where the text block begins: 0, or its top margin in the drawing pass
    int x = 0;
    int curr_width = 0;
    int page_break = 0;
    int loword = 0;
    RECT rect = {0, 0, 0, 0};
    TEXTMETRIC tm;

    SetBkMode(hdc, TRANSPARENT);
    if (DrawIt) {
        width = *max_x;
        height = *max_y;
        rect = {0, 0, width, height};
        y = (height - poem_height) / 2;
        top = y;
        if (bitmap != 0) {
            DeleteObject(bitmap);
            bitmap = 0;
        }
        hdcMem = CreateCompatibleDC(hdc);
        if (hdcMem != 0) {
            bitmap = CreateCompatibleBitmap(hdc, width, height);
            if (bitmap != 0) {
                SelectObject(hdcMem, bitmap);
                SetBkMode(hdcMem, TRANSPARENT);
                FillRect(hdcMem, &rect, GreyBrush);
            } else {
                // No picture: draw straight into the window, to be lost at the next repaint.
                DeleteDC(hdcMem);
                hdcMem = hdc;
            }
        }
    }
    SelectObject(hdc, NormalFont);
    GetTextMetrics(hdc, &tm);
    char_height = tm.tmHeight;

    // The continued title, and a blank line under it, on every page after the first.
    if (current_page == 0) {
        title[0] = 0;
    } else {
        std::memcpy(title, page_titles[current_page], sizeof title);
        if (title[0] != 0) {
            loword = MeasureLine(hdc, BoldFont, title, &curr_width);
            if (hdcMem != 0) {
                x = CentreLine(width, loword);
                DrawTitle(hdcMem, x, y, title);
            }
            y = y + 2 * char_height;
        }
    }

    // The lines, each laid out by its kind, which its first two characters decide.
    while (ch != 0 && page_break == 0) {
        int j = CopyLine(&i, &ch);
        if (j > 0) {
            // The text of a title or author line follows its code and one separating character.
            const char* line_ptr = line + (j > 3 ? 3 : j);
            if (HasCode('A')) {
                loword = MeasureLine(hdc, ItalicFont, line_ptr, &curr_width);
                if (hdcMem != 0) {
                    x = CentreLine(width, loword);
                    DrawLine(hdcMem, ItalicFont, x, y, line_ptr, kBlack);
                }
            } else if (HasCode('P') && current_page + 1 < kMaxPages) {
                paging = 1;
                page_break = 1;
            } else if (HasCode('T')) {
                loword = MeasureLine(hdc, BoldFont, line_ptr, &curr_width);
                if (hdcMem != 0) {
                    x = CentreLine(width, loword);
                    DrawTitle(hdcMem, x, y, line_ptr);
                }
                SetTitle(line_ptr);
            } else if (line[0] == '@') {
                y = y - char_height; // a comment takes no room
            } else {
                loword = MeasureLine(hdc, NormalFont, line, &curr_width);
                if (hdcMem != 0) {
                    x = CentreLine(width, loword);
                    DrawLine(hdcMem, NormalFont, x, y, line, kBlack);
                }
            }
        }
        y = y + char_height;
        // The NUL that follows a line end adds one line, taken off again below; a line that the
        // NUL ends itself has no such line after it, so its own height is added here.
        if (ch == 0 && j > 0 && page_break == 0)
            y = y + char_height;
    }

    // A page that goes on ends with the continuation mark, one blank line below its last line.
    if (page_break == 1) {
        const char* cont = kContinuationMark;
        loword = MeasureLine(hdc, NormalFont, cont, &curr_width);
        if (hdcMem != 0) {
            x = CentreLine(width, loword);
            DrawLine(hdcMem, NormalFont, x, y, cont, kWhite);
        }
        y = y + 2 * char_height;
    }

    // The block's height leaves out the line that the end of the buffer added, and, in the
    // drawing pass, the margin above it, so that both passes give back the same size.
    *max_x = curr_width;
    *max_y = y - char_height - top;

    if (page_break == 1) {
        pages[current_page + 1] = i;
        std::memcpy(page_titles[current_page + 1], title, sizeof title);
    } else {
        paging = 0;
    }

    if (hdcMem != 0) {
        DrawFrame(hdcMem, width, height);
        DrawOrnaments(hdcMem, width, height);
        if (hdcMem != hdc)
            DeleteDC(hdcMem);
    }
    EndPaint(hWnd, &ps);
}
