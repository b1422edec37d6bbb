// The poem display's shared sizes and bounds: the page table's and the reader's text's sizes,
// the frame's inset and the text size's bounds.
#pragma once

#include "collection/collection.h"

// Every page but the last ends at least one byte after it begins (each holds a line of the
// poem, a part of one, or a page-break line), so a page table as long as the poem buffer has an
// entry for every page a poem can have, however small the screen.
constexpr int kMaxPages = kPoemBufferSize;

// The reader's text holds every row a page can show (all from the poem buffer) and the marks.
constexpr int kPageTextSize = kPoemBufferSize + 256;

// The page inside the frame begins this far in from the window's edges: the frame's bevel.
constexpr int kPageInset = 16;

// The bounds within which the text size is stepped; what the size commands leave lies between
// them, 2 to 39.
constexpr int kLowestHeight = 1;
constexpr int kHighestHeight = 40;

// Raises *max_thing to thing when it is smaller.
void FindMax(int* max_thing, int thing);
