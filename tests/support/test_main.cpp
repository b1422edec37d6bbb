// The main of every test program: starts the host, gives every case a fresh layer, fresh
// program state and a cache folder of its own (XDG_CACHE_HOME, where the program keeps the
// indexes it cannot write beside their collections), and turns an exit from the middle of a
// case into a failure that says so.
#include "platform/testing.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The case that is running, for the exit guard; empty between cases.
std::string running_case;

// Called by exit(): the program ended the process while a case ran (as WinMain does when it
// cannot register its class), so the case did not pass, whatever the exit code said.
void GuardExit() {
    if (running_case.empty())
        return;
    std::fprintf(stderr,
                 "\n%s called exit() in the middle of the case; the cases after it did not run\n",
                 running_case.c_str());
    std::fflush(stderr);
    _exit(1);
}

class FreshStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        win16::testing::ResetLayer();
        ResetProgramState();
        cache = std::make_unique<TempFolder>(TempFolder::Enter::No);
        setenv("XDG_CACHE_HOME", cache->path().c_str(), 1);
        running_case = std::string(test.test_suite_name()) + "." + test.name();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        running_case.clear();
        cache.reset();
    }

    std::unique_ptr<TempFolder> cache;
};

// A death test's child runs one statement of a case and is meant to end the process there.
bool IsDeathTestChild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const bool death_test_child = IsDeathTestChild(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    win16::testing::StartHost(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    if (!death_test_child)
        std::atexit(GuardExit);
    return RUN_ALL_TESTS();
}
