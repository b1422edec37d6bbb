// The history of the poems shown: back and forward through it, a poem shown anew joining it
// after the one on show, and its bound of the most recent poems.
#include "app/history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One step of a script: a poem shown anew at a position, a step back or a step forward, and
// what the step gives (the position reached, or -1).
struct Step {
    enum Kind { Add, Back, Forward } kind;
    std::int32_t position; // Add: the poem's; Back and Forward: the one expected
};

struct ScriptCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::int32_t> kept; // the positions held afterwards, oldest first
    int shown;                      // which of them is on show
};

const ScriptCase kScripts[] = {
    {"EmptyGoesNowhere", {{Step::Back, -1}, {Step::Forward, -1}}, {}, -1},
    {"OnePoemHasNoneBefore", {{Step::Add, 0}, {Step::Back, -1}, {Step::Forward, -1}}, {0}, 0},
    {"BackInReverseOrderThenForward",
     {{Step::Add, 10},
      {Step::Add, 20},
      {Step::Add, 30},
      {Step::Add, 40},
      {Step::Add, 50},
      {Step::Back, 40},
      {Step::Back, 30},
      {Step::Back, 20},
      {Step::Forward, 30}},
     {10, 20, 30, 40, 50},
     2},
    {"BackStopsAtTheOldest",
     {{Step::Add, 1}, {Step::Add, 2}, {Step::Back, 1}, {Step::Back, -1}, {Step::Forward, 2}},
     {1, 2},
     1},
    {"ForwardStopsAtTheEnd",
     {{Step::Add, 1}, {Step::Add, 2}, {Step::Back, 1}, {Step::Forward, 2}, {Step::Forward, -1}},
     {1, 2},
     1},
    {"APoemShownAfterGoingBackDropsTheOnesGoneBackPast",
     {{Step::Add, 1},
      {Step::Add, 2},
      {Step::Add, 3},
      {Step::Back, 2},
      {Step::Back, 1},
      {Step::Add, 7},
      {Step::Forward, -1},
      {Step::Back, 1}},
     {1, 7},
     0},
    {"ANegativePositionIsNoPoemAndIsNotKept",
     {{Step::Add, 1}, {Step::Add, 2}, {Step::Back, 1}, {Step::Add, -8}, {Step::Forward, 2}},
     {1, 2},
     1},
    {"TheSamePoemTwiceIsTwoShowings",
     {{Step::Add, 5}, {Step::Add, 5}, {Step::Back, 5}, {Step::Back, -1}},
     {5, 5},
     0},
};

class HistoryScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(HistoryScript, GivesThePositionsInTurn) {
    const ScriptCase& c = GetParam();
    History history;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        switch (step.kind) {
        case Step::Add:
            history.Add(step.position);
            if (step.position >= 0) {
                EXPECT_FALSE(history.CanGoForward());
            }
            break;
        case Step::Back:
            EXPECT_EQ(history.Back(), step.position);
            break;
        case Step::Forward: {
            const bool could = history.CanGoForward();
            EXPECT_EQ(history.Forward(), step.position);
            EXPECT_EQ(could, step.position != -1);
            break;
        }
        }
    }
    std::vector<std::int32_t> kept;
    for (int k = 0; k < history.Count(); ++k)
        kept.push_back(history.At(k));
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(history.Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HistoryScript, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             return std::string(info.param.name);
                         });

// Past its bound the history keeps the most recent poems: going back from the last one shown
// reaches the 1,000th before it, and no further.
TEST(HistoryBound, KeepsTheLastThousandPoems) {
    History history;
    const int shown = History::kCapacity + 234;
    for (int n = 0; n < shown; ++n)
        history.Add(n * 10);
    ASSERT_EQ(history.Count(), History::kCapacity);
    EXPECT_EQ(history.At(0), (shown - History::kCapacity) * 10);
    EXPECT_EQ(history.At(History::kCapacity - 1), (shown - 1) * 10);
    int steps = 0;
    std::int32_t position = -1;
    for (std::int32_t back; (back = history.Back()) != -1; ++steps) {
        EXPECT_EQ(back, (shown - 2 - steps) * 10);
        position = back;
    }
    EXPECT_EQ(steps, History::kCapacity - 1);
    EXPECT_EQ(position, (shown - History::kCapacity) * 10);
    EXPECT_EQ(history.Shown(), 0);
    // And all the way forward again.
    int forward = 0;
    while (history.Forward() != -1)
        ++forward;
    EXPECT_EQ(forward, History::kCapacity - 1);
    EXPECT_EQ(history.Shown(), History::kCapacity - 1);
}

// A poem shown while the full history is gone back into replaces the ones gone back past and
// drops none of the older ones.
TEST(HistoryBound, APoemShownAfterGoingBackInAFullHistoryKeepsTheOlderOnes) {
    History history;
    for (int n = 0; n < History::kCapacity; ++n)
        history.Add(n);
    history.Back();
    history.Back();
    history.Add(5000);
    ASSERT_EQ(history.Count(), History::kCapacity - 1);
    EXPECT_EQ(history.At(0), 0);
    EXPECT_EQ(history.At(History::kCapacity - 2), 5000);
    EXPECT_EQ(history.Back(), History::kCapacity - 3);
}

TEST(HistoryClear, ForgetsEveryPoem) {
    History history;
    history.Add(1);
    history.Add(2);
    history.Back();
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.Shown(), -1);
    EXPECT_EQ(history.Back(), -1);
    EXPECT_EQ(history.Forward(), -1);
    history.Add(3);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.At(0), 3);
}

} // namespace
