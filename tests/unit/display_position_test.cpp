// Where the window goes: the user's place kept, a window low on the screen moved up just enough
// for its poem and back for the next, and the checks made of a saved position at start.
#include "display/window_place.h"
#include "display_fixture.h"

namespace {

constexpr RECT kScreen = {0, 0, 1024, 768};

std::string Lines(int count) {
    std::string poem = "@T Many lines\r\n";
    for (int k = 1; k <= count; ++k)
        poem += "line " + std::to_string(k) + "\r\n";
    return poem;
}

class DisplayPosition : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        win16::testing::SetWorkAreas({kScreen});
    }

    RECT Outer() const {
        RECT r{};
        GetWindowRect(hWnd, &r);
        return r;
    }

    // Expects the window inside the screen's work area.
    void ExpectOnScreen(const char* what) const {
        RECT r = Outer();
        EXPECT_GE(r.top, kScreen.top) << what;
        EXPECT_LE(r.bottom, kScreen.bottom) << what;
        EXPECT_GE(r.left, kScreen.left) << what;
        EXPECT_LE(r.right, kScreen.right) << what;
    }
};

// A window whose place leaves room for a few lines only shows the long poem moved up, page
// after page, and the next poem, which fits there, where the user put it again.
TEST_F(DisplayPosition, LowWindowMovesUpForItsPoemAndBackForTheNext) {
    XPos = 100;
    YPos = 620;
    FitPage(Lines(60), 0);
    for (int page = 0;; ++page) {
        ExpectOnScreen("a page of the long poem");
        EXPECT_LT(Outer().top, 620) << "page " << page;
        EXPECT_EQ(Outer().left, 100);
        if (Table().paging == 0)
            break;
        ASSERT_LT(page, 10);
        window->NextPage(hWnd);
    }
    // Not the user's position: that stays where it was.
    EXPECT_EQ(YPos, 620);

    FitPage("one line\r\n", 0);
    EXPECT_EQ(Outer().top, 620);
    EXPECT_EQ(Outer().left, 100);
}

// Moved up, the window is as low as its page allows: its bottom at the bottom of the work area.
TEST_F(DisplayPosition, MovesUpJustEnough) {
    XPos = 0;
    YPos = 700;
    FitPage(Lines(3), 0);
    EXPECT_LT(Outer().top, 700);
    EXPECT_LE(Outer().bottom, kScreen.bottom);
    EXPECT_GT(Outer().bottom, kScreen.bottom - 60) << "moved up more than it needed to";
}

// A page laid out before the desktop's frame is known is fitted again as soon as the frame
// turns out taller than was allowed for: the window stays inside the work area, and the page,
// shown again, has the size the refit gave it.
TEST_F(DisplayPosition, AFrameKnownLaterHasThePageFittedAgain) {
    XPos = 0;
    YPos = 0;
    FitPage(Lines(60), 0);
    RECT before = Outer();
    win16::testing::SetFrameByDesktop(hWnd, RECT{4, 80, 4, 4});
    ExpectOnScreen("the page fitted again for the frame");
    RECT after = Outer();
    EXPECT_LT(after.bottom - after.top - 88, before.bottom - before.top)
        << "the page did not lose the height the frame took";
    RECT client;
    GetClientRect(hWnd, &client);
    window->NextPage(hWnd);
    window->PreviousPage(hWnd);
    RECT again;
    GetClientRect(hWnd, &again);
    EXPECT_EQ(again.right, client.right);
    EXPECT_EQ(again.bottom, client.bottom);
}

// A window with room for the page stays at the user's top-left corner, however tall the poem:
// the poem is broken into pages that fit below it.
TEST_F(DisplayPosition, WindowWithRoomStaysWhereTheUserPutIt) {
    XPos = 40;
    YPos = 300;
    FitPage(Lines(60), 0);
    EXPECT_EQ(Outer().top, 300);
    EXPECT_EQ(Outer().left, 40);
    EXPECT_EQ(Table().paging, 1);
    ExpectOnScreen("first page");
}

// The user's move is the window's new place from then on; one the desktop makes by itself is
// undone at the next fit.
TEST_F(DisplayPosition, UserMovesAreKeptDesktopMovesAreNot) {
    XPos = 100;
    YPos = 620;
    FitPage(Lines(60), 0);
    ASSERT_LT(Outer().top, 620);

    win16::testing::MoveWindowByDesktop(hWnd, 300, 250, false);
    EXPECT_EQ(XPos, 100);
    EXPECT_EQ(YPos, 620);
    window->NextPage(hWnd);
    EXPECT_EQ(Outer().left, 100);

    win16::testing::MoveWindowByDesktop(hWnd, 50, 40, true);
    EXPECT_EQ(XPos, 50);
    EXPECT_EQ(YPos, 40);
    window->NextPage(hWnd);
    EXPECT_EQ(Outer().left, 50);
    EXPECT_EQ(Outer().top, 40) << "there is room below the user's new place";
    ExpectOnScreen("after the user's move");
}

// A poem of a very long word and a line of many words, whose widths the room must turn over.
std::string WidePoem(const std::string& title) {
    std::string poem = "@T " + title + "\r\n" + std::string(300, 'w') + "\r\n";
    for (int k = 1; k <= 40; ++k)
        poem += "word" + std::to_string(k) + (k < 40 ? " " : "\r\n");
    return poem + "a short line\r\n";
}

struct WideCase {
    const char* name;
    RECT work;
    int x;
    std::string poem;
};

void PrintTo(const WideCase& c, std::ostream* os) {
    *os << c.name;
}

const WideCase wide_cases[] = {
    {"LongWordAndLongLineAtX300", {0, 0, 1024, 768}, 300, WidePoem("Wide")},
    {"LongTitleAtX40", {0, 0, 1280, 1024}, 40, WidePoem(std::string(100, 't') + " tt")},
    {"SecondScreenAtItsMiddle", {1024, 0, 2048, 768}, 1500, WidePoem("Wide")},
};

// Swiss 24 in the window the user put on the screen: every page of the wide poem is laid out in
// the room from the window's left edge to the work area's right edge, where the window stays.
class DisplayWidePage : public DisplayTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(DisplayWidePage, StaysInsideTheWorkAreaAtTheUsersPlace) {
    const WideCase& c = GetParam();
    win16::testing::SetWorkAreas({c.work});
    desired_char_height = 24;
    RemakeFonts();
    XPos = static_cast<std::int16_t>(c.x);
    YPos = static_cast<std::int16_t>(c.work.top);
    FitPage(c.poem, 0);
    for (int page = 0;; ++page) {
        RECT r{};
        GetWindowRect(hWnd, &r);
        EXPECT_EQ(r.left, c.x) << "page " << page;
        EXPECT_LE(r.right, c.work.right) << "page " << page;
        EXPECT_LE(r.bottom, c.work.bottom) << "page " << page;
        if (Table().paging == 0)
            break;
        ASSERT_LT(page, 30);
        window->NextPage(hWnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, DisplayWidePage, ::testing::ValuesIn(wide_cases),
                         ::testing::PrintToStringParamName());

// A window so near the right edge that the continuation mark of the first page cannot be laid
// out in the room right of it moves left for that page, just enough, and goes back to the
// user's place for the next page, which fits there.
TEST_F(DisplayPosition, MovesLeftForAPageTooWideAndBackForTheNext) {
    const int mark = TextWidth(WindowFonts().NormalFont, "(cont'd)");
    const int x = kScreen.right - kFrameAllowanceX - kPageMargin - mark / 2;
    XPos = static_cast<std::int16_t>(x);
    YPos = 0;
    FitPage("i\r\n@P\r\ni\r\n", 0);
    ASSERT_EQ(Table().paging, 1);
    EXPECT_LT(Outer().left, x);
    // The frame is allowed for while the desktop has given none.
    EXPECT_GE(Outer().right, kScreen.right - kFrameAllowanceX)
        << "moved further left than it needed to";
    ExpectOnScreen("the page with the mark");
    EXPECT_EQ(XPos, x) << "the user's place stays";
    window->NextPage(hWnd);
    EXPECT_EQ(Outer().left, x);
    ExpectOnScreen("the page after it");
}

struct UsableCase {
    const char* name;
    RECT window;
    bool usable;
};

void PrintTo(const UsableCase& c, std::ostream* os) {
    *os << c.name;
}

// A window 400 x 300 with a title bar of 20 pixels, against the 1024 x 768 screen.
const UsableCase usable_cases[] = {
    {"Inside", {100, 100, 500, 400}, true},
    {"TouchingEveryEdge", {0, 468, 400, 768}, true},
    {"TitleBarAboveTheTop", {100, -5, 500, 295}, false},
    {"TitleBarBelowTheBottom", {100, 760, 500, 1060}, false},
    {"LessThanHalfOffTheLeft", {-190, 100, 210, 400}, true},
    {"MoreThanHalfOffTheLeft", {-210, 100, 190, 400}, false},
    {"MoreThanHalfOffTheRight", {830, 100, 1230, 400}, false},
    {"MostOfThePageBelowTheBottom", {100, 650, 500, 950}, false},
    {"HalfThePageBelowTheBottom", {100, 608, 500, 908}, true},
    {"FarOff", {30000, 30000, 30400, 30300}, false},
};

class DisplayPositionCheck : public ::testing::TestWithParam<UsableCase> {};

TEST_P(DisplayPositionCheck, TitleBarAndHalfThePageMustBeSeen) {
    const UsableCase& c = GetParam();
    EXPECT_EQ(PositionIsUsable(c.window, 20, kScreen), c.usable);
    if (!c.usable) {
        // Moved, it is usable, as close as can be to where it was.
        POINT p = PlaceInside(c.window, kScreen);
        RECT moved = {p.x, p.y, p.x + 400, p.y + 300};
        EXPECT_TRUE(PositionIsUsable(moved, 20, kScreen));
        EXPECT_GE(moved.left, 0);
        EXPECT_LE(moved.right, 1024);
        EXPECT_GE(moved.top, 0);
        EXPECT_LE(moved.bottom, 768);
        if (c.window.left >= 0 && c.window.right <= 1024) {
            EXPECT_EQ(p.x, c.window.left) << "moved sideways with no need";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screen, DisplayPositionCheck, ::testing::ValuesIn(usable_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A window larger than the work area goes to its top-left corner.
TEST(DisplayPlaceInside, LargerThanTheScreenGoesToItsCorner) {
    POINT p = PlaceInside(RECT{500, 500, 2500, 2500}, kScreen);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

} // namespace
