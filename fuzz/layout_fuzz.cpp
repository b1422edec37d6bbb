// Fuzzes the page layout over arbitrary poem buffers: every page of the buffer is measured and
// then drawn (see kDrawEveryPage), as a fit does, paging on through its page breaks and the
// breaks the room of the screen makes. The input fills the buffer from its start and NULs the rest,
// so that the work follows the input; an input as long as the buffer leaves it unended. The text
// size and the room (from a few characters to many, from a few lines to many) follow from the
// input's length, so that every input is laid out alike each time. Built twice
// (fuzz/CMakeLists.txt): on the fake host, whose text measures deterministically and fast, and on
// the Qt host, with the real faces and their drawing. The rooms are small, as pages go, so that
// drawing every page of a long poem costs little more than laying it out.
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

// Whether the drawing pass runs on every page. On the host of the tests it runs on one page that
// one input in four picks (the last when the poem has fewer), as the drawing pass creates, fills
// and frames a page bitmap each time and would cost more than all the laying out; over many
// inputs every page position is drawn, the first and the last most often. With the real faces
// every page is drawn.
#ifdef VERSOLA_FUZZ_DRAW_EVERY_PAGE
constexpr bool kDrawEveryPage = true;
#else
constexpr bool kDrawEveryPage = false;
#endif

// The text sizes an input is laid out in: from the smallest on, chosen by its length.
constexpr int kSmallestTextSize = 4;
constexpr int kTextSizes = 9;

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
    CreateDrawingObjects(Main::hInstance);
    // Every text size an input can ask for is realized once here, in all three styles, so that
    // an input allocates no more than it frees and libFuzzer's leak check stays quiet.
    std::strcpy(collection.poem_buffer, "@TTitle\r\n@AAuthor\r\nline\r\n");
    for (int size = kSmallestTextSize; size < kSmallestTextSize + kTextSizes; ++size) {
        desired_char_height = static_cast<std::int16_t>(size);
        CreateFonts();
        current_page = 0;
        main_window->ScanBuffer(0, &poem_width, &poem_height);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::memset(collection.poem_buffer, 0, sizeof collection.poem_buffer);
    std::memcpy(collection.poem_buffer, data,
                size < sizeof collection.poem_buffer ? size : sizeof collection.poem_buffer);
    current_page = 0;
    paging = 0;
    const auto text_size = static_cast<std::int16_t>(kSmallestTextSize + size % kTextSizes);
    if (text_size != desired_char_height) {
        desired_char_height = text_size;
        CreateFonts();
    }
    // The narrowest rooms come with the shortest inputs: an input of n bytes gets a room at
    // least n / 32 pixels wide, so that no input turns over into thousands of rows, each of which
    // measures its line afresh; every narrow room is still met by inputs of fewer bytes.
    page_room_width = 1 + static_cast<int>(size / 32 + size * 37 % 320);
    page_room_height = static_cast<int>(size * 53 % 260);

    // The page drawn when not every page is, from the last byte and the length; none for three
    // inputs in four.
    const int last_byte = size > 0 ? data[size - 1] : 0;
    const int chosen_page = ((last_byte + size) & 3) == 0 ? (last_byte >> 2) & 31 : -1;
    for (;;) {
        main_window->ScanBuffer(0, &poem_width, &poem_height);
        if (poem_width < 0 || poem_height < 0 || !Ended(line) || !Ended(title))
            __builtin_trap();
        if (kDrawEveryPage || current_page == chosen_page ||
            (paging == 0 && current_page < chosen_page)) {
            int max_x1 = poem_width + 60;
            int max_y1 = poem_height + 60;
            main_window->ScanBuffer(1, &max_x1, &max_y1);
            // Both passes lay the page out alike, and no string buffer loses its end.
            if (max_x1 != poem_width || max_y1 != poem_height || !Ended(line) || !Ended(title))
                __builtin_trap();
        }
        if (paging == 0)
            break;
        // Every page ends after it begins, so paging through a poem always ends.
        if (pages[current_page + 1] <= pages[current_page])
            __builtin_trap();
        current_page = current_page + 1;
    }
    return 0;
}
