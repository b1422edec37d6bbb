// Fuzz target of the collection files, on a collection of the target's own with no window: an
// arbitrary index file and data file go through the start-up steps (LoadIndex, or Compile when
// the index file is missing or cut short), loads of the poems it names,
// a new Compile and loads by position. The input holds the index file, the line "=====",
// then the data file; without that line it is the data file alone. An index's count is held
// to one entry per byte of the input (WithCountHeld). Inputs may run over several blocks of
// the reader (fuzz/run.sh gives the target a larger -max_len).
#include "collection/collection.h"
#include "fuzz/program_start.h"
#include "platform/testing.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kSplit = "\n=====\n";

// The collection of the files in the scratch folder.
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

// The poem buffer must hold a NUL, and in the text before it every CR is followed by an LF.
void CheckPoemBuffer() {
    const void* nul = std::memchr(poems->poem_buffer, '\0', sizeof poems->poem_buffer);
    if (nul == nullptr) {
        std::abort();
    }
    const char* const end = static_cast<const char*>(nul);
    for (const char* cr = poems->poem_buffer;
         (cr = static_cast<const char*>(std::memchr(cr, '\r', end - cr))) != nullptr; ++cr) {
        if (cr + 1 == end || cr[1] != '\n') {
            std::abort();
        }
    }
}

// The index text with its count held to at most `limit`: LoadIndex fills every entry that the
// file lacks with the last one read, up to the table's million, so that a count far beyond
// what the input holds would make one input cost a million entries. The count is read as the
// index reader reads it (blanks, a sign, digits with carriage returns among them dropped); a
// larger one is written as `limit`, the rest of the text kept. The table's own cap on a count
// is tested by the index's unit tests.
std::string WithCountHeld(std::string_view index, std::int64_t limit) {
    std::size_t k = 0;
    while (k < index.size() && std::strchr(" \t\n\v\f\r", index[k]) != nullptr && index[k] != 0)
        ++k;
    if (k < index.size() && index[k] == '+')
        ++k; // a negative count asks for no entries
    const std::size_t digits = k;
    std::int64_t count = 0;
    bool any = false;
    for (; k < index.size() &&
           (std::isdigit(static_cast<unsigned char>(index[k])) || index[k] == '\r');
         ++k) {
        if (index[k] != '\r') {
            count = std::min<std::int64_t>(count * 10 + (index[k] - '0'), INT32_MAX + 1LL);
            any = true;
        }
    }
    if (!any || count <= limit)
        return std::string(index);
    return std::string(index.substr(0, digits)) + std::to_string(limit) +
           std::string(index.substr(k));
}

// Loads the first and the last entry of the index and one that `pick` chooses among them all,
// so that over many inputs every entry is loaded.
void LoadSomePoems(std::size_t pick) {
    const std::int32_t count = poems->nitems;
    if (count > kIndexCapacity) {
        std::abort();
    }
    if (count < 1) {
        return;
    }
    for (std::int32_t entry : {0, count - 1, static_cast<std::int32_t>(pick % count)}) {
        poems->index_ptr = entry;
        poems->LoadPoem(poems->data_filename, -1);
        CheckPoemBuffer();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartInScratchFolder("collection_fuzz", "collection-fuzz", argc, argv);
    poems = new Collection;
    poems->SetFileNames();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t split = input.find(kSplit);
    std::filesystem::remove("versola.idx");
    if (split != std::string_view::npos) {
        // One entry for each byte of the input: no more work than reading the input is.
        // The index after the data file, so that it is not older and start-up reads it.
        const auto limit = static_cast<std::int64_t>(size);
        WriteFile("versola.dat", input.substr(split + kSplit.size()));
        WriteFile("versola.idx", WithCountHeld(input.substr(0, split), limit));
    } else {
        WriteFile("versola.dat", input);
    }
    poems->nitems = 0;
    poems->index_ptr = -1;
    if (poems->LoadIndex(poems->index_filename).value != 1) {
        poems->Compile();
    }
    // The entry loaded besides the first and the last, from the input's length.
    const std::size_t pick = size * 2654435761u;
    LoadSomePoems(pick);

    const std::int32_t data_size = static_cast<std::int32_t>(
        split == std::string_view::npos ? size : size - split - kSplit.size());
    const std::vector<std::int32_t> loaded(poems->index.get(),
                                           poems->index.get() + std::max(poems->nitems, 0));
    if (poems->Compile().value == 1) {
        if (poems->nitems < 1 || poems->index[0] != 0) {
            std::abort();
        }
        for (std::int32_t i = 1; i < poems->nitems; ++i) {
            if (poems->index[i] <= poems->index[i - 1] || poems->index[i] > data_size) {
                std::abort();
            }
        }
        // The same table as at start-up loads the same poems again: they are passed over.
        if (!std::equal(loaded.begin(), loaded.end(), poems->index.get(),
                        poems->index.get() + poems->nitems))
            LoadSomePoems(pick);
    }
    // Loads by position: inside the text, at its end and past it (a load by the entry in
    // index_ptr was the last of those above).
    for (std::int32_t position : {data_size / 2, data_size, data_size + 1}) {
        poems->LoadPoem(poems->data_filename, position);
        CheckPoemBuffer();
    }
    return 0;
}
