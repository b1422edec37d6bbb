// The whole program started with a collection on its command line: a folder or a data file is
// read and its index built beside it, a path that leads nowhere gets the messages of a missing
// collection and nothing is written, and a command line that cannot be followed ends the
// program before any window is made.
#include "app/poetry.h"
#include "app/window.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kTwoPoems =
    "@T Rain\r\nSoft rain on the roof.\r\n#\r\n@T Snow\r\nWhite fields,\r\n"
    "@P\r\nwhite sky.\r\n";
const std::string kIndex = "2\n\n0\n36\n";
const char kNoIndex[] = "Index file not found; will compile new one";
const char kCompiled[] = "Poetry index compiled.";
const char kUsage[] = "\nUsage: versola [-iconic] [--launcher] [FOLDER | FILE]";

using Files = std::map<std::string, std::string>;

// Every file under the folder (the profile and its lock left out) with its bytes, and every folder
// as
// "<folder>", by path relative to the folder.
Files FilesIn(const std::string& folder) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            files[name] = "<folder>";
        } else if (name.rfind("win.ini", 0) != 0) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

struct CommandLineCase {
    const char* name;
    Files before;
    std::string command_line;
    int result;
    std::vector<std::string> boxes;
    bool poem_shown;
    Files after;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {
  protected:
    void SetUp() override {
        setenv("WININI", folder.File("win.ini").c_str(), 1);
        setenv("XDG_DATA_HOME", folder.File("data").c_str(), 1);
    }
    TempFolder folder;
    ProgramRun program;
};

TEST_P(CommandLine, ReadsTheCollectionNamed) {
    const CommandLineCase& c = GetParam();
    for (const auto& [name, bytes] : c.before) {
        std::filesystem::create_directories(std::filesystem::path(folder.File(name)).parent_path());
        if (bytes == "<folder>")
            std::filesystem::create_directory(folder.File(name));
        else
            folder.Write(name, bytes);
    }
    bool window = false;
    bool poem_shown = false;
    program.Then([&] {
        window = IsWindow(GlobalWindow);
        poem_shown = collection.poem_buffer[0] != '\0';
    });
    EXPECT_EQ(program.Run(SW_SHOWNORMAL, c.command_line), c.result);
    EXPECT_EQ(program.BoxTexts(), c.boxes);
    EXPECT_EQ(window, c.result == 0);
    EXPECT_EQ(poem_shown, c.poem_shown);
    EXPECT_EQ(FilesIn(folder.path()), c.after);
}

const std::string kLongName(96, 'x');

// A folder 150 characters deep, and what it holds with each of its folders.
const std::string kDeepFolder = "deep/" + std::string(70, 'a') + "/" + std::string(74, 'b');
Files DeepFolderWith(const Files& files) {
    Files all{{"deep", "<folder>"},
              {"deep/" + std::string(70, 'a'), "<folder>"},
              {kDeepFolder, "<folder>"}};
    for (const auto& [name, bytes] : files)
        all[kDeepFolder + "/" + name] = bytes;
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"NoArgumentReadsTheCurrentFolder",
                        {{"versola.dat", kTwoPoems}, {"versola.idx", kIndex}},
                        "",
                        0,
                        {},
                        true,
                        {{"versola.dat", kTwoPoems}, {"versola.idx", kIndex}}},
        CommandLineCase{"FolderWithABlank",
                        {{"my poems/versola.dat", kTwoPoems}},
                        "\"my poems\"",
                        0,
                        {kNoIndex, kCompiled},
                        true,
                        {{"my poems", "<folder>"},
                         {"my poems/versola.dat", kTwoPoems},
                         {"my poems/versola.idx", kIndex}}},
        CommandLineCase{"DataFileWithItsOwnIndex",
                        {{"my poems/love.dat", kTwoPoems}, {"my poems/versola.idx", "1\n\n0\n"}},
                        "\"my poems/love.dat\"",
                        0,
                        {kNoIndex, kCompiled},
                        true,
                        {{"my poems", "<folder>"},
                         {"my poems/love.dat", kTwoPoems},
                         {"my poems/love.idx", kIndex},
                         {"my poems/versola.idx", "1\n\n0\n"}}},
        CommandLineCase{"DataFileInAFolder150CharactersDeep",
                        {{kDeepFolder + "/love.dat", kTwoPoems}},
                        kDeepFolder + "/love.dat",
                        0,
                        {kNoIndex, kCompiled},
                        true,
                        DeepFolderWith({{"love.dat", kTwoPoems}, {"love.idx", kIndex}})},
        CommandLineCase{"FileNotEndingInDatIsReadItself",
                        {{kDeepFolder + "/poems.txt", kTwoPoems}},
                        kDeepFolder + "/poems.txt",
                        0,
                        {kNoIndex, kCompiled},
                        true,
                        DeepFolderWith({{"poems.txt", kTwoPoems}, {"poems.txt.idx", kIndex}})},
        CommandLineCase{
            "BothFilesThereNothingIsWritten",
            {{"p/love.dat", kTwoPoems}, {"p/love.idx", "1\n\n36\n"}},
            "p/love",
            0,
            {},
            true,
            {{"p", "<folder>"}, {"p/love.dat", kTwoPoems}, {"p/love.idx", "1\n\n36\n"}}},
        CommandLineCase{"MissingFolder",
                        {},
                        "\"no such/\"",
                        0,
                        {kNoIndex, "Poetry data file no such/versola.dat not found\n"},
                        false,
                        {}},
        CommandLineCase{"MissingDataFile",
                        {{"p/versola.dat", kTwoPoems}},
                        "p/gone.dat",
                        0,
                        {kNoIndex, "Poetry data file p/gone.dat not found\n"},
                        false,
                        {{"p", "<folder>"}, {"p/versola.dat", kTwoPoems}}},
        CommandLineCase{"FolderWithoutACollection",
                        {{"docs/notes.txt", "mine"}},
                        "docs",
                        0,
                        {kNoIndex, "Poetry data file docs/versola.dat not found\n"},
                        false,
                        {{"docs", "<folder>"}, {"docs/notes.txt", "mine"}}},
        CommandLineCase{"FileNamedLikeAnOption",
                        {{"-poems.dat", kTwoPoems}},
                        "-- -poems.dat",
                        0,
                        {kNoIndex, kCompiled},
                        true,
                        {{"-poems.dat", kTwoPoems}, {"-poems.idx", kIndex}}},
        CommandLineCase{"LauncherGivenAFile",
                        {{"love.dat", kTwoPoems}, {"love.idx", kIndex}},
                        "--launcher love.dat",
                        0,
                        {},
                        true,
                        {{"love.dat", kTwoPoems}, {"love.idx", kIndex}}},
        CommandLineCase{
            "NameTooLong",
            {{"versola.dat", kTwoPoems}},
            kLongName,
            1,
            {"Versola cannot use file names longer than 99 characters:\n" + kLongName + ".idx"},
            false,
            {{"versola.dat", kTwoPoems}}},
        CommandLineCase{"UnknownOption",
                        {{"versola.dat", kTwoPoems}},
                        "--help",
                        1,
                        {std::string("Unknown option --help") + kUsage},
                        false,
                        {{"versola.dat", kTwoPoems}}},
        CommandLineCase{
            "TwoCollections",
            {{"versola.dat", kTwoPoems}},
            "a b",
            1,
            {std::string("Versola shows one collection at a time; also given: b") + kUsage},
            false,
            {{"versola.dat", kTwoPoems}}}),
    [](const auto& info) { return info.param.name; });

// From the launcher with no sample installed beside the test program: the folder is made and
// the missing sample said, then the folder is read like any collection that has no files.
TEST(Launcher, WithoutASampleTheFolderIsMadeAndTheMissingFilesSaid) {
    TempFolder folder;
    ProgramRun program;
    setenv("WININI", folder.File("win.ini").c_str(), 1);
    setenv("XDG_DATA_HOME", folder.File("data").c_str(), 1);
    EXPECT_EQ(program.Run(SW_SHOWNORMAL, "--launcher"), 0);
    const std::vector<std::string> boxes = program.BoxTexts();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].rfind("Versola cannot copy the sample collection /", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("/versola.dat into " + folder.File("data/versola") +
                            ": No such file or directory"),
              std::string::npos)
        << boxes[0];
    EXPECT_EQ(boxes[1], kNoIndex);
    EXPECT_EQ(boxes[2], "Poetry data file versola.dat not found\n");
    EXPECT_EQ(FilesIn(folder.path()), (Files{{"data", "<folder>"}, {"data/versola", "<folder>"}}));
}

} // namespace
