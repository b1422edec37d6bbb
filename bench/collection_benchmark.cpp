// Google Benchmarks of the collection: loading a large index file, compiling a 10 MB data
// file, and loading random poems from it. They run in a temporary folder of generated files.
#include "app/shell.h"
#include "collection/collection.h"
#include "platform/testing.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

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

// Writes a data file of poems of 4 to 30 lines, each line 20 to 60 bytes, ended by CR LF.
void WriteDataFile(const char* file_name) {
    std::ofstream out(file_name, std::ios::binary);
    std::mt19937 random(2);
    std::size_t written = 0;
    while (written < kDataBytes) {
        std::string poem = "@T A title\r\n@A An author\r\n";
        const int lines = 4 + static_cast<int>(random() % 27);
        for (int i = 0; i < lines; ++i) {
            poem += std::string(20 + random() % 41, static_cast<char>('a' + random() % 26));
            poem += "\r\n";
        }
        poem += "#\r\n";
        out << poem;
        written += poem.size();
    }
}

void BM_LoadIndex(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadIndex("large"));
    }
    if (nitems != kIndexEntries) {
        state.SkipWithError("the index did not load");
    }
    state.SetItemsProcessed(state.iterations() * kIndexEntries);
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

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
        index_ptr = GetIndex();
        benchmark::DoNotOptimize(LoadPoem(data_filename, -1));
    }
}
BENCHMARK(BM_LoadPoem)->Unit(benchmark::kMicrosecond);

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
    std::strcpy(data_filename, "versola");
    std::strcpy(index_filename, "versola");
    randomize();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
