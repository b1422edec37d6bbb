// The whole program during its long scans of the data file: the pointer shows the wait cursor
// once a search or a compile has run for about 100 ms, and the arrow again before any box comes
// up; a data file that another program replaces while Versola runs is refused, never waited on.
#include "app/window.h"
#include "collection/collection.h"
#include "resources/ids.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the process holds the data file open: a scan of it is under way.
bool DataFileOpen() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.filename() == "versola.dat") {
            return true;
        }
    }
    return false;
}

// The pointer at one change: the wait cursor or not, whether the scan was under way, and how
// many boxes had come up by then.
struct CursorChange {
    bool wait;
    bool scanning;
    size_t boxes;
    bool operator==(const CursorChange&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CursorChange& c) {
    return out << (c.wait ? "wait" : "arrow") << (c.scanning ? " scanning" : "") << " after "
               << c.boxes << " boxes";
}

class LongScan : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("WININI", folder.File("win.ini").c_str(), 1);
        // Some megabytes of poems, "rose" only in the last one.
        std::string data;
        for (int k = 0; k < 40000; ++k) {
            data += "@T Lily\r\nA white lily in the pale light of the moon.\r\n#\r\n";
        }
        data += "@T Rose\r\nA rose.\r\n";
        folder.Write("versola.dat", data);
        win16::testing::SetCursorObserver([this](HCURSOR cursor) {
            changes.push_back(
                {cursor == LoadCursor(0, IDC_WAIT), DataFileOpen(), program.boxes().size()});
        });
        alarm(60); // a scan that waits for ever ends the test
    }

    // Makes every look at the clock find 30 ms more gone.
    void SlowClock() {
        win16::testing::SetTickSource([this] { return ticks += 30; });
    }
    void TearDown() override {
        alarm(0);
        win16::testing::SetCursorObserver(nullptr);
        win16::testing::SetTickSource(nullptr);
        win16::testing::SetDialogAnswerer(nullptr);
    }

    TempFolder folder;
    ProgramRun program;
    std::vector<CursorChange> changes;
    DWORD ticks = 0;
};

TEST_F(LongScan, TheWaitCursorShowsWhileTheScanRunsAndTheArrowBeforeEachBox) {
    SlowClock();
    program.Then([&] {
        // Start-up compiled the missing index: the error box first, then the scan, then the
        // box that tells it is done.
        EXPECT_EQ(changes, (std::vector<CursorChange>{{true, true, 1}, {false, false, 1}}));
        EXPECT_EQ(program.BoxTexts(),
                  (std::vector<std::string>{"Index file not found; will compile new one",
                                            "Poetry index compiled."}));
        EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
        changes.clear();
        win16::testing::SetDialogAnswerer([](HWND hDlg, LPCSTR) {
            win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "tulip");
            win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_OK);
        });
        PostMessage(GlobalWindow, WM_KEYDOWN, 'S', 0);
    });
    program.Then([&] {
        EXPECT_EQ(changes, (std::vector<CursorChange>{{true, true, 2}, {false, false, 2}}));
        EXPECT_EQ(program.BoxTexts().back(), "Search string not found.");
        changes.clear();
        PostMessage(GlobalWindow, WM_COMMAND, IDM_COMPILE, 0); // Compile index
    });
    program.Then([&] {
        EXPECT_EQ(changes, (std::vector<CursorChange>{{true, true, 3}, {false, false, 3}}));
        EXPECT_EQ(program.BoxTexts().back(), "Poetry index compiled.");
        EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
    });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_EQ(program.StepsRun(), program.StepCount());
}

// A scan that ends in less time leaves the pointer alone.
TEST_F(LongScan, AShortScanLeavesTheArrow) {
    program.Then([&] {
        win16::testing::SetDialogAnswerer([](HWND hDlg, LPCSTR) {
            win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "lily");
            win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_OK);
        });
        PostMessage(GlobalWindow, WM_KEYDOWN, 'S', 0);
    });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
}

// Another program puts a FIFO in the data file's place while Versola runs: the next poem, the
// next search and the next compile each say that the file cannot be opened.
TEST_F(LongScan, ADataFileReplacedByAFifoIsRefusedWithoutWaiting) {
    program.Then([&] {
        std::filesystem::remove(folder.File("versola.dat"));
        ASSERT_EQ(::mkfifo(folder.File("versola.dat").c_str(), 0644), 0);
        PostMessage(GlobalWindow, WM_KEYDOWN, VK_SPACE, 0);
        win16::testing::SetDialogAnswerer([](HWND hDlg, LPCSTR) {
            win16::testing::TypeIntoDialogItem(hDlg, IDC_SEARCH_STRING, "rose");
            win16::testing::ClickDialogItem(hDlg, IDC_SEARCH_OK);
        });
        PostMessage(GlobalWindow, WM_KEYDOWN, 'S', 0);
    });
    program.Then([] { PostMessage(GlobalWindow, WM_COMMAND, IDM_COMPILE, 0); });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    const std::vector<std::string> texts = program.BoxTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()),
              (std::vector<std::string>{
                  "Data file versola.dat not found.", "Poetry data file versola.dat not found\n",
                  "Data file versola.dat not found.", "Poetry data file versola.dat not found\n"}));
}

} // namespace
