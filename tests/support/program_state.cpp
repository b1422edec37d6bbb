// The program's globals set back to the values they start the process with.
#include "tests/support/program_state.h"

#include "app/poetry.h"
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"

#include <algorithm>
#include <cstring>

namespace {

template <class T, std::size_t N> void Clear(T (&array)[N]) {
    std::memset(array, 0, sizeof array);
}

void ResetShell() {
    Main::hInstance = 0;
    Main::hPrevInstance = 0;
    Main::nCmdShow = 0;
    PopupMenu = 0;
    SystemMenu = 0;
    GlobalWindow = 0;
    std::strcpy(MainWindow::szClassName, "Versola");
    Clear(error_buf);
    Clear(DesiredFont);
    desired_char_height = 18;
    XPos = 0;
    YPos = 0;
    Clear(remembered_collection);
}

void ResetCollection() {
    std::strcpy(collection.collection_name, "versola");
    std::strcpy(collection.data_extension, ".dat");
    collection.collection_folder.clear();
    Clear(collection.cache_index_filename);
    collection.index_data = {};
    collection.entries_checked = false;
    collection.told_unsaved = false;
    Clear(collection.data_filename);
    Clear(collection.index_filename);
    collection.nitems = 0;
    collection.index_ok = 0;
    collection.CloseKeptFiles();
    std::fill_n(collection.index.get(), kIndexCapacity, 0);
    Clear(collection.poem_buffer);
    collection.index_ptr = -1;
    Clear(collection.search_string);
    collection.same_search = 0;
    collection.search_ok = 0;
    collection.last_find = -1;
    collection.last_poem_start = 0;
}

} // namespace

void ResetProgramState() {
    ResetShell();
    ResetCollection();
}
