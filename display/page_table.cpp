// The page table of the poem shown: where each of its pages begins, the title in effect there,
// the page shown and whether it goes on.
#include "display/page_table.h"

PageStart PageTable::Start() const {
    return PageStart{pages[current_page], current_page == 0 ? -1 : page_title_at[current_page],
                     current_page + 1 < kMaxPages};
}

// A page that goes on gives the entry of the page after it; the table keeps the entries past
// that as they were, so that going back shows the pages as they were laid out.
void PageTable::Record(const Page& page) {
    if (page.paging != 0) {
        paging = 1;
        pages[current_page + 1] = page.next_start;
        page_title_at[current_page + 1] = page.title_at;
    } else {
        paging = 0;
    }
}
