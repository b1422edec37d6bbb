// Searches the collection in a folder as the Search command does: a fresh search for a word and,
// with --all, "Next match" until the end; prints the poems found, the bytes scanned and the time
// the scans took. Usage: search_collection <folder> <word> [--all]
#include "app/poetry.h"
#include "app/shell.h"
#include "app/window.h"
#include "platform/testing.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--all") != 0)) {
        std::fprintf(stderr, "usage: search_collection <folder> <word> [--all]\n");
        return 2;
    }
    win16::testing::StartHost(argc, argv);
    win16::testing::SetMessageBoxAnswerer([](const win16::testing::MessageBoxCall& call) {
        std::fprintf(stderr, "%s: %s\n", call.caption.c_str(), call.text.c_str());
        return IDOK;
    });
    struct stat info;
    if (chdir(argv[1]) != 0 || stat("versola.dat", &info) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    std::strcpy(collection.data_filename, "versola");
    Main::hInstance = 1;
    MainWindow::Register();
    MainWindow window;
    std::snprintf(collection.search_string, sizeof collection.search_string, "%s", argv[2]);
    for (char* c = collection.search_string; *c; ++c) {
        if (*c >= 'A' && *c <= 'Z') {
            *c = static_cast<char>(*c + 0x20); // as the dialog lowers what is typed
        }
    }
    const bool all = argc == 4;
    long found = 0;
    long long scanned = 0;
    collection.same_search = 0;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const std::int32_t from =
            collection.same_search ? (collection.last_find < 0 ? 0 : collection.last_find) : 0;
        const std::int32_t position = window.DoSearch();
        scanned +=
            (position >= 0 ? collection.last_find : static_cast<std::int32_t>(info.st_size)) - from;
        if (position < 0) {
            break;
        }
        ++found;
        if (!all) {
            break;
        }
        collection.same_search = 1;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("found %ld poems  scanned %lld bytes  search %.1f ms\n", found, scanned, ms);
    return 0;
}
