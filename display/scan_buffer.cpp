// The page layout: one scan of the current page that measures it or draws it, and the page
// state that the scan keeps (the page table, the paging flag and the title).
#include "app/window.h"
#include "display/display.h"
#include "display/page_drawing.h"

int pages[kMaxPages];
int current_page = 0;
int paging = 0;
char title[120];
char line[120];
int page_title_at[kMaxPages];
int char_height = 18;
HBITMAP bitmap = 0;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Draws a row of the page into hdcMem: the first row of a line centred on its own, the rows that
// turn it over set flush right in the text block, each in the style of its kind of line.
void DrawRow(HDC hdcMem, const Row& row, int width, int y) {
    int x = CentreLine(width, row.width);
    if (row.turnover)
        x = (width + poem_width) / 2 - row.width;
    if (row.kind == RowKind::Title)
        DrawTitle(hdcMem, x, y, line);
    else
        DrawLine(hdcMem, RowFont(row.kind), x, y, line, kBlack);
}

} // namespace

// Scans the current page row by row, from where the page table says it begins to the end of the
// poem, to the first page-break line, or to where the page must end to fit page_room_height. The
// measuring pass (DrawIt 0) stores the width and height of the text block at max_x and max_y.
// The drawing pass (DrawIt 1) is given the page size there, makes a new bitmap of that size and
// draws into it the text block, centred, then the frame and the ornaments; it stores the text
// block's size back as well, and the page's text for screen readers (page_text). Both passes
// keep the page table, the paging flag and the title alike.
//
// Choices where the buffers and the screen end:
// - A line wider than page_room_width, or longer than `line` holds, is turned over onto further
//   rows (ReadRow), so that no text is lost and no row is wider than the room.
// - A page taller than page_room_height ends where PlanPage says, with the continuation mark, and
//   the next page begins with the continued title, as after a page-break line.
// - The page table has an entry for every page a poem can have (see kMaxPages); should it ever
//   be full, a page-break line is passed over like a comment.
// - The buffer is read no further than its own bytes: one without a NUL ends where it ends.
// - The continued title at the top of a later page is the title in effect where that page
//   begins, kept in page_title_at beside the page table. Both passes show the same title, the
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
    int y = 0;
    int top = 0; // where the text block begins: 0, or its top margin in the drawing pass
    int curr_width = 0;
    int page_break = 0;
    int next_page = i; // where the page after this one begins
    int title_at = -1; // the title line in effect, as its text's position
    const bool can_break = current_page + 1 < kMaxPages;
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
    if (DrawIt)
        ClearPageText();
    SelectObject(hdc, NormalFont);
    GetTextMetrics(hdc, &tm);
    char_height = tm.tmHeight;

    // The continued title, and a blank line under it, on every page after the first.
    if (current_page == 0) {
        title[0] = 0;
    } else {
        title_at = page_title_at[current_page];
        title[0] = 0;
        if (title_at >= 0)
            SetTitle(hdc, title_at);
        if (title[0] != 0) {
            int loword = MeasureLine(hdc, BoldFont, title, &curr_width);
            if (hdcMem != 0)
                DrawTitle(hdcMem, CentreLine(width, loword), y, title);
            if (DrawIt)
                AddPageTitle(title);
            y = y + 2 * char_height;
        }
    }

    // The rows, each laid out by the kind of its line, up to where the page ends.
    PagePlan plan;
    PlanPage(hdc, i, y - top, can_break, &plan);
    for (int k = 0; page_break == 0; ++k) {
        if (i == plan.stop) {
            // Ended to fit the screen: the page goes on like one that meets a page break.
            paging = 1;
            page_break = 1;
            next_page = plan.resume;
            y = y + char_height;
            break;
        }
        Row row;
        if (k < plan.rows_read) {
            row = plan.rows[k];
            ShowRow(row);
        } else {
            ReadRow(hdc, i, &row);
        }
        if (row.kind == RowKind::End)
            break;
        i = row.next;
        if (row.kind == RowKind::PageBreak && can_break) {
            paging = 1;
            page_break = 1;
            next_page = row.next;
            y = y + char_height;
            break;
        }
        if (row.kind == RowKind::PageBreak || row.kind == RowKind::Comment)
            continue; // a comment takes no room
        if (row.kind == RowKind::Title && !row.turnover) {
            SetTitle(hdc, row.text_at);
            title_at = row.text_at;
        }
        FindMax(&curr_width, row.width + (row.turnover ? TurnoverIndent() : 0));
        if (hdcMem != 0)
            DrawRow(hdcMem, row, width, y);
        if (DrawIt)
            AddPageRow(row, line);
        y = y + char_height;
    }

    // A page that goes on ends with the continuation mark, one blank line below its last line.
    if (page_break == 1) {
        const char* cont = kContinuationMark;
        int loword = MeasureLine(hdc, NormalFont, cont, &curr_width);
        if (hdcMem != 0)
            DrawLine(hdcMem, NormalFont, CentreLine(width, loword), y, cont, kWhite);
        if (DrawIt)
            AddPageEnd();
        y = y + char_height;
    }

    // The block's height leaves out, in the drawing pass, the margin above it, so that both
    // passes give back the same size.
    *max_x = curr_width;
    *max_y = y - top;

    if (page_break == 1) {
        pages[current_page + 1] = next_page;
        page_title_at[current_page + 1] = title_at;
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
