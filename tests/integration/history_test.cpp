// Back through the poems shown and forward again, with the whole program running in-process:
// Backspace, Alt+Left and the "Previous poem" item go back, Space and Page Down on a poem's
// last page go forward through the history before new random poems come, and a search's match
// joins the history without going back changing the search; an edit of the data file starts
// the history again.
#include "app/poetry.h"
#include "app/window.h"
#include "display/display.h"
#include "platform/host/host_events.h"
#include "resources/ids.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A collection of single-page or two-page poems titled "P0", "P1" ...; every third poem from
// the second on holds "rose". The index file lists them all.
struct Poems {
    std::string data;
    std::string index;
};

Poems MakePoems(int count, bool two_pages) {
    Poems poems;
    std::vector<std::size_t> starts;
    for (int k = 0; k < count; ++k) {
        starts.push_back(poems.data.size());
        poems.data += "@T P" + std::to_string(k) + "\r\nline " + std::to_string(k) + "\r\n";
        if (k % 3 == 1)
            poems.data += "a rose\r\n";
        if (two_pages)
            poems.data += "@P\r\nsecond page\r\n";
        if (k + 1 < count)
            poems.data += "#\r\n";
    }
    poems.index = std::to_string(count) + "\n\n";
    for (std::size_t start : starts)
        poems.index += std::to_string(start) + "\n";
    return poems;
}

// The title of the poem shown ("P3"), from its first line.
std::string Shown() {
    const char* text = collection.poem_buffer;
    const char* end = std::strstr(text, "\r\n");
    return std::strncmp(text, "@T ", 3) == 0 && end != nullptr
               ? std::string(text + 3, static_cast<std::size_t>(end - text - 3))
               : std::string("?");
}

// A key pressed and released as the desktop reports it, with the text it types.
void PressKey(WPARAM virtual_key, const std::u16string& text) {
    win16::QueueKeyDown(GlobalWindow, virtual_key, false, false, text);
    win16::QueueKeyUp(GlobalWindow, virtual_key, false);
}

void Space() {
    PressKey(VK_SPACE, u" ");
}

// The ways of going back to the poem shown before.
struct BackCase {
    const char* name;
    void (*back)();
};

const BackCase kBackCases[] = {
    {"Backspace", [] { PressKey(VK_BACK, u"\b"); }},
    {"AltLeft",
     [] {
         win16::QueueKeyDown(GlobalWindow, VK_MENU, true, false, u"");
         win16::QueueKeyDown(GlobalWindow, VK_LEFT, true, false, u"");
         win16::QueueKeyUp(GlobalWindow, VK_LEFT, true);
         win16::QueueKeyUp(GlobalWindow, VK_MENU, true);
     }},
    {"PreviousPoemFromThePopup",
     [] {
         win16::testing::SetPopupMenuAnswerer(
             [](HMENU, int, int) -> UINT { return IDM_PREVIOUS_POEM; });
         PostMessage(GlobalWindow, WM_RBUTTONDOWN, 0, MAKELONG(20, 20));
     }},
    {"PreviousPoemFromTheSystemMenu",
     [] { PostMessage(GlobalWindow, WM_SYSCOMMAND, IDM_PREVIOUS_POEM, 0); }},
};

class History : public ::testing::Test {
  protected:
    void SetUp() override { setenv("WININI", folder.File("win.ini").c_str(), 1); }

    void TearDown() override {
        win16::testing::SetPopupMenuAnswerer(nullptr);
        win16::testing::SetDialogAnswerer(nullptr);
    }

    // Writes the collection, its files changed an hour ago as files not written during the run
    // are, so that the index is read an entry at a time from its file, as at a real start.
    void Collection(const Poems& poems) {
        folder.Write("versola.dat", poems.data);
        folder.Write("versola.idx", poems.index);
        const timespec an_hour_ago[2] = {{std::time(nullptr) - 3600, 0},
                                         {std::time(nullptr) - 3600, 0}};
        for (const char* name : {"versola.dat", "versola.idx"})
            ASSERT_EQ(utimensat(AT_FDCWD, folder.File(name).c_str(), an_hour_ago, 0), 0);
    }

    // Runs the program through all its steps, which must show no box; its exit code.
    int RunAllSteps() {
        int code = program.Run(SW_SHOWNORMAL);
        EXPECT_EQ(program.StepsRun(), program.StepCount()) << "the program ended early";
        EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{});
        return code;
    }

    // Shows twelve poems' collection for `spaces` Space presses, noting each poem shown, then
    // rewrites the data file with two poems Q0 and Q1 and does `after_edit` in the same step.
    void ShowPoemsThenEdit(int spaces, std::function<void()> after_edit) {
        Collection(MakePoems(12, false));
        for (int n = 0; n < spaces; ++n)
            program.Then([this] {
                seen.push_back(Shown());
                Space();
            });
        program.Then([this, after_edit] {
            seen.push_back(Shown());
            folder.Write("versola.dat", "@T Q0\r\nnew\r\n#\r\n@T Q1\r\nnewer\r\n");
            after_edit();
        });
    }

    // The last step: after Space, a poem of the edited file shows, the history's one poem; then
    // the run, which compiled the edited file's index once.
    void RunToAPoemOfTheEditedFile() {
        program.Then([] {
            EXPECT_TRUE(Shown() == "Q0" || Shown() == "Q1") << collection.poem_buffer;
            EXPECT_EQ(Program().history.Count(), 1);
        });
        EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
        EXPECT_EQ(program.StepsRun(), program.StepCount());
        EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{"Poetry index compiled."});
    }

    TempFolder folder;
    ProgramRun program;
    std::vector<std::string> seen; // the poems shown, in order
};

class HistoryBack : public History, public ::testing::WithParamInterface<BackCase> {};

// After four Space presses, three steps back show the poems before in reverse order, each from
// its first page and fitted; Space then shows the one after, and past the history's end Space
// brings new random poems again.
TEST_P(HistoryBack, ShowsThePoemsBeforeInReverseOrderThenSpaceTheOneAfter) {
    Collection(MakePoems(40, false));
    for (int n = 0; n < 4; ++n)
        program.Then([this] {
            seen.push_back(Shown());
            Space();
        });
    for (int n = 0; n < 3; ++n)
        program.Then([this, n] {
            if (n == 0)
                seen.push_back(Shown());
            else
                EXPECT_EQ(Shown(), seen[4 - n]) << "step back " << n;
            GetParam().back();
        });
    program.Then([this] {
        EXPECT_EQ(Shown(), seen[1]);
        EXPECT_EQ(Program().page_table.current_page, 0);
        EXPECT_EQ(Program().history.Shown(), 1);
        Space();
    });
    program.Then([this] {
        EXPECT_EQ(Shown(), seen[2]) << "Space shows the poem shown after";
        EXPECT_EQ(Program().history.Count(), 5);
        Space();
    });
    program.Then([this] {
        EXPECT_EQ(Shown(), seen[3]);
        Space();
    });
    program.Then([this] {
        EXPECT_EQ(Shown(), seen[4]);
        EXPECT_FALSE(Program().history.CanGoForward());
        Space();
    });
    program.Then([] {
        EXPECT_EQ(Program().history.Count(), 6) << "a new random poem joins the history";
        EXPECT_EQ(Program().history.Shown(), 5);
    });
    EXPECT_EQ(RunAllSteps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, HistoryBack, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On the first poem of the run there is none to go back to: nothing changes, nothing is drawn.
TEST_F(History, BackOnTheFirstPoemChangesNothing) {
    Collection(MakePoems(5, true));
    HBITMAP before = 0;
    program.Then([&] {
        seen.push_back(Shown());
        Space(); // its second page
    });
    program.Then([&] {
        before = Program().bitmap;
        PressKey(VK_BACK, u"\b");
    });
    program.Then([&] {
        EXPECT_EQ(Shown(), seen[0]);
        EXPECT_EQ(Program().page_table.current_page, 1);
        EXPECT_EQ(Program().bitmap, before);
    });
    EXPECT_EQ(RunAllSteps(), 0);
}

// Going back from a later page shows the poem before from its first page; Page Down on the last
// page of a poem reached so goes forward to the one shown after, again from its first page.
TEST_F(History, PagesOfPoemsGoneBackToStartAtTheFirstAndLeadForward) {
    Collection(MakePoems(30, true));
    program.Then([&] {
        seen.push_back(Shown());
        Space();
    });
    program.Then([&] { Space(); });
    program.Then([&] {
        seen.push_back(Shown());
        Space();
    });
    program.Then([&] {
        EXPECT_EQ(Program().page_table.current_page, 1);
        PressKey(VK_BACK, u"\b");
    });
    program.Then([&] {
        EXPECT_EQ(Shown(), seen[0]);
        EXPECT_EQ(Program().page_table.current_page, 0);
        PressKey(VK_NEXT, u"");
    });
    program.Then([&] {
        EXPECT_EQ(Shown(), seen[0]);
        EXPECT_EQ(Program().page_table.current_page, 1);
        PressKey(VK_NEXT, u"");
    });
    program.Then([&] {
        EXPECT_EQ(Shown(), seen[1]);
        EXPECT_EQ(Program().page_table.current_page, 0);
        EXPECT_EQ(Program().history.Count(), 2);
    });
    EXPECT_EQ(RunAllSteps(), 0);
}

// A search's match joins the history after the poem shown; going back does not change the
// search, so Next match goes on from the last match, and that match follows the poem gone back
// to.
TEST_F(History, ASearchsMatchJoinsAndGoingBackLeavesTheSearchAsItWas) {
    Collection(MakePoems(12, false));
    win16::testing::SetDialogAnswerer([](HWND hDlg, LPCSTR) {
        SetDlgItemText(hDlg, IDC_SEARCH_STRING, "");
        win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "rose");
        win16::testing::PressDialogKey(hDlg, VK_RETURN);
    });
    std::int32_t last_find_before = 0;
    program.Then([&] {
        seen.push_back(Shown());
        PressKey('S', u"s");
    });
    program.Then([&] {
        EXPECT_EQ(Shown(), "P1") << "the first poem that holds the string";
        EXPECT_EQ(Program().history.Count(), 2);
        last_find_before = collection.last_find;
        PressKey(VK_BACK, u"\b");
    });
    program.Then([&] {
        EXPECT_EQ(Shown(), seen[0]);
        EXPECT_EQ(collection.last_find, last_find_before);
        EXPECT_STREQ(collection.search_string, "rose");
        PressKey('N', u"n");
    });
    program.Then([&] {
        EXPECT_EQ(Shown(), "P4") << "Next match goes on from the last match";
        PressKey(VK_BACK, u"\b");
    });
    program.Then([&] {
        EXPECT_EQ(Shown(), seen[0]) << "the match followed the poem gone back to";
        EXPECT_EQ(Program().history.Count(), 2);
    });
    EXPECT_EQ(RunAllSteps(), 0);
}

// The data file is edited while the program runs: the positions of the poems shown were the
// old file's, so going back compiles the index anew and the history starts again; nothing of
// the old file is shown, and Space then brings a poem of the new file from its first line.
TEST_F(History, AnEditedDataFileStartsTheHistoryAgain) {
    ShowPoemsThenEdit(3, [] { PressKey(VK_BACK, u"\b"); });
    program.Then([this] {
        EXPECT_EQ(Shown(), seen.back()) << "no poem of the old file's positions is shown";
        EXPECT_EQ(Program().history.Count(), 0);
        Space();
    });
    RunToAPoemOfTheEditedFile();
    EXPECT_EQ(folder.Read("versola.idx"), "2\n\n0\n15\n");
}

// "Compile index" after the data file was edited starts the history again, as going back does;
// a compile of an unchanged file keeps it.
TEST_F(History, CompileIndexAfterAnEditStartsTheHistoryAgain) {
    ShowPoemsThenEdit(2, [] { PostMessage(GlobalWindow, WM_COMMAND, IDM_COMPILE, 0); });
    program.Then([this] {
        EXPECT_EQ(Program().history.Count(), 0) << "positions of the old file are gone";
        PressKey(VK_BACK, u"\b");
    });
    program.Then([this] {
        EXPECT_EQ(Shown(), seen.back()) << "Backspace had no old position to go back to";
        Space();
    });
    RunToAPoemOfTheEditedFile();
}

TEST_F(History, CompileIndexOfAnUnchangedFileKeepsTheHistory) {
    Collection(MakePoems(12, false));
    program.Then([this] { Space(); });
    program.Then([this] { PostMessage(GlobalWindow, WM_COMMAND, IDM_COMPILE, 0); });
    program.Then([] { EXPECT_EQ(Program().history.Count(), 2); });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_EQ(program.StepsRun(), program.StepCount());
}

} // namespace
