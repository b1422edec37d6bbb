// Fuzzes the page engine over arbitrary texts: every page of the text is laid out, paging on
// through its page breaks and the breaks the room makes, and a page is drawn into a picture (see
// kInputsPerDrawing), with no window. The text is the input itself, its bytes read up to a NUL or
// their end, so that a read past its end is caught. The text size and the room (from a few
// characters to many, from a few lines to many) follow from the input's length, so that every
// input is laid out alike each time. Built twice (fuzz/CMakeLists.txt): on the fake host, whose
// text measures deterministically and fast, and on the Qt host, with the real faces and their
// drawing. The rooms are small, as pages go, so that a page drawn costs little.
#include "display/drawing_objects.h"
#include "display/page_drawing.h"
#include "display/page_table.h"
#include "platform/testing.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// How often an input has a page drawn: one input in four. Drawing creates, fills and frames a
// page bitmap and draws its text, and would cost more than all the laying out; the page is the
// one the input's last byte picks (the last when the poem has fewer), so that over many inputs
// every page position is drawn, the first and the last most often.
constexpr int kInputsPerDrawing = 4;

// The text sizes an input is laid out in: from the smallest on, chosen by its length.
constexpr int kSmallestTextSize = 4;
constexpr int kTextSizes = 9;

// The margin round the text block of a page drawn.
constexpr int kMargin = 60;

// The fonts of every text size, the drawing objects and the context the pages are measured on,
// made once for the whole run.
Fonts fonts[kTextSizes];
DrawingObjects drawing_objects;
HDC hdc = 0;
HBITMAP bitmap = 0;

// True when a fixed string buffer still holds its NUL.
template <std::size_t N> bool Ended(const char (&buffer)[N]) {
    return std::memchr(buffer, 0, N) != nullptr;
}

// What every page laid out must be: a block of no negative size, within its tables, its strings
// ended, and, when it goes on, a next page that begins after it.
void CheckPage(const Page& page, int start) {
    if (page.width < 0 || page.height < 0 || page.row_count < 0 || page.row_count > kMaxPageRows ||
        page.row_text_used > kRowTextSize || !Ended(page.title) || !Ended(page.continued_title) ||
        !Ended(page.page_text) ||
        page.page_text_length != static_cast<int>(std::strlen(page.page_text)))
        __builtin_trap();
    if (page.paging != 0 && page.next_start <= start)
        __builtin_trap();
}

// Draws a page as the window's drawing pass does, into a new picture with its margin.
void Draw(const Page& page, const Fonts& page_fonts) {
    const PageFrame frame = {page.width + kMargin, page.height + kMargin, page.width, page.height};
    HDC hdcMem =
        BeginPagePicture(hdc, frame.width, frame.height, drawing_objects.GreyBrush, &bitmap);
    if (hdcMem != 0) {
        DrawPage(hdcMem, page, frame, page_fonts, drawing_objects);
        EndPagePicture(hdc, hdcMem);
    }
}

} // namespace

// The font mapper caches fontconfig's answers for the life of the process, and it meets new
// fallback faces as new characters turn up; those caches are not leaks of the layout.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// Every text size an input can ask for is realized once here, in all three styles, so that an
// input allocates no more than it frees and libFuzzer's leak check stays quiet.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("WININI", "/dev/null", 0);
    win16::testing::StartHost(*argc, *argv);
    hdc = CreateCompatibleDC(0);
    drawing_objects.CreateDrawingObjects(1);
    for (int k = 0; k < kTextSizes; ++k)
        fonts[k].CreateFonts("Swiss", kSmallestTextSize + k);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PoemText text = {reinterpret_cast<const char*>(data), static_cast<int>(size)};
    const Fonts& sized = fonts[size % kTextSizes];
    // The narrowest rooms come with the shortest inputs: an input of n bytes gets a room at
    // least n / 32 pixels wide, so that no input turns over into thousands of rows, each of which
    // measures its line afresh; every narrow room is still met by inputs of fewer bytes.
    const PageRoom room = {1 + static_cast<int>(size / 32 + size * 37 % 320),
                           static_cast<int>(size * 53 % 260)};

    // The page drawn, from the last byte and the length; none for the inputs not drawn.
    const int last_byte = size > 0 ? data[size - 1] : 0;
    const int chosen_page =
        (last_byte + size) % kInputsPerDrawing == 0 ? (last_byte >> 2) & 31 : -1;
    static PageTable table;
    table.current_page = 0;
    for (;;) {
        const PageStart start = table.Start();
        const Page page = LayOutPage(hdc, text, start, room, sized);
        CheckPage(page, start.start);
        table.Record(page);
        if (table.current_page == chosen_page ||
            (page.paging == 0 && table.current_page < chosen_page))
            Draw(page, sized);
        if (page.paging == 0)
            break;
        table.current_page = table.current_page + 1;
    }
    // The picture goes with the input, so that an input frees all it allocates.
    DeleteObject(bitmap);
    bitmap = 0;
    return 0;
}
