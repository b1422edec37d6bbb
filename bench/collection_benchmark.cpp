// Google Benchmarks of the collection: loading a large index file (beside its peer, a read of
// the whole file and std::from_chars over it), compiling a 10 MB data file, loading random
// poems from it and searching it. They run in a temporary folder of generated files.
#include "app/poetry.h"
#include "app/shell.h"
#include "app/window.h"
#include "collection/collection.h"
#include "platform/testing.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int32_t kIndexEntries = 600000;
constexpr std::size_t kDataBytes = 10000000;

// Writes an index file of kIndexEntries rising offsets, as Compile would for 100 MB of poems.
void WriteLargeIndex(const char* file_name) {
    std::ofstream out(file_name, std::ios::binary);
    out << kIndexEntries << "\n\n";
    std::mt19937 random(1);
    std::int32_t offset = 0;
    for (std::int32_t i = 0; i < kIndexEntries; ++i) {
        out << offset << "\n";
        offset += 100 + static_cast<std::int32_t>(random() % 400);
    }
}

// Writes a data file of poems of 4 to 30 lines of words, each line ended by CR LF; "love" is
// one word of the twenty, "moonwort" only in the last poem, "nightjar" nowhere.
void WriteDataFile(const char* file_name) {
    static const char* const kWords[] = {
        "the",  "soft",  "rain", "on", "roof",   "sea",   "white", "fields", "sky",   "and",
        "love", "night", "moon", "of", "shadow", "river", "stone", "wind",   "heart", "gold"};
    std::ofstream out(file_name, std::ios::binary);
    std::mt19937 random(2);
    std::size_t written = 0;
    while (written < kDataBytes) {
        std::string poem = "@T A title\r\n@A An author\r\n";
        const int lines = 4 + static_cast<int>(random() % 27);
        for (int i = 0; i < lines; ++i) {
            const int words = 3 + static_cast<int>(random() % 7);
            for (int w = 0; w < words; ++w) {
                poem += kWords[random() % 20];
                poem += w + 1 < words ? " " : "\r\n";
            }
        }
        poem += "#\r\n";
        out << poem;
        written += poem.size();
    }
    out << "@T The last\r\nMoonwort in the grass.\r\n";
}

void BM_LoadIndex(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadIndex("large"));
    }
    if (collection.nitems != kIndexEntries) {
        state.SkipWithError("the index did not load");
    }
    state.SetItemsProcessed(state.iterations() * kIndexEntries);
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

// The peer of BM_LoadIndex: the whole file read at once, then std::from_chars over it.
void BM_ReadFileAndFromChars(benchmark::State& state) {
    std::vector<char> text;
    std::vector<std::int32_t> numbers;
    numbers.reserve(kIndexEntries + 1);
    for (auto _ : state) {
        const int fd = ::open("large.idx", O_RDONLY);
        struct stat info;
        ::fstat(fd, &info);
        text.resize(static_cast<size_t>(info.st_size));
        const ssize_t got = ::read(fd, text.data(), text.size());
        ::close(fd);
        numbers.clear();
        const char* p = text.data();
        const char* end = p + (got > 0 ? got : 0);
        while (p < end) {
            while (p < end && (*p == '\n' || *p == ' ')) {
                ++p;
            }
            std::int32_t value = 0;
            const auto result = std::from_chars(p, end, value);
            if (result.ec != std::errc()) {
                break;
            }
            numbers.push_back(value);
            p = result.ptr;
        }
        benchmark::DoNotOptimize(numbers.data());
    }
    if (numbers.size() != kIndexEntries + 1) {
        state.SkipWithError("the numbers were not all read");
    }
    state.SetItemsProcessed(state.iterations() * kIndexEntries);
}
BENCHMARK(BM_ReadFileAndFromChars)->Unit(benchmark::kMillisecond);

void BM_Compile(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Compile());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataBytes));
}
BENCHMARK(BM_Compile)->Unit(benchmark::kMillisecond);

void BM_LoadPoem(benchmark::State& state) {
    if (Compile() != 1) {
        state.SkipWithError("the index was not compiled");
        return;
    }
    for (auto _ : state) {
        collection.index_ptr = GetIndex();
        benchmark::DoNotOptimize(LoadPoem(collection.data_filename, -1));
    }
}
BENCHMARK(BM_LoadPoem)->Unit(benchmark::kMicrosecond);

// Searches the 10 MB file as the Search command does: a fresh search for a word and, for a
// frequent one, "Next match" through every poem that holds it.
void Search(benchmark::State& state, const char* word, bool every_poem) {
    static MainWindow* window = [] {
        Main::hInstance = 1;
        MainWindow::Register();
        return new MainWindow;
    }();
    std::int64_t found = 0;
    for (auto _ : state) {
        std::snprintf(collection.search_string, sizeof collection.search_string, "%s", word);
        collection.same_search = 0;
        found = 0;
        while (window->DoSearch() >= 0) {
            ++found;
            if (!every_poem) {
                break;
            }
            collection.same_search = 1;
        }
    }
    state.counters["poems found"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataBytes));
}

void BM_Search(benchmark::State& state) {
    static const char* const kCases[][2] = {
        {"nightjar", "absent"}, {"moonwort", "last poem"}, {"love", "every poem"}};
    state.SetLabel(kCases[state.range(0)][1]);
    Search(state, kCases[state.range(0)][0], state.range(0) == 2);
}
BENCHMARK(BM_Search)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    win16::testing::StartHost(argc, argv);
    win16::testing::SetMessageBoxAnswerer(
        [](const win16::testing::MessageBoxCall&) { return IDOK; });

    char folder[] = "/tmp/versola-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) {
        std::perror("temporary folder");
        return 1;
    }
    WriteLargeIndex("large.idx");
    WriteDataFile("versola.dat");
    std::strcpy(collection.data_filename, "versola");
    std::strcpy(collection.index_filename, "versola");
    collection.randomize();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
