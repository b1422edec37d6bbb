// Drawing a page laid out: its continued title, its rows and its continuation mark, centred in
// the picture, then the frame and the ornaments; and the picture it is drawn into.
#include "display/page_drawing.h"

#include "display/page_layout.h"

#include <cstring>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Draws a row in the style of its kind of line.
void DrawRow(HDC hdcMem, const Page& page, const PageRow& row, const PageFrame& frame,
             const Fonts& fonts, int y) {
    const char* text = page.row_text + row.text_at;
    int x = RowLeft(row, frame);
    if (row.kind == RowKind::Title)
        DrawTitle(hdcMem, fonts.BoldFont, x, y, text, row.length);
    else if (row.kind == RowKind::Author)
        DrawLine(hdcMem, fonts.ItalicFont, x, y, text, row.length, kBlack);
    else
        DrawLine(hdcMem, fonts.NormalFont, x, y, text, row.length, kBlack);
}

} // namespace

// The first row of a line is centred on its own, the rows that turn it over set flush right in
// the text block.
int RowLeft(const PageRow& row, const PageFrame& frame) {
    if (row.turnover)
        return (frame.width + frame.block_width) / 2 - row.width;
    return CentreLine(frame.width, row.width);
}

// The text block begins halfway down the room the picture leaves round the block as it was
// fitted.
void DrawPage(HDC hdcMem, const Page& page, const PageFrame& frame, const Fonts& fonts,
              const DrawingObjects& objects) {
    int y = (frame.height - frame.block_height) / 2;
    if (page.continued_title[0] != 0) {
        DrawTitle(hdcMem, fonts.BoldFont, CentreLine(frame.width, page.continued_width), y,
                  page.continued_title, static_cast<int>(std::strlen(page.continued_title)));
        y = y + 2 * page.char_height;
    }
    for (int k = 0; k < page.row_count; ++k) {
        DrawRow(hdcMem, page, page.rows[k], frame, fonts, y);
        y = y + page.char_height;
    }
    if (page.paging != 0) {
        y = y + page.char_height;
        DrawLine(hdcMem, fonts.NormalFont, CentreLine(frame.width, page.mark_width), y,
                 kContinuationMark, static_cast<int>(sizeof kContinuationMark) - 1, kWhite);
    }
    DrawFrame(hdcMem, objects, frame.width, frame.height);
    DrawOrnaments(hdcMem, objects, frame.width, frame.height);
}

HDC BeginPagePicture(HDC hdc, int width, int height, HBRUSH ground, HBITMAP* bitmap) {
    if (*bitmap != 0) {
        DeleteObject(*bitmap);
        *bitmap = 0;
    }
    HDC hdcMem = CreateCompatibleDC(hdc);
    if (hdcMem == 0)
        return 0;
    *bitmap = CreateCompatibleBitmap(hdc, width, height);
    if (*bitmap == 0) {
        DeleteDC(hdcMem);
        return hdc;
    }
    RECT rect = {0, 0, width, height};
    SelectObject(hdcMem, *bitmap);
    SetBkMode(hdcMem, TRANSPARENT);
    FillRect(hdcMem, &rect, ground);
    return hdcMem;
}

void EndPagePicture(HDC hdc, HDC hdcMem) {
    if (hdcMem != 0 && hdcMem != hdc)
        DeleteDC(hdcMem);
}
