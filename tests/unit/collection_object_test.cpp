// The collection object: two collections side by side, each with its own files, index table,
// poem and search state, and the program's collection untouched by both.
#include "collection_fixture.h"

namespace {

TEST_F(CollectionTest, TwoCollectionsKeepTheirOwnState) {
    std::filesystem::create_directory("a");
    std::filesystem::create_directory("b");
    WriteFile("a/versola.dat", "one\r\n#\r\ntwo\r\n");
    WriteFile("b/versola.dat", "three\r\n");
    Collection second;
    // One folder is given without a closing slash and one with it; both must end up as the folder,
    // a single slash and "versola".
    ASSERT_TRUE(Reported(engine.SetCollectionPath("a")));
    ASSERT_TRUE(Reported(second.SetCollectionPath("b/")));
    engine.SetFileNames();
    second.SetFileNames();
    EXPECT_STREQ(engine.data_filename, "a/versola");
    EXPECT_STREQ(second.index_filename, "b/versola");

    EXPECT_EQ(Reported(engine.Compile()), 1);
    EXPECT_EQ(Reported(second.Compile()), 1);
    // "one\r\n" takes 5 bytes and "#\r\n" 3, so the second poem starts at byte 8; the other file
    // has no separator and gives the single entry 0.
    EXPECT_EQ(IndexEntries(engine, engine.nitems), (std::vector<std::int32_t>{0, 8}));
    EXPECT_EQ(IndexEntries(second, second.nitems), (std::vector<std::int32_t>{0}));

    // With -1 passed to LoadPoem, index_ptr picks the poem: entry 1 here is byte 8, where "two"
    // starts.
    engine.index_ptr = 1;
    second.index_ptr = 0;
    EXPECT_EQ(Reported(engine.LoadPoem(engine.data_filename, -1)), 1);
    EXPECT_EQ(Reported(second.LoadPoem(second.data_filename, -1)), 1);
    EXPECT_STREQ(engine.poem_buffer, "two\r\n");
    EXPECT_STREQ(second.poem_buffer, "three\r\n");

    std::strcpy(engine.search_string, "two");
    std::strcpy(second.search_string, "three");
    // The result is the byte where the matching poem starts, 8, not its place in the index, 1.
    EXPECT_EQ(Reported(engine.DoSearch()), 8);
    EXPECT_EQ(Reported(second.DoSearch()), 0);
    EXPECT_EQ(engine.last_poem_start, 8);
    EXPECT_EQ(second.last_poem_start, 0);

    // Both collections report into the same list: one box from each Compile, and none from the
    // loads and searches.
    EXPECT_EQ(boxes, std::vector<ShownBox>(2, NotifyBox("Poetry index compiled.")));
    EXPECT_STREQ(collection.collection_name, "versola");
    EXPECT_EQ(collection.nitems, 0);
    EXPECT_EQ(collection.poem_buffer[0], '\0');
}

} // namespace
