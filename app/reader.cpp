// What screen readers are told of the page shown: its text as the window's accessible text,
// named by the poem, described by the page's number when the poem has more than one, each line
// with its style and place.
#include "app/poetry.h"
#include "app/window.h"
#include "display/page_reader.h"

#include <algorithm>
#include <cstdio>

namespace {

// Every line of a page's text is at least one byte of it.
ACCESSIBLELINE reader_lines[kPageTextSize];

} // namespace

// The poem is counted at the room its current page was laid out in.
void MainWindow::TellReaders(const PageFrame& frame) {
    HDC hdc = GetDC(hWnd);
    PoemReading reading =
        ReadPoem(hdc, PoemText{collection.poem_buffer, kPoemBufferSize}, fit.Room(), fonts);
    ReleaseDC(hWnd, hdc);
    int count = std::max(reading.page_count, page_table.current_page + 1);
    char description[40] = "";
    if (count > 1)
        std::snprintf(description, sizeof description, "page %d of %d", page_table.current_page + 1,
                      count);
    int lines = ReaderLines(page, frame, reader_lines, kPageTextSize);
    ACCESSIBLEPAGE told = {page.page_text, reading.name, description, reader_lines, lines};
    SetWindowAccessiblePage(hWnd, &told);
}
