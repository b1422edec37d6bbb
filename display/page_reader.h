// What a screen reader is told of the poem shown besides the page's text: the poem's name, how
// many pages it has, and how and where each line of the page's text is shown.
#pragma once

#include "display/page_drawing.h"
#include "display/page_layout.h"

// The poem's name and its number of pages at a room.
struct PoemReading {
    char name[kLineLimit + 1];
    int page_count;
};

// Lays out the poem from its first page on, at the room given: its name is the text of the
// first title its first page shows, or else of its first line of text (a line turned over
// whole, as far as it fits); every page is counted, to the last or as far as the page table
// reaches.
PoemReading ReadPoem(HDC hdc, const PoemText& text, const PageRoom& room, const Fonts& fonts);

// Writes how each line of page.page_text is shown, in order, where DrawPage draws it in a
// picture `frame` gives: the continued title in bold, title rows in bold, author rows in
// italics, a line turned over over all its rows; returns the number of lines written (at most
// `capacity`).
int ReaderLines(const Page& page, const PageFrame& frame, ACCESSIBLELINE* lines, int capacity);
