// The start of a fuzz target that runs the program's files through the layer: the host is
// started with the target's name alone (libFuzzer's own arguments are not the toolkit's), every
// message box is answered with OK, and the target works in a scratch folder of its own, which
// is also its cache folder (XDG_CACHE_HOME), where indexes that cannot be written go.
#pragma once

#include "fuzz/scratch_folder.h"
#include "platform/testing.h"
#include "platform/win16.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// Starts the host for the target named name and enters its scratch folder, named after folder.
inline void StartInScratchFolder(const char* name, const char* folder, int* argc, char*** argv) {
    static int host_argc = 1;
    static std::string host_name;
    static char* host_argv[] = {nullptr, nullptr};
    host_name = name;
    host_argv[0] = host_name.data();
    win16::testing::StartHost(host_argc, host_argv);
    win16::testing::SetMessageBoxAnswerer(
        [](const win16::testing::MessageBoxCall&) { return IDOK; });
    EnterScratchFolder(folder, argc, argv);
    setenv("XDG_CACHE_HOME", std::filesystem::current_path().c_str(), 1);
}
