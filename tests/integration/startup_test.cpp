// The whole program started in-process and headless: what start-up shows and loads in folders
// with and without the collection's files, the show state, and the preferences it writes.
#include "app/poetry.h"
#include "app/preferences.h"
#include "app/window.h"
#include "display/display.h"
#include "platform/core/handles.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Two poems, the second of two pages; CR LF line ends.
const std::string kTwoPoems = "@T Rain\r\n@A Anonymous\r\nSoft rain on the roof,\r\n\r\n"
                              "soft rain on the sea.\r\n#\r\n@T Snow\r\nWhite fields,\r\n@P\r\n"
                              "white sky.\r\n";

// Each test writes its files into the temporary folder first, queues steps with program.Then, and
// then calls program.Run. The steps look at the live window and globals, while the checks after
// Run cover the boxes, the exit code and the files left behind.
class Startup : public ::testing::Test {
  protected:
    // WININI has to be set before Run, so that the preferences are read from and written to
    // win.ini in the test's own folder.
    void SetUp() override { setenv("WININI", folder.File("win.ini").c_str(), 1); }

    // The client area of the main window.
    RECT Client() const {
        RECT r{};
        GetClientRect(GlobalWindow, &r);
        return r;
    }

    // Declared before program, so it is constructed first and destroyed last.
    TempFolder folder;
    ProgramRun program;
};

// One process per folder layout, because the program's globals live for the process.
class StartupByFiles : public Startup, public ::testing::WithParamInterface<int> {};

// One folder layout and its outcome: data and index choose the files written beforehand, and the
// rest is what start-up must show and leave in collection. boxes and captions are parallel lists,
// entry by entry.
struct FilesCase {
    const char* name;
    bool data;
    bool index;
    std::vector<std::string> boxes;
    std::vector<std::string> captions;
    int index_ok;
    int nitems;
};

const FilesCase kFilesCases[] = {
    {"NeitherFile",
     false,
     false,
     {"Index file not found; will compile new one", "Poetry data file versola.dat not found\n"},
     {"Error", "Error"},
     0,
     0},
    {"OnlyTheDataFile",
     true,
     false,
     {"Index file not found; will compile new one", "Poetry index compiled."},
     {"Error", "Notification"},
     1,
     2},
    {"OnlyTheIndexFile", false, true, {"Data file versola.dat not found."}, {"Error"}, 1, 2},
};

// The step copies what it needs while the window exists, since the client area cannot be read once
// Run has returned. The boxes and the index state are compared afterwards.
TEST_P(StartupByFiles, ShowsTheBoxesInOrderAndSetsTheIndexState) {
    const FilesCase& c = kFilesCases[GetParam()];
    if (c.data)
        folder.Write("versola.dat", kTwoPoems);
    if (c.index)
        folder.Write("versola.idx", "2\n\n0\n75\n");
    // Neither expected value is -1, so the comparison below also fails if the step never ran.
    int poem_loaded = -1;
    RECT client{};
    WindowFit fit;
    program.Then([&] {
        poem_loaded = collection.poem_buffer[0] != '\0';
        client = Client();
        fit = Program().fit;
    });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_EQ(program.BoxTexts(), c.boxes);
    // Bounded by both lists, because a failed EXPECT_EQ on the texts does not stop the test and
    // the lengths may then differ.
    for (size_t i = 0; i < program.boxes().size() && i < c.captions.size(); ++i) {
        EXPECT_EQ(program.boxes()[i].caption, c.captions[i]);
        // In the Windows API 48 is MB_ICONEXCLAMATION and 64 is MB_ICONINFORMATION.
        EXPECT_EQ(program.boxes()[i].style, c.captions[i] == "Error" ? 48u : 64u);
    }
    EXPECT_EQ(collection.index_ok, c.index_ok);
    EXPECT_EQ(collection.nitems, c.nitems);
    EXPECT_EQ(poem_loaded, c.data ? 1 : 0);
    // Fitted once, poem or not: the page is the text block plus 60 pixels each way.
    EXPECT_EQ(client.right, fit.poem_width + 60);
    EXPECT_EQ(client.bottom, fit.poem_height + 60);
    // With no poem the text block is 0 by 0, which leaves only the 60 pixels.
    if (!c.data) {
        EXPECT_EQ(client.right, 60);
        EXPECT_EQ(client.bottom, 60);
    } else if (!c.index) {
        // The compiled index must match, byte for byte, the one written by hand for the other
        // case.
        EXPECT_EQ(folder.Read("versola.idx"), "2\n\n0\n75\n");
    }
}

// Range excludes its end, giving 0, 1 and 2. A layout added to kFilesCases is not run until the 3
// is raised.
INSTANTIATE_TEST_SUITE_P(Folders, StartupByFiles, ::testing::Range(0, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(kFilesCases[info.param].name);
                         });

TEST_F(Startup, ShownNormallyTheFirstPoemIsLoadedAndFittedWhenTheLoopBegins) {
    folder.Write("versola.dat", kTwoPoems);
    folder.Write("versola.idx", "2\n\n0\n75\n");
    // Shows that the step ran; without it, a run that ended early would skip the expectations
    // inside unnoticed.
    bool checked = false;
    program.Then([&] {
        checked = true;
        EXPECT_NE(Program().bitmap, 0);
        // Either poem is accepted, so the test does not depend on which one start-up picks.
        EXPECT_TRUE(std::strncmp(collection.poem_buffer, "@T Rain", 7) == 0 ||
                    std::strncmp(collection.poem_buffer, "@T Snow", 7) == 0);
        RECT client = Client();
        EXPECT_EQ(client.right, Program().fit.poem_width + 60);
        EXPECT_EQ(client.bottom, Program().fit.poem_height + 60);
        // The window shows the page: the frame's dark grey bar in the middle of the top.
        EXPECT_EQ(win16::testing::ClientPixel(GlobalWindow, client.right / 2, 5),
                  RGB(128, 128, 128));
        EXPECT_EQ(win16::testing::ClientPixel(GlobalWindow, 25, client.bottom / 2),
                  RGB(192, 192, 192));
        EXPECT_TRUE(IsWindowVisible(GlobalWindow));
        EXPECT_FALSE(IsIconic(GlobalWindow));
    });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(program.boxes().empty());
}

// Both files are present, so the missing poem is due to the show state alone. The preferences are
// still written on closing.
TEST_F(Startup, StartedMinimizedNoPoemIsLoadedAndNoBitmapMade) {
    folder.Write("versola.dat", kTwoPoems);
    folder.Write("versola.idx", "2\n\n0\n75\n");
    bool checked = false;
    program.Then([&] {
        checked = true;
        EXPECT_TRUE(IsIconic(GlobalWindow));
        EXPECT_EQ(collection.poem_buffer[0], '\0');
        EXPECT_EQ(Program().bitmap, 0);
        EXPECT_EQ(collection.index_ptr, -1);
    });
    EXPECT_EQ(program.Run(SW_SHOWMINNOACTIVE), 0);
    EXPECT_TRUE(checked);
    EXPECT_NE(folder.Read("win.ini").find("TextSize=18"), std::string::npos);
}

TEST_F(Startup, WithoutAProfileSectionTheDefaultsAreUsedAndWrittenOnClose) {
    folder.Write("win.ini", "; my settings\r\n[Other]\r\nKey=Value\r\n");
    program.Then([&] {
        EXPECT_STREQ(DesiredFont, "Swiss");
        EXPECT_EQ(desired_char_height, 18);
        RECT r;
        GetWindowRect(GlobalWindow, &r);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
    });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    std::string ini = folder.Read("win.ini");
    // rfind from position 0 is a starts-with test: the text already in the file must stay
    // unchanged at its front.
    EXPECT_EQ(ini.rfind("; my settings\r\n[Other]\r\nKey=Value\r\n", 0), 0u) << ini;
    for (const char* line : {"[Versola]", "TextSize=18", "Font=Swiss", "X=0", "Y=0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
}

TEST_F(Startup, PreferencesAreReadAndTheStateOfTheMomentOfClosingIsWritten) {
    // The section and key names differ in case from the ones the program writes itself, so reading
    // must ignore case.
    folder.Write("win.ini", "[versola]\nfont=Roman\nTEXTSIZE=24\nX=15\nY=25\n");
    program.Then([&] {
        EXPECT_STREQ(DesiredFont, "Roman");
        EXPECT_EQ(desired_char_height, 24);
        RECT r;
        GetWindowRect(GlobalWindow, &r);
        EXPECT_EQ(r.left, 15);
        EXPECT_EQ(r.top, 25);
        // The user moves the window off the left edge of the screen.
        win16::testing::MoveWindowByDesktop(GlobalWindow, -40, 30, true);
        // Set straight in the global, after the preferences were read, so the file can only get
        // Modern if the value is taken at closing.
        std::strcpy(DesiredFont, "Modern");
    });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    std::string ini = folder.Read("win.ini");
    // The whole file is compared: values are replaced in place, the spelling and order of the keys
    // and the LF line ends stay, and no line is added. X must keep its minus sign.
    EXPECT_EQ(ini, "[versola]\nfont=Modern\nTEXTSIZE=24\nX=-40\nY=30\n");
}

TEST_F(Startup, ClosingFromTheCloseButtonEndsTheProgramWithZero) {
    folder.Write("versola.dat", kTwoPoems);
    folder.Write("versola.idx", "2\n\n0\n75\n");
    Fonts fonts;
    program.Then([&] {
        // The handles are copied while the program runs, to be looked up after it has ended.
        fonts = Program().fonts;
        PostMessage(GlobalWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    // Queued behind the close, this step fails the test if it is ever reached.
    program.Then([] { ADD_FAILURE() << "the program went on after its window was closed"; });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL), 0);
    EXPECT_FALSE(IsWindow(GlobalWindow));
    for (HFONT font : {fonts.NormalFont, fonts.BoldFont, fonts.ItalicFont}) {
        // Rules out a font that was never made, which would say nothing about its release.
        EXPECT_NE(font, 0);
        EXPECT_EQ(win16::HandleKind(font), win16::ObjectKind::None) << "the fonts were released";
    }
    EXPECT_NE(folder.Read("win.ini").find("[Versola]"), std::string::npos);
}

} // namespace
