// The preferences a start-up finds in the profile made sane: a text size the size commands could
// never reach brought into their range, a saved position off every screen moved onto one, and
// only the user's moves of the window saved as its position.
#include "app/preferences.h"
#include "app/window.h"
#include "display/window_place.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr RECT kScreen = {0, 0, 1024, 768};

// What happens to the window while the program runs.
enum class Move { None, ByTheDesktop, ByTheUser };

// Stands for the place the window was shown at: the saved position mended at start.
constexpr int kShown = -99999;

struct ProfileCase {
    const char* name;
    std::string ini;
    Move move;
    int size;    // the text size in use and saved
    int saved_x; // the position saved at the end, or kShown
    int saved_y;
};

void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << c.name;
}

const ProfileCase profile_cases[] = {
    {"SizeZero", "[Versola]\nTextSize=0\nX=15\nY=25\n", Move::None, 2, 15, 25},
    {"SizeNegative", "[Versola]\nTextSize=-20\nX=15\nY=25\n", Move::None, 2, 15, 25},
    {"SizeOne", "[Versola]\nTextSize=1\nX=15\nY=25\n", Move::None, 2, 15, 25},
    {"SizeInRange", "[Versola]\nTextSize=24\nX=15\nY=25\n", Move::None, 24, 15, 25},
    {"SizeForty", "[Versola]\nTextSize=40\nX=15\nY=25\n", Move::None, 39, 15, 25},
    {"SizeThousand", "[Versola]\nTextSize=1000\nX=15\nY=25\n", Move::None, 39, 15, 25},
    {"SizeLargest", "[Versola]\nTextSize=32767\nX=15\nY=25\n", Move::None, 39, 15, 25},
    {"FarRightAndDown", "[Versola]\nX=30000\nY=30000\n", Move::None, 18, kShown, kShown},
    {"FarLeftAndUp", "[Versola]\nX=-30000\nY=-30000\n", Move::None, 18, kShown, kShown},
    {"TitleBarAboveTheScreen", "[Versola]\nX=200\nY=-15\n", Move::None, 18, kShown, kShown},
    {"MostlyOffTheLeft", "[Versola]\nX=-5000\nY=300\n", Move::None, 18, kShown, kShown},
    {"DesktopMovesItDuringStart", "[Versola]\nX=15\nY=25\n", Move::ByTheDesktop, 18, 15, 25},
    {"UserMovesIt", "[Versola]\nX=15\nY=25\n", Move::ByTheUser, 18, 333, 222},
};

class Preferences : public ::testing::TestWithParam<ProfileCase> {
  protected:
    void SetUp() override {
        setenv("WININI", folder.File("win.ini").c_str(), 1);
        folder.Write("versola.dat",
                     "@T Rain\r\nSoft rain on the roof,\r\nsoft rain on the sea.\r\n");
        folder.Write("versola.idx", "1\n\n0\n");
        win16::testing::SetWorkAreas({kScreen});
    }
    void TearDown() override { win16::testing::SetWorkAreas({}); }

    TempFolder folder;
    ProgramRun program;
};

TEST_P(Preferences, AreMadeSaneAndOnlyTheUsersPositionSaved) {
    const ProfileCase& c = GetParam();
    folder.Write("win.ini", c.ini);
    RECT shown{};
    program.Then([&] {
        EXPECT_EQ(desired_char_height, c.size);
        GetWindowRect(GlobalWindow, &shown);
        EXPECT_TRUE(PositionIsUsable(shown, 0, kScreen))
            << shown.left << "," << shown.top << " " << shown.right << "," << shown.bottom;
        if (c.move == Move::ByTheDesktop)
            win16::testing::MoveWindowByDesktop(GlobalWindow, 300, 400, false);
        if (c.move == Move::ByTheUser)
            win16::testing::MoveWindowByDesktop(GlobalWindow, 333, 222, true);
    });
    // The next poem is shown where the user's place is.
    program.Then([] { SendMessage(GlobalWindow, WM_KEYDOWN, VK_SPACE, 0); });
    program.Then([&] {
        RECT r{};
        GetWindowRect(GlobalWindow, &r);
        EXPECT_EQ(r.left, c.saved_x == kShown ? shown.left : c.saved_x);
        EXPECT_EQ(r.top, c.saved_y == kShown ? shown.top : c.saved_y);
    });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_EQ(program.StepsRun(), program.StepCount());

    const std::string ini = folder.Read("win.ini");
    const int x = c.saved_x == kShown ? shown.left : c.saved_x;
    const int y = c.saved_y == kShown ? shown.top : c.saved_y;
    for (const std::string& line :
         {"TextSize=" + std::to_string(c.size), "X=" + std::to_string(x), "Y=" + std::to_string(y)})
        EXPECT_NE(ini.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << ini;
}

// A profile whose last line ends in a CR alone: the value before it is read, and the same
// values saved at the end leave the file byte for byte as it was.
TEST_F(Preferences, ALoneCrEndingTheProfileSurvivesAStartAndAnExit) {
    const std::string ini = "[Versola]\nFont=Swiss\nX=15\nY=25\nTextSize=30\r";
    folder.Write("win.ini", ini);
    program.Then([] { EXPECT_EQ(desired_char_height, 30); });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_EQ(program.StepsRun(), program.StepCount());
    EXPECT_EQ(folder.Read("win.ini"), ini);
}

INSTANTIATE_TEST_SUITE_P(Table, Preferences, ::testing::ValuesIn(profile_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
