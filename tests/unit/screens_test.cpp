// The screens a window is placed on: which work area belongs to a rectangle, and how a move by the
// desktop reaches the window, told apart from a move by the user.
#include "platform/testing.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <vector>

// Rectangles compare and print by their four edges (found by argument lookup, so global).
static bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// Two screens side by side, the left one with a panel of 32 pixels at its bottom, the right one
// taller and lower.
const RECT kLeft = {0, 0, 1366, 736};
const RECT kRight = {1366, 100, 3286, 1180};

struct NearestCase {
    const char* name;
    RECT rect;
    RECT expected;
};

void PrintTo(const NearestCase& c, std::ostream* os) {
    *os << c.name;
}

const NearestCase nearest_cases[] = {
    {"InsideTheLeft", {100, 100, 400, 300}, kLeft},
    {"InsideTheRight", {2000, 500, 2300, 700}, kRight},
    {"MostlyOnTheLeft", {1200, 200, 1500, 400}, kLeft},
    {"MostlyOnTheRight", {1300, 200, 1700, 400}, kRight},
    {"UnderThePanelOfTheLeft", {100, 740, 400, 760}, kLeft},
    {"FarLeftAndUp", {-30000, -30000, -29700, -29800}, kLeft},
    {"FarRightAndDown", {30000, 30000, 30300, 30200}, kRight},
    {"BelowTheLeftOnly", {200, 3000, 500, 3200}, kLeft},
    {"EmptyRectangleCountsByItsCorner", {2000, 500, 2000, 500}, kRight},
};

class NearestWorkArea : public ::testing::TestWithParam<NearestCase> {
  protected:
    void SetUp() override { win16::testing::SetWorkAreas({kLeft, kRight}); }
    void TearDown() override { win16::testing::SetWorkAreas({}); }
};

TEST_P(NearestWorkArea, IsTheScreenShowingMostOrTheNearest) {
    const NearestCase& c = GetParam();
    RECT work{};
    EXPECT_TRUE(GetNearestWorkArea(&c.rect, &work));
    EXPECT_EQ(work, c.expected);
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, NearestWorkArea, ::testing::ValuesIn(nearest_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without stand-ins the host's own screens answer: the headless platform has one.
TEST(HostWorkArea, ComesFromTheHostsScreens) {
    RECT rect = {10, 10, 20, 20};
    RECT work{};
    EXPECT_TRUE(GetNearestWorkArea(&rect, &work));
    EXPECT_GT(work.right - work.left, 0);
    EXPECT_GT(work.bottom - work.top, 0);
    EXPECT_FALSE(GetNearestWorkArea(nullptr, &work));
    EXPECT_FALSE(GetNearestWorkArea(&rect, nullptr));
}

std::vector<UINT> received;

LRESULT RecordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ENTERSIZEMOVE || msg == WM_MOVE || msg == WM_EXITSIZEMOVE) {
        // What the window sees of its own place at each step.
        RECT r{};
        GetWindowRect(hWnd, &r);
        received.push_back(msg);
        received.push_back(static_cast<UINT>(r.left));
    }
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

struct MoveCase {
    const char* name;
    bool by_user;
    std::vector<UINT> expected; // each message, then the window's left edge as it sees it then
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

const MoveCase move_cases[] = {
    {"ByTheUser", true, {WM_ENTERSIZEMOVE, 50, WM_MOVE, 50, WM_EXITSIZEMOVE, 50}},
    {"ByTheDesktopItself", false, {WM_MOVE, 50}},
};

class DesktopMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(DesktopMove, IsFramedOnlyWhenTheUserMadeIt) {
    const MoveCase& c = GetParam();
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "Mover";
    RegisterClass(&wc);
    HWND hWnd = CreateWindow("Mover", "Mover", WS_OVERLAPPED | WS_VISIBLE, 10, 20, 200, 100, 0, 0,
                             0, nullptr);
    ASSERT_NE(hWnd, 0);
    received.clear();
    win16::testing::MoveWindowByDesktop(hWnd, 50, 60, c.by_user);
    EXPECT_EQ(received, c.expected);
    RECT r{};
    GetWindowRect(hWnd, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);

    // A report of the place the window already has is no move at all.
    received.clear();
    win16::testing::MoveWindowByDesktop(hWnd, 50, 60, c.by_user);
    EXPECT_TRUE(received.empty());
    DestroyWindow(hWnd);
}

INSTANTIATE_TEST_SUITE_P(Moves, DesktopMove, ::testing::ValuesIn(move_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
