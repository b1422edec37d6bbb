// The collection named on the command line: which base name (and, for a path too long for the
// file name buffers, which folder to enter) a folder or a data file gives, at any depth, and
// base names too long for the buffers refused with a message.
#include "collection_fixture.h"

namespace {

// A folder 150 characters deep.
const std::string kDeepFolder = "deep/" + std::string(70, 'a') + "/" + std::string(74, 'b');
const std::string kDeepFolderSlash = kDeepFolder + "/";

// A path of this many bytes in an existing folder "f" (so with the prefix "f/").
std::string PathOfLength(std::size_t length) {
    return "f/" + std::string(length - 2, 'p');
}

struct PathCase {
    const char* name;
    std::string path;
    const char* folder;    // the folder to enter afterwards; "" for the current one
    const char* base;      // the base name afterwards; "versola" when refused
    const char* extension; // of the data file
    std::vector<ShownBox> boxes;
};

class CollectionPathTest : public CollectionTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(CollectionPathTest, SetCollectionPath) {
    const PathCase& c = GetParam();
    std::filesystem::create_directory("my poems");
    std::filesystem::create_directory("f");
    std::filesystem::create_symlink("my poems", "link");
    std::filesystem::create_directories(kDeepFolder);
    WriteFile("my poems/love.dat", "a poem\r\n");
    WriteFile("my poems/poems.txt", "a poem\r\n");
    const std::filesystem::path here = std::filesystem::current_path();
    EXPECT_EQ(SetCollectionPath(c.path), c.boxes.empty());
    EXPECT_EQ(collection.collection_folder, c.folder);
    EXPECT_EQ(std::filesystem::current_path(),
              std::filesystem::canonical(here / c.folder).lexically_normal())
        << "the program is in the collection's folder";
    EXPECT_STREQ(collection.collection_name, c.base);
    EXPECT_STREQ(collection.data_extension, c.extension);
    EXPECT_EQ(boxes, c.boxes);
}

// The longest base name that fits: with ".dat" or ".idx" and a NUL, 100 bytes. A whole path
// that fits is kept whole; a longer one is read from its folder, which may be as deep as it
// likes.
const std::string kLongest = PathOfLength(97);
const std::string kTooLong = PathOfLength(98);
const std::string kLongestBase = kLongest.substr(2);
const std::string kLongestWhole = PathOfLength(95);

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionPathTest,
    ::testing::Values(
        PathCase{"Folder", "my poems", "", "my poems/versola", ".dat", {}},
        PathCase{"FolderWithSlash", "my poems/", "", "my poems/versola", ".dat", {}},
        PathCase{"LinkToFolder", "link", "", "link/versola", ".dat", {}},
        PathCase{"Root", "/", "", "/versola", ".dat", {}},
        PathCase{"DataFile", "my poems/love.dat", "", "my poems/love", ".dat", {}},
        PathCase{"DataFileHere", "love.dat", "", "love", ".dat", {}},
        PathCase{"DataFileWithoutExtension", "my poems/love", "", "my poems/love", ".dat", {}},
        PathCase{"OtherFileIsReadAsItIs", "my poems/poems.txt", "", "my poems/poems.txt", "", {}},
        PathCase{"MissingOtherFile", "my poems/gone.txt", "", "my poems/gone.txt", "", {}},
        PathCase{"MissingFile", "gone/love.dat", "", "gone/love", ".dat", {}},
        PathCase{"MissingFolderWithSlash", "gone/", "", "gone/versola", ".dat", {}},
        PathCase{"DeepFolder", kDeepFolder, kDeepFolder.c_str(), "versola", ".dat", {}},
        PathCase{"DataFileInADeepFolder",
                 kDeepFolder + "/love.dat",
                 kDeepFolderSlash.c_str(),
                 "love",
                 ".dat",
                 {}},
        PathCase{"LongestWholePath", kLongestWhole, "", kLongestWhole.c_str(), "", {}},
        PathCase{"LongestName", kLongest, "f/", kLongestBase.c_str(), "", {}},
        PathCase{"LongestDataFile", kLongest + ".dat", "f/", kLongestBase.c_str(), ".dat", {}},
        PathCase{"NameTooLong",
                 kTooLong,
                 "",
                 "versola",
                 ".dat",
                 {ErrorBox("Versola cannot use file names longer than 99 characters:\n" +
                           kTooLong.substr(2) + ".idx")}},
        PathCase{"MissingFolderTooLong",
                 std::string(88, 'd') + "/",
                 "",
                 "versola",
                 ".dat",
                 {ErrorBox("Versola cannot use file names longer than 99 characters:\n" +
                           std::string(88, 'd') + "/versola.dat")}},
        PathCase{"PathLongerThanTheMessage",
                 std::string(300, 'x'),
                 "",
                 "versola",
                 ".dat",
                 {ErrorBox(("Versola cannot use file names longer than 99 characters:\n" +
                            std::string(300, 'x'))
                               .substr(0, 199))}}),
    [](const auto& info) { return info.param.name; });

} // namespace
