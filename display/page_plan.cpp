// Where a page ends that would be taller than the room the screen leaves it: the layout breaks it
// into further pages by itself, as an author's page-break line would.
#include "display/page_layout.h"

namespace {

// Height of the smallest page that shows anything: the continued title and its blank line, one
// line of the poem, the blank line and the continuation mark, in lines.
constexpr int kLeastPageLines = 5;

// Where a page begins that is to start at `resume`: an author's page-break line there (after any
// comments) is taken up by the break just made, so that no page of the mark alone follows.
int PastPageBreak(PageLayout& layout, int resume, bool can_break) {
    Row row;
    for (int i = resume;; i = row.next) {
        layout.ReadRow(i, &row);
        if (row.kind == RowKind::PageBreak && can_break)
            return row.next;
        if (row.kind != RowKind::Comment)
            return resume;
    }
}

} // namespace

// Walks the rows as the page would show them and, when they outgrow the room before the page
// ends as its markup says, ends it before the last row that still leaves room for the blank line
// and the continuation mark: at the last stanza break in the lower half of the room, else at the
// last line boundary, else (one line taller than the page) inside the line. Every page keeps at
// least one row. A room that cannot hold even the smallest page breaks nothing: the window is
// then moved up to make room (see MainWindow::Resize).
void PageLayout::PlanPage(int start, int top, bool can_break, PagePlan* plan) {
    plan->stop = -1;
    plan->resume = -1;
    plan->rows_read = 0;
    const int room = page_room_height;
    if (room < kLeastPageLines * char_height)
        return;

    int y = top;
    int rows = 0;
    int before_row = -1;
    int before_line = -1;
    int before_stanza = -1;
    int after_stanza = -1;
    Row row;
    for (int i = start;; i = row.next) {
        ReadRow(i, &row);
        if (plan->rows_read < kPlannedRows)
            plan->rows[plan->rows_read++] = row;
        if (row.kind == RowKind::End) {
            if (y <= room)
                return;
            break;
        }
        if (row.kind == RowKind::PageBreak && can_break) {
            if (y + 2 * char_height <= room)
                return;
            break;
        }
        if (row.kind == RowKind::PageBreak || row.kind == RowKind::Comment)
            continue;
        if (rows > 0 && y + 2 * char_height <= room) {
            before_row = row.start;
            if (!row.turnover)
                before_line = row.start;
            if (row.blank && 2 * y >= room) {
                before_stanza = row.start;
                after_stanza = row.next;
            }
        }
        y = y + char_height;
        rows = rows + 1;
        if (y > room)
            break;
    }
    if (before_stanza >= 0) {
        plan->stop = before_stanza;
        plan->resume = PastPageBreak(*this, after_stanza, can_break);
    } else if (before_line >= 0 || before_row >= 0) {
        plan->stop = before_line >= 0 ? before_line : before_row;
        plan->resume = plan->stop;
    }
}
