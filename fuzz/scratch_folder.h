// The folder a fuzz target writes its files in: a fresh one in memory (under /dev/shm where the
// machine has it), so that writing and flushing a file each run costs no disk, removed when
// the process ends. It becomes the current directory.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// Makes the folder, named after the target, and enters it; aborts when it cannot. The paths of
// the command line (the corpus folders and inputs, and the folder of -artifact_prefix) are
// made absolute first, so that they keep naming what they named before the move.
inline void EnterScratchFolder(const char* target, int* argc, char*** argv) {
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    const std::filesystem::path here = std::filesystem::current_path();
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        constexpr std::string_view prefix = "-artifact_prefix=";
        if (i > 0 && !argument.empty() && argument[0] != '-') {
            argument = (here / argument).string();
        } else if (argument.starts_with(prefix) && argument.size() > prefix.size() &&
                   argument[prefix.size()] != '/') {
            argument = std::string(prefix) + (here / argument.substr(prefix.size())).string();
        }
        arguments.push_back(argument);
    }
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();

    static std::string folder;
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    folder = std::string(base) + "/versola-" + target + "-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
        std::abort();
    }
    std::atexit([] { std::filesystem::remove_all(folder); });
}
