// The program's globals set back to the values they start the process with.
#include "tests/support/program_state.h"

#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"
#include "collection/collection.h"
#include "display/display.h"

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
    Clear(collection.data_filename);
    Clear(collection.index_filename);
    collection.nitems = 0;
    collection.index_ok = 0;
    std::fill_n(collection.index.get(), kIndexCapacity, 0);
    Clear(collection.poem_buffer);
    collection.index_ptr = -1;
    Clear(collection.search_string);
    collection.same_search = 0;
    collection.search_ok = 0;
    collection.last_find = -1;
    collection.last_poem_start = 0;
}

void ResetDisplay() {
    NormalFont = BoldFont = ItalicFont = 0;
    Corner1 = Corner2 = Corner3 = Corner4 = 0;
    BlackPen = GreyPen = WhitePen = 0;
    GreyBrush = DarkGreyBrush = 0;
    Clear(pages);
    current_page = 0;
    paging = 0;
    Clear(title);
    Clear(line);
    Clear(page_title_at);
    Clear(page_text);
    char_height = 18;
    bitmap = 0;
    poem_width = 0;
    poem_height = 0;
    page_room_width = 16384;
    page_room_height = 16384;
    position_checked = false;
    raised = false;
}

} // namespace

void ResetProgramState() {
    ResetShell();
    ResetCollection();
    ResetDisplay();
}
