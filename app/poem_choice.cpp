// Showing a poem chosen at random from the collection's index.
#include "app/poetry.h"
#include "app/window.h"

// Chooses a poem when the index was ready at start-up and loads it, and the poem joins the
// history; a failed choice loads nothing.
void MainWindow::GetIndexLoadPoem() {
    if (collection.index_ok != 0) {
        collection.index_ptr = GetIndex();
    }
    if (collection.index_ptr >= 0) {
        LoadPoem(collection.data_filename, -1);
        if (collection.index_ptr < kIndexCapacity) {
            history.Add(collection.index[collection.index_ptr]);
        }
    }
}
