// The collection named on the command line: which base name a folder or a data file gives, and
// names too long for the file name buffers refused with a message.
#include "collection_fixture.h"

namespace {

// A path of this many bytes in an existing folder "f" (so with the prefix "f/").
std::string PathOfLength(std::size_t length) {
    return "f/" + std::string(length - 2, 'p');
}

struct PathCase {
    const char* name;
    std::string path;
    const char* base; // the base name afterwards; "versola" when refused
    std::vector<ShownBox> boxes;
};

class CollectionPathTest : public CollectionTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(CollectionPathTest, SetCollectionPath) {
    const PathCase& c = GetParam();
    std::filesystem::create_directory("my poems");
    std::filesystem::create_directory("f");
    std::filesystem::create_symlink("my poems", "link");
    WriteFile("my poems/love.dat", "a poem\r\n");
    EXPECT_EQ(SetCollectionPath(c.path), c.boxes.empty());
    EXPECT_STREQ(collection.collection_name, c.base);
    EXPECT_EQ(boxes, c.boxes);
}

// The longest base name that fits: with ".dat" or ".idx" and a NUL, 100 bytes.
const std::string kLongest = PathOfLength(95);
const std::string kTooLong = PathOfLength(96);

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionPathTest,
    ::testing::Values(
        PathCase{"Folder", "my poems", "my poems/versola", {}},
        PathCase{"FolderWithSlash", "my poems/", "my poems/versola", {}},
        PathCase{"LinkToFolder", "link", "link/versola", {}}, PathCase{"Root", "/", "/versola", {}},
        PathCase{"DataFile", "my poems/love.dat", "my poems/love", {}},
        PathCase{"DataFileWithoutExtension", "my poems/love", "my poems/love", {}},
        PathCase{"OtherExtensionIsKept", "my poems/love.txt", "my poems/love.txt", {}},
        PathCase{"MissingFile", "gone/love.dat", "gone/love", {}},
        PathCase{"MissingFolderWithSlash", "gone/", "gone/versola", {}},
        PathCase{"LongestName", kLongest, kLongest.c_str(), {}},
        PathCase{"LongestDataFile", kLongest + ".dat", kLongest.c_str(), {}},
        PathCase{"NameTooLong",
                 kTooLong,
                 "versola",
                 {ErrorBox("Versola cannot use file names longer than 99 characters:\n" + kTooLong +
                           ".dat")}},
        PathCase{"FolderTooLong",
                 std::string(88, 'd') + "/",
                 "versola",
                 {ErrorBox("Versola cannot use file names longer than 99 characters:\n" +
                           std::string(88, 'd') + "/versola.dat")}},
        PathCase{"PathLongerThanTheMessage",
                 std::string(300, 'x'),
                 "versola",
                 {ErrorBox(("Versola cannot use file names longer than 99 characters:\n" +
                            std::string(300, 'x'))
                               .substr(0, 199))}}),
    [](const auto& info) { return info.param.name; });

} // namespace
