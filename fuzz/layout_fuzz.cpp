// Fuzzes the page layout over arbitrary poem buffers: every page of the buffer is measured and
// then drawn, as a fit does, paging on through its page breaks and the breaks the room of the
// screen makes. The input fills the buffer from its start; the bytes after it are not NUL, so an
// input without one leaves the buffer unended. The room (from narrow to wide, from a few lines
// to many) follows from the input's length, so that every input is laid out in one room.
#include "app/preferences.h"
#include "app/shell.h"
#include "app/window.h"
#include "collection/collection.h"
#include "display/display.h"
#include "platform/testing.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

MainWindow* main_window = nullptr;

// True when a fixed string buffer still holds its NUL.
template <std::size_t N> bool Ended(const char (&buffer)[N]) {
    return std::memchr(buffer, 0, N) != nullptr;
}

} // namespace

// The font mapper caches fontconfig's answers for the life of the process, and it meets new
// fallback faces as new characters turn up; those caches are not leaks of the layout.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("WININI", "/dev/null", 0);
    win16::testing::StartHost(*argc, *argv);

    std::strcpy(DesiredFont, "Swiss");
    desired_char_height = 18;
    Main::hInstance = 1;
    Main::nCmdShow = SW_SHOWNORMAL;
    MainWindow::Register();
    static MainWindow window;
    main_window = &window;
    CreateFonts();
    CreateDrawingObjects(Main::hInstance);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::memset(poem_buffer, 'a', sizeof poem_buffer);
    std::memcpy(poem_buffer, data, size < sizeof poem_buffer ? size : sizeof poem_buffer);
    current_page = 0;
    paging = 0;
    page_room_width = 1 + static_cast<int>(size * 37 % 1500);
    page_room_height = static_cast<int>(size * 53 % 1200);

    for (;;) {
        main_window->ScanBuffer(0, &poem_width, &poem_height);
        int max_x1 = poem_width + 60;
        int max_y1 = poem_height + 60;
        main_window->ScanBuffer(1, &max_x1, &max_y1);

        // Both passes lay the page out alike, and no string buffer loses its end.
        if (poem_width < 0 || poem_height < 0 || max_x1 != poem_width || max_y1 != poem_height)
            __builtin_trap();
        if (!Ended(line) || !Ended(title))
            __builtin_trap();
        if (paging == 0)
            break;
        // Every page ends after it begins, so paging through a poem always ends.
        if (pages[current_page + 1] <= pages[current_page])
            __builtin_trap();
        current_page = current_page + 1;
    }
    return 0;
}
