// Going back through the poems shown in this run, and forward again.
#include "app/poetry.h"
#include "app/window.h"

// Shows the poem shown before the one on show, from its first page; with none before it
// nothing changes. A data file that changed since has its index compiled anew, and the history,
// whose positions were the old file's, starts again.
void MainWindow::PreviousPoem(HWND handle) {
    if (RefreshIndex())
        history.Clear();
    const std::int32_t position = history.Back();
    if (position >= 0)
        ShowPoemAt(handle, position);
}

// Loads the next poem: the one shown after the poem on show when that was reached by going
// back, else a new random poem. A data file that changed since starts the history again.
void MainWindow::NextPoem() {
    if (RefreshIndex())
        history.Clear();
    if (const std::int32_t forward = history.Forward(); forward >= 0) {
        LoadPoem(collection.data_filename, forward);
    } else {
        GetIndexLoadPoem();
    }
}

// Shows the poem that starts at this position, from its first page, and fits and repaints the
// window.
void MainWindow::ShowPoemAt(HWND handle, std::int32_t position) {
    LoadPoem(collection.data_filename, position);
    Resize();
    InvalidateRect(handle, nullptr, TRUE);
    UpdateWindow(handle);
}
