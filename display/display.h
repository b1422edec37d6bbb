// The poem display: fonts, drawing objects, page state and the off-screen picture of the page.
#pragma once

#include "collection/collection.h"
#include "platform/win16.h"

// Fonts made from DesiredFont and desired_char_height.
extern HFONT NormalFont;
extern HFONT BoldFont;
extern HFONT ItalicFont;

// Drawing objects made at start-up.
extern HICON Corner1, Corner2, Corner3, Corner4;
extern HPEN BlackPen, GreyPen, WhitePen;
extern HBRUSH GreyBrush, DarkGreyBrush;

// Page state of the poem shown. Every page but the last ends at least one byte after it begins
// (each holds a line of the poem, a part of one, or a page-break line), so a page table as long
// as the poem buffer has an entry for every page a poem can have, however small the screen.
constexpr int kMaxPages = kPoemBufferSize;
extern int pages[kMaxPages];
extern int current_page;
extern int paging;
extern char title[120];
extern char line[120];
extern int char_height;
extern HBITMAP bitmap;
extern int poem_width;
extern int poem_height;

// The text of the page on show as a screen reader reads it: title, author and lines without
// their markup, one to a line, a line turned over read as one, the continuation marks as words.
// It holds every row a page can show (all from the poem buffer) and the marks.
constexpr int kPageTextSize = kPoemBufferSize + 256;
extern char page_text[kPageTextSize];

// The page inside the frame begins this far in from the window's edges: the frame's bevel.
constexpr int kPageInset = 16;

// Makes the corner icons, pens and brushes that every page is drawn with; start-up calls it
// once, after the fonts.
void CreateDrawingObjects(HINSTANCE hInstance);

// Makes the three fonts, replacing any that exist.
void CreateFonts();

// Releases the three fonts and leaves their handles at 0.
void DeleteFonts();

// Raises *max_thing to thing when it is smaller.
void FindMax(int* max_thing, int thing);

// The title in effect where each page begins, as the position in poem_buffer of the title line's
// text, or -1 for none; the page shows it as its continued title. Entry 0 is never read; entry
// k + 1 is written with entry k + 1 of pages.
extern int page_title_at[kMaxPages];

// The largest text block the next page may have, so that its window fits the work area of its
// screen: set by every fit before it lays the page out. A taller page is broken into further
// pages, a wider line turned over.
extern int page_room_width;
extern int page_room_height;

// Whether the saved position has been checked against the screens, which the first fit does.
extern bool position_checked;

// Whether the poem shown had to be moved up from the user's position to find room for its pages;
// it stays up until the next poem, or until the user moves it.
extern bool raised;

// The bounds within which the text size is stepped; what the size commands leave lies between
// them, 2 to 39.
constexpr int kLowestHeight = 1;
constexpr int kHighestHeight = 40;

// The font family value that a family name stands for (FF_DONTCARE for names not known).
BYTE FontFamily(const char* name);
