// Compiles the index of the collection in a folder as the "Compile index" command does and, with
// --load, loads it back as the next start-up does; prints the entries found and the time each
// step took. Usage: compile_index <folder> [--load], or compile_index --startup-only to time the
// start and end of the program alone, which the wall time of a run includes.
#include "app/poetry.h"
#include "app/shell.h"
#include "collection/collection.h"
#include "platform/testing.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Milliseconds since start.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char** argv) {
    const bool load = argc == 3 && std::strcmp(argv[2], "--load") == 0;
    if (argc != 2 && !load) {
        std::fprintf(stderr, "usage: compile_index <folder> [--load] | --startup-only\n");
        return 2;
    }
    const char* folder = argv[1];
    win16::testing::StartHost(argc, argv);
    if (std::strcmp(folder, "--startup-only") == 0) {
        return 0;
    }
    win16::testing::SetMessageBoxAnswerer([](const win16::testing::MessageBoxCall& call) {
        std::fprintf(stderr, "%s: %s\n", call.caption.c_str(), call.text.c_str());
        return IDOK;
    });
    if (chdir(folder) != 0) {
        std::perror(folder);
        return 2;
    }
    std::strcpy(collection.data_filename, "versola");
    std::strcpy(collection.index_filename, "versola");

    const auto compile_start = std::chrono::steady_clock::now();
    const int compiled = Compile();
    const double compile_ms = Since(compile_start);
    const std::int32_t compiled_items = collection.nitems;
    if (!load) {
        std::printf("entries %ld  compile %.1f ms\n", static_cast<long>(compiled_items),
                    compile_ms);
        return compiled == 1 ? 0 : 1;
    }

    const auto load_start = std::chrono::steady_clock::now();
    const int loaded = LoadIndex(collection.index_filename);
    const double load_ms = Since(load_start);

    std::printf("entries %ld (loaded %ld)  compile %.1f ms  load %.1f ms\n",
                static_cast<long>(compiled_items), static_cast<long>(collection.nitems), compile_ms,
                load_ms);
    return compiled == 1 && loaded == 1 && collection.nitems == compiled_items ? 0 : 1;
}
