// Fuzz target of the collection search: the collection's scan, on a collection of the target's
// own with no window, against the plain reference of the
// tests, on a random collection and string, a fresh search and then continued ones to the end
// and once more from the top, the state compared after every step. The input holds a byte that
// may place the collection across the edge of the scan's first read (when it is 1 more than a
// multiple of 64: after that read's size of filler less the byte's value), the search string up
// to the first line feed, then the data file.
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

// The collection searched; the data file is in the scratch folder.
Collection* poems = nullptr;

// Writes bytes to a file of the current folder, replacing it.
void WriteFile(const char* name, std::string_view bytes) {
    FILE* file = std::fopen(name, "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// One scan of the collection, which finds its data file and so has nothing to report.
search_reference::State Scan(bool continued) {
    poems->same_search = continued ? 1 : 0;
    const Outcome<std::int32_t> outcome = poems->DoSearch();
    if (!outcome.reports.empty()) {
        std::abort();
    }
    return {outcome.value, poems->last_find, poems->last_poem_start};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartInScratchFolder("search_fuzz", "search-fuzz", argc, argv);
    poems = new Collection;
    std::strcpy(poems->data_filename, "versola");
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
    std::snprintf(poems->search_string, sizeof poems->search_string, "%s", text.c_str());
    const search_reference::Difference difference =
        search_reference::FirstDifference(reference, {0, poems->last_find, poems->last_poem_start},
                                          24, [](bool continued, bool after_end) {
                                              if (after_end) {
                                                  poems->last_poem_start = 0;
                                              }
                                              return Scan(continued);
                                          });
    if (difference.step >= 0) {
        std::abort();
    }
    return 0;
}
