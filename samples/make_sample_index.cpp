// Makes the index of the sample collection when the program is built, with the collection's own
// Compile, so that the index installed beside the sample holds the bytes that "Compile index"
// would write. Usage: make_sample_index <folder holding versola.dat>. Every message of the
// compile but "Poetry index compiled." is printed on standard error and fails the build.
#include "collection/collection.h"
#include "platform/testing.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_index <folder>\n");
        return 2;
    }
    win16::testing::StartHost(argc, argv);
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    Collection sample;
    std::strcpy(sample.data_filename, "versola");
    std::strcpy(sample.index_filename, "versola");
    const Outcome<int> compiled = sample.Compile();
    bool only_compiled = true;
    for (const Report& report : compiled.reports) {
        if (report.text != "Poetry index compiled.") {
            std::fprintf(stderr, "make_sample_index: %s\n", report.text.c_str());
            only_compiled = false;
        }
    }
    return compiled.value == 1 && only_compiled ? 0 : 1;
}
