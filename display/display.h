// The poem display: fonts, drawing objects, page state and the off-screen picture of the page.
#pragma once

#include "platform/win16.h"

// Fonts made from DesiredFont and desired_char_height.
extern HFONT NormalFont;
extern HFONT BoldFont;
extern HFONT ItalicFont;

// Drawing objects made at start-up.
extern HICON Corner1, Corner2, Corner3, Corner4;
extern HPEN BlackPen, GreyPen, WhitePen;
extern HBRUSH GreyBrush, DarkGreyBrush;

// Page state of the poem shown.
constexpr int kMaxPages = 20;
extern int pages[kMaxPages];
extern int current_page;
extern int paging;
extern char title[120];
extern char line[120];
extern int char_height;
extern HBITMAP bitmap;
extern int poem_width;
extern int poem_height;

// Makes the corner icons, pens and brushes that every page is drawn with; start-up calls it
// once, after the fonts.
void CreateDrawingObjects(HINSTANCE hInstance);

// Makes the three fonts, replacing any that exist.
void CreateFonts();

// Releases the three fonts and leaves their handles at 0.
void DeleteFonts();

// Raises *max_thing to thing when it is smaller.
void FindMax(int* max_thing, int thing);

// The continued title of each page: the title in effect where the page begins, with its
// continuation suffix; entry 0 is never read. Entry k + 1 is written with entry k + 1 of pages.
extern char page_titles[kMaxPages][120];

// The font family value that a family name stands for (FF_DONTCARE for names not known).
BYTE FontFamily(const char* name);
