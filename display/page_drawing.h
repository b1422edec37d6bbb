// The pieces a page is laid out and drawn with: reading the poem buffer line by line, measuring
// and drawing one line, and the frame with its corner ornaments.
#pragma once

#include "platform/win16.h"

// Longest line kept in `line`, and longest title text kept in `title` before its suffix.
constexpr int kLineLimit = 119;
constexpr int kTitleLimit = 110;

// The suffix of a continued title, and the mark at the foot of a page that goes on.
constexpr char kTitleSuffix[] = " (cont'd)";
constexpr char kContinuationMark[] = "(cont'd)";

// The byte at position i of the poem buffer, or 0 (the end) at and past its last byte.
int BufferChar(int i);

// The length to which a text of `length` bytes, followed in its source by the byte `next`, is
// cut so that the cut does not split a UTF-8 character: a partial sequence at its end is left out.
int CharacterBoundary(const char* text, int length, int next);

// Copies the line at *i of the poem buffer into `line` and returns its length; an empty line
// becomes one blank. Leaves *ch -1 after a line end or 0 at the end of the poem, and *i just past
// the line. A line longer than kLineLimit is cut and the rest of it skipped up to its line end.
int CopyLine(int* i, int* ch);

// Sets `title` to the text of a title line, cut at kTitleLimit, followed by the suffix.
void SetTitle(const char* text);

// Measures a text in a font on hdc and widens *curr_width to it; returns its width.
int MeasureLine(HDC hdc, HFONT font, const char* text, int* curr_width);

// The x at which a text `loword` pixels wide starts when centred in a page `width` wide.
int CentreLine(int width, int loword);

// Draws a text in a font and colour with its first character cell's top-left at (x, y).
void DrawLine(HDC hdcMem, HFONT font, int x, int y, const char* text, COLORREF colour);

// Draws a title in the bold font, black with a white copy one pixel up and to the left.
void DrawTitle(HDC hdcMem, int x, int y, const char* text);

// Draws the dark grey bars, the black inner outline and the bevel round a page w by h.
void DrawFrame(HDC hdcMem, int w, int h);

// Draws the four corner ornaments of a page w by h.
void DrawOrnaments(HDC hdcMem, int w, int h);
