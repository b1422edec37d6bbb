// The pieces a page is laid out with: reading the text row by row, turning over lines too wide
// for the room, deciding where a page too tall for it ends, and the title kept for the later
// pages of a poem. A PageLayout holds what one layout reads from and the buffers it reads into.
#pragma once

#include "display/page.h"

// The suffix of a continued title, and the mark at the foot of a page that goes on.
constexpr char kTitleSuffix[] = " (cont'd)";
constexpr char kContinuationMark[] = "(cont'd)";

// What ends a title shortened to fit the title buffer or the page.
constexpr char kEllipsis[] = "...";

// The length to which a text of `length` bytes, followed in its source by the byte `next`, is
// cut so that the cut does not split a UTF-8 character: a partial sequence at its end is left out.
int CharacterBoundary(const char* text, int length, int next);

// True for the blanks a line is turned over at: space and tab.
bool IsBlank(int ch);

// One row of a page: a whole line of the text, or, for a line too wide for the page or too
// long for `line`, the part of it that fits. Its text is in the layout's `line`.
struct Row {
    RowKind kind;
    int start;     // position in the text where the row begins
    int next;      // position where the row after it begins
    int text_at;   // position of the text of the row's line (after the code of a title line)
    bool turnover; // the row goes on with a line begun on a row before it
    bool blank;    // an empty line, or one of blanks only: a stanza break
    int width;     // the width of `line` in the row's font
    int shown_at;  // position in the text of the text in `line`, or -1 for an empty line's blank
    int shown;     // the length of the text in `line`
};

// Where the current page ends when, as the markup makes it, it would be taller than the room:
// `stop` is the position of the first row left for the next page, `resume` where that page
// begins (after a stanza break that ends this one). stop is -1 when the page ends as the markup
// makes it. The plan keeps the first rows it read from `start` on, in order, so that the page is
// measured once: the layout takes them from it, and reads on itself past the last one kept.
constexpr int kPlannedRows = 128;
struct PagePlan {
    int stop;
    int resume;
    int rows_read;
    Row rows[kPlannedRows];
};

class PageLayout {
  public:
    // A layout of `text` measured on hdc in `fonts`, for `room`; char_height is the normal
    // font's cell height.
    PageLayout(HDC hdc, const PoemText& text, const PageRoom& room, const Fonts& fonts);

    HDC hdc;
    const char* text;
    int size;
    int page_room_width;
    int page_room_height;
    const Fonts& fonts;
    int char_height;
    char line[120];
    char title[120];

    // The byte at position i of the text, or 0 (the end) at and past its last byte.
    int BufferChar(int i) const;

    // The position of the CR or the NUL that ends the line holding position i.
    int LineEnd(int i) const;

    // The position where the line holding position i begins: the start of the text, or just
    // after the last line end before i.
    int LineStart(int i) const;

    // The font a row of this kind is measured and drawn in; 0 for rows that show nothing.
    HFONT RowFont(RowKind kind) const;

    // How far in from the left of the text block the rows that turn a line over start, at least.
    int TurnoverIndent() const;

    // Puts the text of a row read before back into `line`, as ReadRow left it.
    void ShowRow(const Row& row);

    // Reads the row that begins at position i into `line`, measuring it. A line wider than the
    // room, or longer than kLineLimit, is broken after its last word that fits, inside a word
    // only when a word alone is too wide; the blanks at the break are dropped. A turnover row is
    // kept TurnoverIndent narrower.
    void ReadRow(int i, Row* row);

    // Plans the page that begins at position `start`, whose rows begin `top` pixels down the
    // text block (below the continued title); `can_break` is false when the page table is full
    // and a page-break line counts as a comment.
    void PlanPage(int start, int top, bool can_break, PagePlan* plan);

    // Ends a plan's page before `stop`, the next page beginning past the stanza break at `after`
    // or, for -1, at `stop`; false, changing nothing, when `stop` is -1.
    bool EndPlan(PagePlan* plan, int stop, int after, bool can_break);

    // Sets `title` to the text of the title line at position `text_at` followed by the suffix;
    // a text too long for `title`, or too wide for the page in the bold font, is shortened after
    // a whole word and ends with the ellipsis.
    void SetTitle(int text_at);
};

// The page text for screen readers (Page::page_text), made as the rows are laid out: the
// continued title, every row that shows, and the continuation mark.
void AddPageTitle(Page* page, const char* continued_title);
void AddPageRow(Page* page, const PageLayout& layout, const Row& row);
void AddPageEnd(Page* page);
