// Moving through the pages of a poem and on to the next poem.
#include "app/window.h"

// Shows the page after a page break, or, from the last page, the first page of the next poem;
// then fits and repaints the window.
void MainWindow::NextPage(HWND handle) {
    if (page_table.paging != 0) {
        page_table.current_page = page_table.current_page + 1;
    } else {
        page_table.current_page = 0;
        NextPoem();
    }
    Resize();
    InvalidateRect(handle, nullptr, TRUE);
    UpdateWindow(handle);
}

// Shows the page before, laid out again from where it begins; on the first page does nothing.
void MainWindow::PreviousPage(HWND handle) {
    if (page_table.current_page > 0) {
        page_table.current_page = page_table.current_page - 1;
        Resize();
        InvalidateRect(handle, nullptr, TRUE);
        UpdateWindow(handle);
    }
}
