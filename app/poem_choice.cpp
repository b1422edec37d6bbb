// Showing a poem chosen at random from the collection's index.
#include "app/poetry.h"
#include "app/window.h"

// Loads a poem into the collection's buffer (::LoadPoem, with its messages), to be shown from its
// first page whether or not it loads.
int MainWindow::LoadPoem(const char* file_name, std::int32_t position) {
    page_table.paging = 0;
    page_table.current_page = 0;
    return ::LoadPoem(file_name, position);
}

// Chooses a poem when the index was ready at start-up and loads it, and the poem joins the
// history; a failed choice loads nothing and leaves the page shown as it was. The index follows
// its data file: it is compiled anew first when the data file has changed (the history, of the
// old file's positions, then starts again), and when the entry chosen is no poem start of it,
// after which the choice is made again.
void MainWindow::GetIndexLoadPoem() {
    if (RefreshIndex())
        history.Clear();
    for (int choice = 0; choice < 2; ++choice) {
        if (collection.index_ok != 0) {
            collection.index_ptr = GetIndex();
        }
        if (collection.index_ptr < 0) {
            return;
        }
        if (LoadPoem(collection.data_filename, -1) != kIndexStale) {
            if (collection.index_ptr < kIndexCapacity) {
                history.Add(collection.Entry(collection.index_ptr));
            }
            return;
        }
        Compile();
    }
}
