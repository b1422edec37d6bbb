// Start-up of the collection: which files are there decides the boxes shown, the index and
// whether poems will be chosen.
#include "collection_fixture.h"

namespace {

const std::string kThreePoems = "one\r\n#\r\ntwo\r\n#\r\nthree\r\n";

struct StartupCase {
    const char* name;
    bool data_file;
    const char* index_file; // contents, or null when there is none
    bool index_is_folder;
    std::vector<ShownBox> boxes;
    int index_ok;
    std::vector<std::int32_t> entries; // the first nitems entries
    const char* index_file_after;      // contents after start-up, or null when there is none
};

class CollectionStartupTest : public CollectionTest,
                              public ::testing::WithParamInterface<StartupCase> {};

TEST_P(CollectionStartupTest, InitPoetry) {
    const StartupCase& c = GetParam();
    if (c.data_file) {
        WriteFile("versola.dat", kThreePoems);
    }
    if (c.index_file != nullptr) {
        WriteFile("versola.idx", c.index_file);
    }
    if (c.index_is_folder) {
        std::filesystem::create_directory("versola.idx");
    }
    InitPoetry();
    EXPECT_STREQ(collection.data_filename, "versola");
    EXPECT_STREQ(collection.index_filename, "versola");
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(collection.index_ok, c.index_ok);
    EXPECT_EQ(IndexEntries(collection, collection.nitems), c.entries);
    if (c.index_file_after != nullptr) {
        EXPECT_EQ(ReadFile("versola.idx"), c.index_file_after);
    } else {
        EXPECT_FALSE(std::filesystem::is_regular_file("versola.idx"));
    }
}

const ShownBox kNoIndex = ErrorBox("Index file not found; will compile new one");
const ShownBox kDamagedIndex = ErrorBox("Index file damaged; will compile new one");

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionStartupTest,
    ::testing::Values(
        StartupCase{"NeitherFile",
                    false,
                    nullptr,
                    false,
                    {kNoIndex, ErrorBox("Poetry data file versola.dat not found\n")},
                    0,
                    {},
                    nullptr},
        StartupCase{"OnlyDataFile",
                    true,
                    nullptr,
                    false,
                    {kNoIndex, NotifyBox("Poetry index compiled.")},
                    1,
                    {0, 8, 16},
                    "3\n\n0\n8\n16\n"},
        StartupCase{"OnlyIndexFile",
                    false,
                    "2\r\n\r\n0\r\n40\r\n",
                    false,
                    {},
                    1,
                    {0, 40},
                    "2\r\n\r\n0\r\n40\r\n"},
        StartupCase{"BothFiles", true, "1\n\n0\n", false, {}, 1, {0}, "1\n\n0\n"},
        // What a write stopped midway leaves is noticed and built anew.
        StartupCase{"IndexCutShort",
                    true,
                    "3\n\n0\n8\n",
                    false,
                    {kDamagedIndex, NotifyBox("Poetry index compiled.")},
                    1,
                    {0, 8, 16},
                    "3\n\n0\n8\n16\n"},
        StartupCase{"IndexCutShortWithoutDataFile",
                    false,
                    "3\n\n0\n8",
                    false,
                    {kDamagedIndex, ErrorBox("Poetry data file versola.dat not found\n")},
                    0,
                    {},
                    "3\n\n0\n8"},
        // The index cannot be written beside the data file: it goes to the user's cache.
        StartupCase{"IndexFileIsAFolder",
                    true,
                    nullptr,
                    true,
                    {kNoIndex, NotifyBox("Poetry index compiled.")},
                    1,
                    {0, 8, 16},
                    nullptr}),
    [](const auto& info) { return info.param.name; });

} // namespace
