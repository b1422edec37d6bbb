// Opening another collection from the file dialog, and the collection remembered for the next
// start from the launcher, with the whole program running in-process.
#include "app/poetry.h"
#include "app/preferences.h"
#include "app/window.h"
#include "display/display.h"
#include "platform/host/host_events.h"
#include "resources/ids.h"
#include "tests/support/program_run.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// One poem each, so that every random choice is known.
const char kRain[] = "@T Rain\r\nSoft rain on the roof.\r\n";
const char kLove[] = "@T Love\r\nMy love is like a rose.\r\n";
const char kOneIndex[] = "1\n\n0\n";
const char kNoIndex[] = "Index file not found; will compile new one";
const char kCompiled[] = "Poetry index compiled.";

// Whether the poem shown has this title.
bool Shows(const char* title) {
    return std::string(collection.poem_buffer).starts_with(std::string("@T ") + title + "\r\n");
}

// The value of a key of the [Versola] section; nullopt when the profile lacks it.
std::optional<std::string> ProfileValue(const std::string& profile, const std::string& key) {
    size_t at = profile.find("[Versola]");
    const std::string wanted = "\n" + key + "=";
    if (at == std::string::npos || (at = profile.find(wanted, at)) == std::string::npos)
        return std::nullopt;
    at += wanted.size();
    return profile.substr(at, profile.find_first_of("\r\n", at) - at);
}

// The ways of asking for the file dialog.
struct OpenerCase {
    const char* name;
    void (*open)();
};

const OpenerCase kOpeners[] = {
    {"CtrlO",
     [] {
         win16::QueueKeyDown(GlobalWindow, VK_CONTROL, false, false, u"");
         win16::QueueKeyDown(GlobalWindow, 'O', false, false, u"\x0F");
         win16::QueueKeyUp(GlobalWindow, 'O', false);
         win16::QueueKeyUp(GlobalWindow, VK_CONTROL, false);
     }},
    {"FromThePopup",
     [] {
         win16::testing::SetPopupMenuAnswerer([](HMENU, int, int) -> UINT { return IDM_OPEN; });
         PostMessage(GlobalWindow, WM_RBUTTONDOWN, 0, MAKELONG(20, 20));
     }},
    {"FromTheSystemMenu", [] { PostMessage(GlobalWindow, WM_SYSCOMMAND, IDM_OPEN, 0); }},
};

class OpenCollection : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("WININI", folder.File("win.ini").c_str(), 1);
        setenv("XDG_DATA_HOME", folder.File("data").c_str(), 1);
        folder.Write("versola.dat", kRain);
        folder.Write("versola.idx", kOneIndex);
        std::filesystem::create_directory(folder.File("other"));
        folder.Write("other/love.dat", kLove);
    }

    void TearDown() override {
        win16::testing::SetFileDialogAnswerer(nullptr);
        win16::testing::SetPopupMenuAnswerer(nullptr);
    }

    // Answers the file dialog with this path (nullopt: cancelled) and records what it showed.
    void Choose(std::optional<std::string> path) {
        win16::testing::SetFileDialogAnswerer(
            [this, path](const win16::testing::FileDialogCall& c) {
                calls.push_back(c);
                return path;
            });
    }

    // Runs the program through all its steps; its exit code.
    int RunAllSteps(const std::string& command_line = "") {
        int code = program.Run(SW_SHOWNORMAL, command_line);
        EXPECT_EQ(program.StepsRun(), program.StepCount()) << "the program ended early";
        return code;
    }

    TempFolder folder;
    ProgramRun program;
    std::vector<win16::testing::FileDialogCall> calls;
};

class OpenCollectionBy : public OpenCollection, public ::testing::WithParamInterface<OpenerCase> {};

// The dialog starts in the folder of the collection shown with the data files' filter; the
// file chosen opens as the command line would open it (its index compiled when it has none),
// its poem is shown, the history starts anew and the collection is remembered on closing.
TEST_P(OpenCollectionBy, TheFileChosenIsOpenedShownAndRemembered) {
    Choose(folder.File("other/love.dat"));
    program.Then([&] {
        EXPECT_TRUE(Shows("Rain"));
        EXPECT_EQ(Program().history.Count(), 1);
        GetParam().open();
    });
    program.Then([&] {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].owner, GlobalWindow);
        EXPECT_EQ(calls[0].title, "Open collection");
        EXPECT_EQ(calls[0].folder, folder.path());
        ASSERT_EQ(calls[0].filters.size(), 2u);
        EXPECT_EQ(calls[0].filters[0],
                  (std::pair<std::string, std::string>{"Versola collections (*.dat)", "*.dat"}));
        EXPECT_EQ(calls[0].filters[1], (std::pair<std::string, std::string>{"All files", "*"}));
        EXPECT_EQ(calls[0].filter_index, 0);
        EXPECT_TRUE(Shows("Love"));
        EXPECT_STREQ(collection.collection_name, folder.File("other/love").c_str());
        EXPECT_EQ(Program().history.Count(), 1) << "the history starts anew";
        EXPECT_EQ(Program().history.Back(), -1);
        EXPECT_EQ(program.BoxTexts(), (std::vector<std::string>{kNoIndex, kCompiled}));
        EXPECT_EQ(folder.Read("other/love.idx"), "1\n\n0\n");
        RECT client{};
        GetClientRect(GlobalWindow, &client);
        EXPECT_EQ(client.right, Program().fit.poem_width + 60)
            << "the window is fitted to the new poem";
        EXPECT_EQ(client.bottom, Program().fit.poem_height + 60);
    });
    EXPECT_EQ(RunAllSteps(), 0);
    EXPECT_EQ(ProfileValue(folder.Read("win.ini"), "Collection"), folder.File("other/love.dat"));
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenCollectionBy, ::testing::ValuesIn(kOpeners),
                         [](const auto& info) { return std::string(info.param.name); });

// A file in a folder too deep for the program's file names, and not named *.dat: the program
// enters its folder, reads the file itself with its index beside it, and remembers its whole
// path; a file there that cannot be opened leaves the collection shown, and the folder the
// program was in.
TEST_F(OpenCollection, AFileOfAnyNameInAFolderOfAnyDepthOpens) {
    const std::string deep =
        folder.File("deep/" + std::string(70, 'a') + "/" + std::string(74, 'b'));
    std::filesystem::create_directories(deep);
    folder.Write(deep.substr(folder.path().size() + 1) + "/poems.txt", kLove);
    Choose(deep + "/gone.txt");
    program.Then([&] { kOpeners[0].open(); });
    program.Then([&] {
        EXPECT_TRUE(Shows("Rain")) << "the collection shown stays";
        EXPECT_EQ(std::filesystem::current_path(), folder.path());
        Choose(deep + "/poems.txt");
        kOpeners[0].open();
    });
    program.Then([&] {
        EXPECT_TRUE(Shows("Love"));
        EXPECT_EQ(std::filesystem::current_path(), deep);
        EXPECT_STREQ(collection.collection_name, "poems.txt");
        EXPECT_EQ(folder.Read(deep.substr(folder.path().size() + 1) + "/poems.txt.idx"),
                  "1\n\n0\n");
    });
    EXPECT_EQ(RunAllSteps(), 0);
    EXPECT_EQ(ProfileValue(folder.Read("win.ini"), "Collection"), deep + "/poems.txt");
}

// Cancelling the dialog changes nothing.
TEST_F(OpenCollection, ACancelledDialogChangesNothing) {
    Choose(std::nullopt);
    HBITMAP before = 0;
    program.Then([&] {
        before = Program().bitmap;
        PostMessage(GlobalWindow, WM_COMMAND, IDM_OPEN, 0);
    });
    program.Then([&] {
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_TRUE(Shows("Rain"));
        EXPECT_EQ(Program().bitmap, before);
        EXPECT_STREQ(collection.collection_name, "versola");
    });
    EXPECT_EQ(RunAllSteps(), 0);
    EXPECT_TRUE(program.boxes().empty());
    EXPECT_EQ(ProfileValue(folder.Read("win.ini"), "Collection"), std::nullopt)
        << "a start in the current folder remembers nothing";
}

struct FailureCase {
    const char* name;
    const char* chosen; // in the test's folder
    std::vector<std::string> boxes;
};

const std::string kLongName = "other/" + std::string(96, 'x') + ".dat";
const std::string kPathTooLong = "other/" + std::string(5000, 'x') + ".dat";

const FailureCase kFailures[] = {
    {"MissingDataFile",
     "other/gone.dat",
     {"Versola cannot open the data file @/other/gone.dat:\nNo such file or directory"}},
    {"FolderWithoutACollection",
     "other",
     {"Versola cannot open the data file @/other/versola.dat:\nNo such file or directory"}},
    {"DataFileThatIsAFifo",
     "other/fifo.dat",
     {"Versola cannot open the data file @/other/fifo.dat:\nit is no regular file"}},
    {"PathTooLongForTheDialog",
     kPathTooLong.c_str(),
     {"Versola cannot open a collection whose path is that long."}},
    {"IndexOfNoPoems",
     "other/empty.dat",
     {"Versola keeps the collection it shows: @/other/empty.dat gives no poem to show."}},
    {"NameTooLong", kLongName.c_str(), {"Versola cannot use file names longer than 99 characters"}},
};

class OpenCollectionFails : public OpenCollection,
                            public ::testing::WithParamInterface<FailureCase> {};

// A collection that cannot be opened leaves the one shown as it was, its poem, its history and
// what is remembered; the message says why. Space goes on in the collection shown.
TEST_P(OpenCollectionFails, TheCollectionShownStaysAndTheMessageSaysWhy) {
    const FailureCase& c = GetParam();
    folder.Write("other/empty.dat", kLove);
    folder.Write("other/empty.idx", "0\n\n");
    ASSERT_EQ(mkfifo(folder.File("other/fifo.dat").c_str(), 0600), 0);
    Choose(folder.File(c.chosen));
    program.Then([&] { PostMessage(GlobalWindow, WM_COMMAND, IDM_OPEN, 0); });
    program.Then([&] {
        EXPECT_TRUE(Shows("Rain"));
        EXPECT_STREQ(collection.collection_name, "versola");
        EXPECT_EQ(collection.nitems, 1);
        EXPECT_EQ(Program().history.Count(), 1);
        const std::vector<std::string> boxes = program.BoxTexts();
        ASSERT_EQ(boxes.size(), c.boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            std::string expected = c.boxes[i];
            if (const size_t at = expected.find('@'); at != std::string::npos)
                expected.replace(at, 1, folder.path());
            EXPECT_EQ(boxes[i].substr(0, expected.size()), expected) << boxes[i];
        }
        PostMessage(GlobalWindow, WM_KEYDOWN, VK_SPACE, 1);
    });
    program.Then([&] {
        EXPECT_TRUE(Shows("Rain"));
        EXPECT_EQ(Program().history.Count(), 2);
    });
    EXPECT_EQ(RunAllSteps(), 0);
    EXPECT_EQ(ProfileValue(folder.Read("win.ini"), "Collection"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenCollectionFails, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Remembered -------------------------------------------------------------------------------

struct RememberCase {
    const char* name;
    const char* profile_before; // the Collection key's value, "" for none; @ is the folder
    const char* command_line;   // @ is the folder
    const char* shown;          // the poem's title
    const char* remembered;     // the Collection key afterwards, "" for none; @ is the folder
};

const RememberCase kRemembered[] = {
    {"ADataFileNamedIsRememberedAbsolute", "", "other/love.dat", "Love", "@/other/love.dat"},
    {"ABaseNameWithoutDat", "", "other/love", "Love", "@/other/love.dat"},
    {"AFolderNamed", "", "other/../other/", "Poems", "@/other/versola.dat"},
    {"AnotherNamedReplacesTheRemembered", "@/other/love.dat", "versola.dat", "Rain",
     "@/versola.dat"},
    {"TheLauncherOpensTheRemembered", "@/other/love.dat", "--launcher", "Love", "@/other/love.dat"},
    {"TheLauncherWithTheRememberedGoneOpensItsFolder", "@/other/gone.dat", "--launcher", "Snow",
     "@/other/gone.dat"},
    {"NoArgumentReadsTheCurrentFolderAndKeepsTheRemembered", "@/other/love.dat", "", "Rain",
     "@/other/love.dat"},
    {"AMissingDataFileIsNotRemembered", "@/other/love.dat", "other/gone.dat", "",
     "@/other/love.dat"},
};

// Replaces each @ by the folder.
std::string InFolder(const std::string& text, const std::string& folder) {
    std::string out;
    for (char c : text)
        out += c == '@' ? folder : std::string(1, c);
    return out;
}

class Remembered : public OpenCollection, public ::testing::WithParamInterface<RememberCase> {};

// The collection named on the command line is remembered as the absolute path of its data file,
// in the batch of the other preferences; the launcher opens the one remembered while it exists,
// else its own folder; a start in the current folder reads that folder.
TEST_P(Remembered, TheCollectionNamedIsRememberedAndTheLauncherOpensIt) {
    const RememberCase& c = GetParam();
    folder.Write("other/versola.dat", "@T Poems\r\nA folder's own.\r\n");
    std::filesystem::create_directories(folder.File("data/versola"));
    folder.Write("data/versola/versola.dat", "@T Snow\r\nWhite fields.\r\n");
    folder.Write("data/versola/versola.idx", kOneIndex);
    if (c.profile_before[0] != '\0')
        folder.Write("win.ini", "[Versola]\r\nCollection=" +
                                    InFolder(c.profile_before, folder.path()) + "\r\n");
    std::string shown;
    program.Then([&] {
        shown = collection.poem_buffer[0] == '@' ? std::string(collection.poem_buffer + 3)
                                                 : std::string();
        shown = shown.substr(0, shown.find('\r'));
    });
    EXPECT_EQ(RunAllSteps(InFolder(c.command_line, folder.path())), 0);
    EXPECT_EQ(shown, c.shown);
    const std::string profile = folder.Read("win.ini");
    EXPECT_EQ(ProfileValue(profile, "Collection").value_or(""),
              InFolder(c.remembered, folder.path()));
    EXPECT_TRUE(ProfileValue(profile, "Font").has_value()) << profile;
}

INSTANTIATE_TEST_SUITE_P(Cases, Remembered, ::testing::ValuesIn(kRemembered),
                         [](const auto& info) { return std::string(info.param.name); });

// The collection opened from the dialog is the one the next start from the launcher shows.
TEST_F(OpenCollection, TheNextLauncherStartShowsTheCollectionOpened) {
    Choose(folder.File("other/love.dat"));
    program.Then([] { PostMessage(GlobalWindow, WM_COMMAND, IDM_OPEN, 0); });
    program.Then([] { EXPECT_TRUE(Shows("Love")); });
    EXPECT_EQ(RunAllSteps(), 0);
    EXPECT_EQ(ProfileValue(folder.Read("win.ini"), "Collection"), folder.File("other/love.dat"));

    // The next start, as a new process makes it.
    win16::testing::ResetLayer();
    ResetProgramState();
    bool love = false;
    ProgramRun next;
    next.Then([&] { love = Shows("Love"); });
    EXPECT_EQ(next.Run(SW_SHOWNORMAL, "--launcher"), 0);
    EXPECT_TRUE(love);
}

} // namespace
