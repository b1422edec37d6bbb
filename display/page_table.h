// The page table of the poem shown: where each of its pages begins, the title in effect there,
// the page shown and whether it goes on.
#pragma once

#include "display/page.h"

class PageTable {
  public:
    // The position in the text at which each page begins.
    int pages[kMaxPages] = {};
    // The title in effect where each page begins, as the position of the title line's text, or
    // -1 for none; the page shows it as its continued title. Entry 0 is never read; entry k + 1
    // is written with entry k + 1 of pages.
    int page_title_at[kMaxPages] = {};
    // The page shown, from 0.
    int current_page = 0;
    // 1 when the page shown ends in a page break (one of the markup's or one the room made).
    int paging = 0;

    // Where the page shown begins, as its layout takes it.
    PageStart Start() const;

    // Keeps what the layout of the page shown gives for the page after it.
    void Record(const Page& page);
};
