// The test programs tell the truth: a case in which the program ends the process (WinMain
// does when its class cannot be registered) fails the run with a message, instead of ending it
// with the program's exit code 0 and the cases after it unrun; and every case starts with a
// fresh layer and fresh program state, whatever ran before it.
#include "app/poetry.h"
#include "app/window.h"
#include "tests/support/main_window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

// The cases a child run of this program runs; skipped in every other run.
bool InChildRun() {
    return std::getenv("VERSOLA_HARNESS_CHILD") != nullptr;
}

TEST(HarnessChild, RegistersTheClassTwice) {
    if (!InChildRun())
        GTEST_SKIP() << "run by HarnessExit only";
    MakeMainWindow();
    MainWindow::Register(); // taken already: the program exits with 0, in the middle of the case
    ADD_FAILURE() << "not reached";
}

TEST(HarnessChild, RunsAfterTheOneThatExits) {
    if (!InChildRun())
        GTEST_SKIP() << "run by HarnessExit only";
}

// Runs this program again with the filter; its exit status and what it printed.
std::pair<int, std::string> RunChild(const std::string& filter) {
    std::string command = "VERSOLA_HARNESS_CHILD=1 /proc/" + std::to_string(getpid()) +
                          "/exe --gtest_filter='" + filter + "' 2>&1";
    FILE* child = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> chunk;
    while (child != nullptr && std::fgets(chunk.data(), chunk.size(), child) != nullptr)
        output += chunk.data();
    int status = child != nullptr ? pclose(child) : -1;
    return {status, output};
}

TEST(HarnessExit, AnExitInTheMiddleOfACaseFailsTheRun) {
    auto [status, output] = RunChild("HarnessChild.*");
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_NE(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("HarnessChild.RegistersTheClassTwice called exit() in the middle of "
                          "the case"),
              std::string::npos)
        << output;
}

TEST(HarnessExit, ACaseThatEndsNormallyLetsTheRunPass) {
    auto [status, output] = RunChild("HarnessChild.RunsAfterTheOneThatExits");
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}

// Two cases that each register the class and change the program's globals: in either order,
// the second finds no class and the globals as a new process has them.
class HarnessFreshStart : public ::testing::TestWithParam<int> {};

TEST_P(HarnessFreshStart, FindsNoClassAndFreshGlobals) {
    EXPECT_EQ(collection.nitems, 0);
    EXPECT_EQ(collection.index_ptr, -1);
    EXPECT_EQ(GlobalWindow, 0);
    EXPECT_EQ(collection.poem_buffer[0], '\0');
    MakeMainWindow(); // exits if the class of an earlier case were still registered
    collection.nitems = 5;
    collection.index_ptr = GetParam();
    std::snprintf(collection.poem_buffer, sizeof collection.poem_buffer, "case %d", GetParam());
}

INSTANTIATE_TEST_SUITE_P(TwoCases, HarnessFreshStart, ::testing::Values(1, 2));

} // namespace
