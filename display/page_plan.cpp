// Where a page ends that would be taller than the room the screen leaves it: the layout breaks it
// into further pages by itself, as an author's page-break line would, and as a typesetter would:
// never leaving one line of a stanza of three or more alone at the foot or the head of a page
// where the room allows another break.
#include "display/page_layout.h"

namespace {

// Height of the smallest page that shows anything: the continued title and its blank line, one
// line of the poem, the blank line and the continuation mark, in lines.
constexpr int kLeastPageLines = 5;

// How many of the latest breaks inside a stanza the plan weighs: the one it takes is among the
// last few lines of the page.
constexpr int kWeighedLineBreaks = 16;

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

// Whether a row begins a line of a stanza: a text line that is not blank (a title or an author
// line stands apart from the stanzas, in its own face).
bool BeginsStanzaLine(const Row& row) {
    return row.kind == RowKind::Text && !row.blank && !row.turnover;
}

// How many lines of the stanza go on from position i, counted up to two (all the rule asks):
// a blank row, a title or author line, a page-break line or the end of the text ends it.
int StanzaLinesFrom(PageLayout& layout, int i, bool can_break) {
    int lines = 0;
    Row row;
    for (; lines < 2; i = row.next) {
        layout.ReadRow(i, &row);
        if (row.kind == RowKind::End || row.blank || row.kind == RowKind::Title ||
            row.kind == RowKind::Author || (row.kind == RowKind::PageBreak && can_break))
            break;
        if (BeginsStanzaLine(row))
            ++lines;
    }
    return lines;
}

// A break before a line inside a stanza: how many lines of the stanza the page shows above it,
// and whether the stanza began above the page (how long it is there is then not known).
struct LineBreak {
    int at;
    int lines_above;
    bool began_before;
};

// The latest of the breaks weighed that leaves no line of a stanza of three or more alone: two
// lines or more above it and below it, or a stanza of two lines split one and one; -1 for none.
int TypesetLineBreak(PageLayout& layout, const LineBreak* breaks, int count, bool can_break) {
    for (int k = count - 1; k >= 0 && k >= count - kWeighedLineBreaks; --k) {
        const LineBreak& b = breaks[k % kWeighedLineBreaks];
        const int below = StanzaLinesFrom(layout, b.at, can_break);
        if ((b.lines_above >= 2 && below >= 2) ||
            (b.lines_above == 1 && below == 1 && !b.began_before))
            return b.at;
    }
    return -1;
}

} // namespace

// Walks the rows as the page would show them and, when they outgrow the room before the page
// ends as its markup says, ends it before the last row that still leaves room for the blank line
// and the continuation mark. The break chosen is, in this order: the last stanza break in the
// lower half of the room; the later of the last stanza break higher up and the last break
// inside a stanza that leaves two of its lines or more on each side (or splits a stanza of two);
// the last line boundary; inside a line (one line taller than the page). Every page keeps at least
// one row. A room that cannot hold even the smallest page breaks nothing: the window is then moved
// up to make room (see MainWindow::Resize).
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
    int lower_stanza = -1;
    int any_stanza = -1;
    int after_stanza[2] = {-1, -1};
    int stanza_lines = 0;
    bool began_before = true;
    LineBreak line_breaks[kWeighedLineBreaks];
    int line_break_count = 0;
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
            if (row.blank) {
                const bool lower = 2 * y >= room;
                (lower ? lower_stanza : any_stanza) = row.start;
                after_stanza[lower ? 0 : 1] = row.next;
            } else if (BeginsStanzaLine(row) && stanza_lines > 0) {
                line_breaks[line_break_count++ % kWeighedLineBreaks] = {row.start, stanza_lines,
                                                                        began_before};
            }
        }
        if (BeginsStanzaLine(row)) {
            ++stanza_lines;
        } else if (!row.turnover) {
            stanza_lines = 0;
            began_before = false;
        }
        y = y + char_height;
        rows = rows + 1;
        if (y > room)
            break;
    }
    if (EndPlan(plan, lower_stanza, after_stanza[0], can_break))
        return;
    const int typeset = TypesetLineBreak(*this, line_breaks, line_break_count, can_break);
    if (typeset > any_stanza && EndPlan(plan, typeset, -1, can_break))
        return;
    if (EndPlan(plan, any_stanza, after_stanza[1], can_break))
        return;
    EndPlan(plan, before_line >= 0 ? before_line : before_row, -1, can_break);
}

// Ends the plan's page before position `stop`, the next page beginning at `after` (past the
// stanza break there) or, for -1, at `stop` itself; false, changing nothing, for a stop of -1.
bool PageLayout::EndPlan(PagePlan* plan, int stop, int after, bool can_break) {
    if (stop < 0)
        return false;
    plan->stop = stop;
    plan->resume = after >= 0 ? PastPageBreak(*this, after, can_break) : stop;
    return true;
}
