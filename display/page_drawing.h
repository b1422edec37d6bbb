// The pieces a page is laid out and drawn with: reading the poem buffer row by row, turning over
// lines too wide for the screen, deciding where a page too tall for it ends, measuring and
// drawing one row, and the frame with its corner ornaments.
#pragma once

#include "platform/win16.h"

// Longest row kept in `line`, and longest title text kept in `title` before its suffix.
constexpr int kLineLimit = 119;
constexpr int kTitleLimit = 110;

// The suffix of a continued title, and the mark at the foot of a page that goes on.
constexpr char kTitleSuffix[] = " (cont'd)";
constexpr char kContinuationMark[] = "(cont'd)";

// What ends a title shortened to fit the title buffer or the page.
constexpr char kEllipsis[] = "...";

// The byte at position i of the poem buffer, or 0 (the end) at and past its last byte.
int BufferChar(int i);

// The length to which a text of `length` bytes, followed in its source by the byte `next`, is
// cut so that the cut does not split a UTF-8 character: a partial sequence at its end is left out.
int CharacterBoundary(const char* text, int length, int next);

// The position of the CR or the NUL that ends the line holding position i.
int LineEnd(int i);

// True for the blanks a line is turned over at: space and tab.
bool IsBlank(int ch);

// The position where the line holding position i begins: the start of the buffer, or just
// after the last line end before i.
int LineStart(int i);

// The kinds of row, which the first two characters of a row's line decide.
enum class RowKind { Text, Title, Author, PageBreak, Comment, End };

// One row of a page: a whole line of the poem buffer, or, for a line too wide for the page or
// too long for `line`, the part of it that fits. Its text is in `line`.
struct Row {
    RowKind kind;
    int start;     // position in poem_buffer where the row begins
    int next;      // position where the row after it begins
    int text_at;   // position of the text of the row's line (after the code of a title line)
    bool turnover; // the row goes on with a line begun on a row before it
    bool blank;    // an empty line, or one of blanks only: a stanza break
    int width;     // the width of `line` in the row's font
    int shown_at;  // position in poem_buffer of the text in `line`, or -1 for an empty line's blank
    int shown;     // the length of the text in `line`
};

// The font a row of this kind is measured and drawn in; 0 for rows that show nothing.
HFONT RowFont(RowKind kind);

// How far in from the left of the text block the rows that turn a line over start, at least.
int TurnoverIndent();

// Puts the text of a row read before back into `line`, as ReadRow left it.
void ShowRow(const Row& row);

// Reads the row that begins at position i of the poem buffer into `line`, measuring it on hdc.
// A line wider than page_room_width, or longer than kLineLimit, is broken after its last word
// that fits, inside a word only when a word alone is too wide; the blanks at the break are
// dropped. A turnover row is kept TurnoverIndent narrower.
void ReadRow(HDC hdc, int i, Row* row);

// Where the current page ends when, as the markup makes it, it would be taller than
// page_room_height: `stop` is the position of the first row left for the next page, `resume`
// where that page begins (after a stanza break that ends this one). stop is -1 when the page
// ends as the markup makes it. The plan keeps the first rows it read from `start` on, in order,
// so that the page is measured once: a scan of the page takes them from it, and reads on itself
// past the last one kept.
constexpr int kPlannedRows = 128;
struct PagePlan {
    int stop;
    int resume;
    int rows_read;
    Row rows[kPlannedRows];
};

// Plans the page that begins at position `start`, whose rows begin `top` pixels down the text
// block (below the continued title); `can_break` is false when the page table is full and a
// page-break line counts as a comment.
void PlanPage(HDC hdc, int start, int top, bool can_break, PagePlan* plan);

// Sets `title` to the text of the title line at position `text_at` of the poem buffer followed by
// the suffix; a text too long for `title`, or too wide for the page in the bold font, is
// shortened after a whole word and ends with the ellipsis.
void SetTitle(HDC hdc, int text_at);

// Measures a text in a font on hdc and widens *curr_width to it; returns its width.
int MeasureLine(HDC hdc, HFONT font, const char* text, int* curr_width);

// The x at which a text `loword` pixels wide starts when centred in a page `width` wide.
int CentreLine(int width, int loword);

// Draws a text in a font and colour with its first character cell's top-left at (x, y).
void DrawLine(HDC hdcMem, HFONT font, int x, int y, const char* text, COLORREF colour);

// Draws a title in the bold font, black with a white copy one pixel up and to the left.
void DrawTitle(HDC hdcMem, int x, int y, const char* text);

// The text of the page on show for screen readers (page_text, display.h), made by the drawing
// pass: cleared, then the continued title (its suffix in words), then every row that shows (a
// row that turns a line over joined to it, so the line reads as one), then the continuation
// mark in words when the page goes on. A text too long for the buffer keeps what fits whole.
void ClearPageText();
void AddPageTitle(const char* continued_title);
void AddPageRow(const Row& row, const char* text);
void AddPageEnd();

// Draws the dark grey bars, the black inner outline and the bevel round a page w by h.
void DrawFrame(HDC hdcMem, int w, int h);

// Draws the four corner ornaments of a page w by h.
void DrawOrnaments(HDC hdcMem, int w, int h);
