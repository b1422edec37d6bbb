// Fuzz target of the collection search: the program's scan against the plain reference of the
// tests, on a random collection and string, a fresh search and then continued ones to the end
// and once more from the top, the state compared after every step. The input holds a byte that
// may place the collection across the edge of the scan's first read (when it is 1 more than a
// multiple of 64: after that read's size of filler less the byte's value), the search string up
// to the first line feed, then the data file.
#include "app/shell.h"
#include "app/window.h"
#include "collection/block_reader.h"
#include "collection/collection.h"
#include "fuzz/program_start.h"
#include "platform/testing.h"
#include "tests/support/search_reference.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

MainWindow* main_window = nullptr;

// Writes bytes to a file of the current folder, replacing it.
void WriteFile(const char* name, std::string_view bytes) {
    FILE* file = std::fopen(name, "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// One scan of the program.
search_reference::State Scan(bool continued) {
    collection.same_search = continued ? 1 : 0;
    const std::int32_t result = main_window->DoSearch();
    return {result, collection.last_find, collection.last_poem_start};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartInScratchFolder("search_fuzz", "search-fuzz", argc, argv);
    std::strcpy(collection.data_filename, "versola");
    Main::hInstance = 1;
    MainWindow::Register();
    main_window = new MainWindow;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const std::size_t line_end = input.find('\n');
    if (line_end == std::string_view::npos) {
        return 0;
    }
    std::string text(input.substr(0, std::min<std::size_t>(line_end, 39)));
    text.resize(std::strlen(text.c_str())); // the string ends at a NUL
    std::string file;
    if (bytes[0] % 64 == 1) {
        file.assign(BlockReader::kFirstBlockSize - bytes[0], ' ');
    }
    file += input.substr(line_end + 1);
    WriteFile("versola.dat", file);

    const search_reference::Stream stream = search_reference::ReadStream(file);
    const std::vector<search_reference::Character> units = search_reference::CharactersOf(stream);
    search_reference::ReferenceSearch reference(stream, units, text);
    std::snprintf(collection.search_string, sizeof collection.search_string, "%s", text.c_str());
    const search_reference::Difference difference = search_reference::FirstDifference(
        reference, {0, collection.last_find, collection.last_poem_start}, 24,
        [](bool continued, bool after_end) {
            if (after_end) {
                collection.last_poem_start = 0;
            }
            return Scan(continued);
        });
    if (difference.step >= 0) {
        std::abort();
    }
    return 0;
}
