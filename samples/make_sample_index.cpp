// Makes the index of the sample collection when the program is built, with the program's own
// Compile, so that the index installed beside the sample holds the bytes that "Compile index"
// would write. Usage: make_sample_index <folder holding versola.dat>. Every box the compile
// shows is printed on standard error; the exit code is 0 only when the index was written and
// nothing but "Poetry index compiled." was said.
#include "app/shell.h"
#include "collection/collection.h"
#include "platform/testing.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_index <folder>\n");
        return 2;
    }
    win16::testing::StartHost(argc, argv);
    bool only_compiled = true;
    win16::testing::SetMessageBoxAnswerer([&](const win16::testing::MessageBoxCall& call) {
        if (call.text != "Poetry index compiled.") {
            std::fprintf(stderr, "make_sample_index: %s: %s\n", call.caption.c_str(),
                         call.text.c_str());
            only_compiled = false;
        }
        return IDOK;
    });
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::strcpy(data_filename, "versola");
    std::strcpy(index_filename, "versola");
    return Compile() == 1 && only_compiled ? 0 : 1;
}
