// What the program's dialogs, message boxes and popup menus leave behind when they end: nothing.
// The whole program runs in-process on the Qt host, offscreen, with every box and menu made
// natively and answered there; a thousand rounds of each must leave as many widgets and handles
// alive as ten rounds did, and as many handles as before the first.
#include "app/window.h"
#include "resources/ids.h"
#include "tests/support/live_objects.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Two poems, the second of two pages.
const char kTwoPoems[] = "@T Rain\r\nSoft rain on the roof.\r\n#\r\n@T Snow\r\nWhite fields,\r\n"
                         "@P\r\nwhite sky.\r\n";

constexpr int kRounds = 1000;
constexpr int kEarlyRounds = 10;

// One kind of thing the user opens and closes, and the input that opens it.
struct Kind {
    const char* name;
    void (*open)();
};

// In this order: popup menus run an event loop of the toolkit's own, which could hide what
// the others leave for such a loop to delete.
const Kind kKinds[] = {
    {"About box", [] { PostMessage(GlobalWindow, WM_COMMAND, IDM_ABOUT, 0); }},
    // The Search dialog, then "Search string not found.".
    {"Search dialog", [] { PostMessage(GlobalWindow, WM_COMMAND, IDM_SEARCH, 0); }},
    // The next match of the string that is nowhere: the box alone.
    {"message box", [] { PostMessage(GlobalWindow, WM_CHAR, 'n', 0); }},
    {"popup menu", [] { PostMessage(GlobalWindow, WM_RBUTTONDOWN, 0, MAKELONG(20, 20)); }},
};

// What was alive after the first rounds of a kind and after all of them.
struct Counts {
    LiveObjects early, late;
    long early_kb = 0, late_kb = 0;
};

class Lifetimes : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("WININI", folder.File("win.ini").c_str(), 1);
        folder.Write("versola.dat", kTwoPoems);
        folder.Write("versola.idx", "2\n\n0\n36\n");
        win16::testing::SetAnswerThroughHost(true);
        // The About box is closed with its button, the Search dialog given a string that is
        // nowhere in the collection, so that "Search string not found." follows it.
        win16::testing::SetDialogAnswerer([this](HWND hDlg, LPCSTR name) {
            ++dialogs_shown;
            if (std::strcmp(name, "DIALOG_1") == 0) {
                win16::testing::ClickDialogItem(hDlg, IDC_ABOUT_OK);
                return;
            }
            SetDlgItemText(hDlg, IDC_SEARCH_STRING, "");
            win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "n\xC3\xB6where");
            win16::testing::PressDialogKey(hDlg, VK_RETURN);
        });
        // Every other popup menu is dismissed; the others turn back a page.
        win16::testing::SetPopupMenuAnswerer(
            [this](HMENU, int, int) -> UINT { return ++menus_shown % 2 == 0 ? 0 : IDM_PREVIOUS; });
    }

    void TearDown() override {
        win16::testing::SetDialogAnswerer(nullptr);
        win16::testing::SetPopupMenuAnswerer(nullptr);
        win16::testing::SetAnswerThroughHost(false);
    }

    TempFolder folder;
    ProgramRun program;
    int dialogs_shown = 0;
    int menus_shown = 0;
};

TEST_F(Lifetimes, AThousandOfEachLeaveNothingAlive) {
    LiveObjects before, after;
    Counts counts[std::size(kKinds)];
    program.Then([&] { before = CountLiveObjects(); });
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        for (int round = 1; round <= kRounds; ++round) {
            program.Then(kKinds[k].open);
            if (round == kEarlyRounds)
                program.Then([&counts, k] {
                    counts[k].early = CountLiveObjects();
                    counts[k].early_kb = ResidentKilobytes();
                });
        }
        program.Then([&counts, k] {
            counts[k].late = CountLiveObjects();
            counts[k].late_kb = ResidentKilobytes();
        });
    }
    program.Then([&] { after = CountLiveObjects(); });

    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    ASSERT_EQ(program.StepsRun(), program.StepCount());

    // Each kind was shown a thousand times: the two dialogs, the boxes after the Search dialog
    // and the boxes alone, the menus.
    EXPECT_EQ(dialogs_shown, 2 * kRounds);
    EXPECT_EQ(program.boxes().size(), static_cast<size_t>(2 * kRounds));
    EXPECT_EQ(menus_shown, kRounds);
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        EXPECT_EQ(counts[k].late, counts[k].early) << kKinds[k].name;
        std::printf("%s: resident memory after %d: %ld KB; after %d: %ld KB\n", kKinds[k].name,
                    kEarlyRounds, counts[k].early_kb, kRounds, counts[k].late_kb);
    }
    EXPECT_EQ(after.handles, before.handles);
}

} // namespace
