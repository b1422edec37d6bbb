// Drawing a page: measuring and drawing one text, the frame with its corner ornaments, and the
// whole page from a Page value.
#pragma once

#include "display/drawing_objects.h"
#include "display/page.h"

// Measures a text in a font on hdc and widens *curr_width to it; returns its width.
int MeasureLine(HDC hdc, HFONT font, const char* text, int* curr_width);

// The x at which a text `loword` pixels wide starts when centred in a page `width` wide.
int CentreLine(int width, int loword);

// Draws `length` bytes of a text in a font and colour with its first character cell's top-left
// at (x, y).
void DrawLine(HDC hdcMem, HFONT font, int x, int y, const char* text, int length, COLORREF colour);

// Draws a title in the bold font, black with a white copy one pixel up and to the left.
void DrawTitle(HDC hdcMem, HFONT bold, int x, int y, const char* text, int length);

// Draws the dark grey bars, the black inner outline and the bevel round a page w by h.
void DrawFrame(HDC hdcMem, const DrawingObjects& objects, int w, int h);

// Draws the four corner ornaments of a page w by h.
void DrawOrnaments(HDC hdcMem, const DrawingObjects& objects, int w, int h);

// Where a page is drawn: a picture `width` by `height` whose text block, `block_width` by
// `block_height` as the page was fitted, is centred in it.
struct PageFrame {
    int width;
    int height;
    int block_width;
    int block_height;
};

// Where a row of a page begins in a picture `frame` gives.
int RowLeft(const PageRow& row, const PageFrame& frame);

// Draws a page into hdcMem: the text block centred (every row centred on its own, the rows that
// turn a line over set flush right in the block), then the frame and the ornaments.
void DrawPage(HDC hdcMem, const Page& page, const PageFrame& frame, const Fonts& fonts,
              const DrawingObjects& objects);

// Makes the picture a page is drawn into: releases the one in *bitmap, makes a memory context
// and a bitmap `width` by `height` for it, filled with `ground`, and returns the context. Without
// a bitmap the window's context `hdc` itself is returned, the page then drawn straight into the
// window, to be lost at the next repaint; without a memory context, 0: nothing is drawn.
HDC BeginPagePicture(HDC hdc, int width, int height, HBRUSH ground, HBITMAP* bitmap);

// Lets go of the context BeginPagePicture gave, keeping the bitmap.
void EndPagePicture(HDC hdc, HDC hdcMem);
