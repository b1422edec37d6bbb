// The page engine's values: what a page is laid out from (the text, where the page starts, the
// room, the fonts) and what laying it out gives (a Page: its rows, its size, where the next
// page starts, the title in effect there, and its text as a screen reader reads it).
#pragma once

#include "display/display.h"
#include "display/fonts.h"

// The text a page is laid out from: `size` bytes, read up to the first NUL or their end,
// whichever comes first; bytes past kPoemBufferSize are not read.
struct PoemText {
    const char* bytes;
    int size;
};

// Where a page begins in its text, and what it carries over from the pages before it.
struct PageStart {
    int start;      // position in the text where the page begins
    int title_at;   // the title in effect there, as the position of its text; -1 for none
    bool can_break; // false when the page table is full and a page-break line counts as a comment
};

// The largest text block the page may have: a taller page is broken into further pages, a
// wider line turned over.
struct PageRoom {
    int width;
    int height;
};

// The kinds of row, which the first two characters of a row's line decide.
enum class RowKind { Text, Title, Author, PageBreak, Comment, End };

// Longest row kept in the layout's `line`, and longest title text kept in `title` before its
// suffix.
constexpr int kLineLimit = 119;
constexpr int kTitleLimit = 110;

// One row that a page shows, as drawn: its kind decides its font; its text is `length` bytes
// of the page's row text from `text_at` on.
struct PageRow {
    RowKind kind;
    bool turnover; // the row goes on with a line begun on a row before it
    int width;     // the width of its text in its font
    int text_at;
    int length;
};

// Every row a page shows holds at least one byte of its text, or stands for at least one (an
// empty line's CR shows as a blank), so rows and their texts fit tables as long as the buffer.
constexpr int kMaxPageRows = kPoemBufferSize;
constexpr int kRowTextSize = kPoemBufferSize;

// A page laid out. Its text block is `width` by `height` pixels: the continued title and a blank
// line under it (on a later page with a title in effect), the rows, one to a line of
// `char_height` pixels, and, when the page goes on, a blank line and the continuation mark.
struct Page {
    int width;
    int height;
    int char_height;
    // 1 when the page ends in a page-break line or where the room ends it: the next page
    // begins at `next_start`, with the title in effect there at `title_at` (-1 for none).
    int paging;
    int next_start;
    int title_at;
    // The continued title shown at the top, empty for none, and its width in the bold font.
    char continued_title[120];
    int continued_width;
    // The width of the continuation mark, when the page goes on.
    int mark_width;
    // The title buffer as the layout leaves it: the last title it set, with its suffix.
    char title[120];
    int row_count;
    PageRow rows[kMaxPageRows];
    int row_text_used;
    char row_text[kRowTextSize];
    // The page as a screen reader reads it: the continued title (its suffix in words), then
    // every row that shows (a row that turns a line over joined to it, so the line reads as
    // one), then the continuation mark in words when the page goes on, one to a line. A text
    // too long for the buffer keeps what fits whole.
    int page_text_length;
    char page_text[kPageTextSize];
};

// Lays out the page of `text` that begins at `start`, measuring on hdc with `fonts`, so that
// it fits `room`. Choices where the buffers and the screen end:
// - A line wider than the room's width, or longer than kLineLimit, is turned over onto
//   further rows, so that no text is lost and no row is wider than the room.
// - A page taller than the room's height ends before its last rows, with the continuation
//   mark, and the next page begins with the continued title, as after a page-break line.
// - When the page table is full (start.can_break false), a page-break line is passed over
//   like a comment.
// - The continued title at the top is the title in effect where the page begins; a title line
//   on the page itself changes the title in effect for the pages after it.
// - A last line that ends directly in the NUL, without a line end, is given its line of
//   height like any other, so that it stays inside the text block.
Page LayOutPage(HDC hdc, const PoemText& text, const PageStart& start, const PageRoom& room,
                const Fonts& fonts);
