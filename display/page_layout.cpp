// Laying out a page: the continued title, the rows up to where the page ends, and the
// continuation mark, as a Page value.
#include "display/page_layout.h"
#include "display/page_drawing.h"

#include <cstring>

namespace {

// The continued title, and a blank line under it, on a later page with a title in effect.
// Returns the height it takes.
int LayOutTitle(PageLayout& layout, int title_at, Page* page) {
    layout.title[0] = 0;
    if (title_at >= 0)
        layout.SetTitle(title_at);
    if (layout.title[0] == 0)
        return 0;
    std::strcpy(page->continued_title, layout.title);
    page->continued_width =
        MeasureLine(layout.hdc, layout.fonts.BoldFont, layout.title, &page->width);
    AddPageTitle(page, layout.title);
    return 2 * layout.char_height;
}

// Keeps a row that shows, with a copy of its text, and widens the block to it.
void KeepRow(const PageLayout& layout, const Row& row, Page* page) {
    PageRow& kept = page->rows[page->row_count++];
    const int length = static_cast<int>(std::strlen(layout.line));
    kept = PageRow{row.kind, row.turnover, row.width, page->row_text_used, length};
    std::memcpy(page->row_text + page->row_text_used, layout.line,
                static_cast<std::size_t>(length));
    page->row_text_used += length;
    FindMax(&page->width, row.width + (row.turnover ? layout.TurnoverIndent() : 0));
    AddPageRow(page, layout, row);
}

// The rows, each laid out by the kind of its line, from `start` to the end of the text, to the
// first page-break line, or to where the plan ends the page to fit the room. Returns the
// height the rows take, with the blank line under them on a page that goes on.
int LayOutRows(PageLayout& layout, const PageStart& start, int top, Page* page) {
    PagePlan plan;
    layout.PlanPage(start.start, top, start.can_break, &plan);
    int y = 0;
    for (int i = start.start, k = 0;; ++k) {
        if (i == plan.stop) {
            // Ended to fit the screen: the page goes on like one that meets a page break.
            page->paging = 1;
            page->next_start = plan.resume;
            return y + layout.char_height;
        }
        Row row;
        if (k < plan.rows_read) {
            row = plan.rows[k];
            layout.ShowRow(row);
        } else {
            layout.ReadRow(i, &row);
        }
        if (row.kind == RowKind::End)
            return y;
        i = row.next;
        if (row.kind == RowKind::PageBreak && start.can_break) {
            page->paging = 1;
            page->next_start = row.next;
            return y + layout.char_height;
        }
        if (row.kind == RowKind::PageBreak || row.kind == RowKind::Comment)
            continue; // a comment takes no room
        if (row.kind == RowKind::Title && !row.turnover) {
            layout.SetTitle(row.text_at);
            page->title_at = row.text_at;
        }
        KeepRow(layout, row, page);
        y = y + layout.char_height;
    }
}

} // namespace

// A page that goes on ends with the continuation mark, one blank line below its last row.
Page LayOutPage(HDC hdc, const PoemText& text, const PageStart& start, const PageRoom& room,
                const Fonts& fonts) {
    Page page;
    page.width = 0;
    page.paging = 0;
    page.next_start = start.start;
    page.title_at = start.title_at;
    page.continued_title[0] = 0;
    page.continued_width = 0;
    page.mark_width = 0;
    page.row_count = 0;
    page.row_text_used = 0;
    page.page_text_length = 0;
    page.page_text[0] = 0;

    PageLayout layout(hdc, text, room, fonts);
    page.char_height = layout.char_height;
    const int top = LayOutTitle(layout, start.title_at, &page);
    int y = top + LayOutRows(layout, start, top, &page);
    if (page.paging != 0) {
        page.mark_width = MeasureLine(hdc, fonts.NormalFont, kContinuationMark, &page.width);
        AddPageEnd(&page);
        y = y + layout.char_height;
    }
    page.height = y;
    std::memcpy(page.title, layout.title, sizeof page.title);
    return page;
}
