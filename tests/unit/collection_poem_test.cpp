// Choosing a poem at random and loading it into the poem buffer.
#include "app/window.h"
#include "collection_fixture.h"

#include <set>

namespace {

const ShownBox kExceeded = ErrorBox("Poetry buffer exceeded.");

// The poem buffer up to its NUL, which must lie inside the buffer.
std::string BufferText(const Collection& poems) {
    const void* nul = std::memchr(poems.poem_buffer, '\0', sizeof poems.poem_buffer);
    EXPECT_NE(nul, nullptr) << "the poem buffer has no NUL";
    if (nul == nullptr) {
        return {};
    }
    return std::string(poems.poem_buffer,
                       static_cast<size_t>(static_cast<const char*>(nul) - poems.poem_buffer));
}

// The text as the buffer holds it: carriage returns of the file dropped, every line feed
// stored as CR LF.
std::string WithCrLf(const std::string& text) {
    std::string stored;
    for (char ch : text) {
        if (ch == '\n') {
            stored += "\r\n";
        } else if (ch != '\r') {
            stored += ch;
        }
    }
    return stored;
}

TEST_F(CollectionExampleTest, LoadPoemFillsTheBufferFromAnEntry) {
    ASSERT_EQ(Reported(engine.Compile()), 1);
    engine.index_ptr = 0;
    EXPECT_EQ(Reported(engine.LoadPoem(engine.data_filename, -1)), 1);
    EXPECT_EQ(BufferText(engine), kFirstPoem);
    EXPECT_EQ(BufferText(engine).size(), 72u);
    engine.index_ptr = 1;
    EXPECT_EQ(Reported(engine.LoadPoem(engine.data_filename, -1)), 1);
    EXPECT_EQ(BufferText(engine), kSecondPoem);
    EXPECT_EQ(BufferText(engine).size(), 40u);
    EXPECT_EQ(Reported(engine.LoadPoem(engine.data_filename, 0)), 1)
        << "a position wins over index_ptr";
    EXPECT_EQ(BufferText(engine), kFirstPoem);
}

// The window shows a poem it loads from its first page on, whichever poem it is.
TEST_F(CollectionExampleTest, ALoadedPoemIsShownFromItsFirstPage) {
    ASSERT_EQ(Compile(), 1);
    MainWindow::Register();
    MainWindow window;
    for (int entry : {0, 1}) {
        window.page_table.paging = 1;
        window.page_table.current_page = 3;
        collection.index_ptr = entry;
        window.GetIndexLoadPoem();
        EXPECT_EQ(BufferText(collection), entry == 0 ? kFirstPoem : kSecondPoem);
        EXPECT_EQ(window.page_table.paging, 0);
        EXPECT_EQ(window.page_table.current_page, 0);
    }
}

// Entries of a damaged or stale index that point outside the file load as an empty poem.
// An entry of an index read from a file that is no poem start of the data file (past its end,
// negative, or inside a poem) loads nothing and says that the index belongs to another state
// of the file; the entries that are poem starts load. A position outside the file, or an
// entry number outside the table, gives an empty poem.
TEST_F(CollectionExampleTest, LoadPoemTakesOnlyEntriesThatArePoemStarts) {
    WriteFile("versola.idx", "2\n\n0\n75\n");
    ASSERT_EQ(Reported(engine.LoadIndex("versola")), 1);
    const std::int32_t stale[] = {115, 116, INT32_MAX, -1, -75, INT32_MIN, 1, 73, 74, 76};
    for (std::int32_t entry : stale) {
        SCOPED_TRACE(entry);
        std::memset(engine.poem_buffer, 'x', sizeof engine.poem_buffer);
        engine.index[5] = entry;
        engine.index_ptr = 5;
        EXPECT_EQ(Reported(engine.LoadPoem(engine.data_filename, -1)), kIndexStale);
        EXPECT_EQ(engine.poem_buffer[0], 'x') << "the buffer is left as it was";
    }
    for (const auto& [entry, poem] : {std::pair{0, kFirstPoem}, std::pair{75, kSecondPoem}}) {
        engine.index[5] = entry;
        EXPECT_EQ(Reported(engine.LoadPoem(engine.data_filename, -1)), 1);
        EXPECT_EQ(BufferText(engine), poem);
    }
    engine.index_ptr = kIndexCapacity;
    std::memset(engine.poem_buffer, 'x', sizeof engine.poem_buffer);
    EXPECT_EQ(Reported(engine.LoadPoem(engine.data_filename, -1)), 1);
    EXPECT_EQ(BufferText(engine), "");
    std::memset(engine.poem_buffer, 'x', sizeof engine.poem_buffer);
    EXPECT_EQ(Reported(engine.LoadPoem(engine.data_filename, 200)), 1);
    EXPECT_EQ(BufferText(engine), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CollectionExampleTest, LoadPoemReportsADataFileThatHasGone) {
    ASSERT_EQ(LoadPoem(collection.data_filename, 75), 1);
    std::filesystem::remove("versola.dat");
    EXPECT_EQ(LoadPoem(collection.data_filename, 0), 0);
    EXPECT_EQ(BufferText(collection), kSecondPoem);
    std::filesystem::create_directory("versola.dat");
    EXPECT_EQ(LoadPoem(collection.data_filename, 0), 0);
    // A load by the window that fails shows the first page of what the buffer holds.
    MainWindow::Register();
    MainWindow window;
    window.page_table.paging = 1;
    window.page_table.current_page = 2;
    collection.index_ptr = 0;
    window.GetIndexLoadPoem();
    EXPECT_EQ(BufferText(collection), kSecondPoem);
    EXPECT_EQ(window.page_table.paging, 0);
    EXPECT_EQ(window.page_table.current_page, 0);
    EXPECT_EQ(boxes, std::vector<ShownBox>(3, ErrorBox("Data file versola.dat not found.")));
}

struct TextCase {
    const char* name;
    std::string data;
    std::int32_t position;
    std::string poem;
};

class CollectionPoemTextTest : public CollectionTest,
                               public ::testing::WithParamInterface<TextCase> {};

TEST_P(CollectionPoemTextTest, LoadPoemStoresLinesWithCrLf) {
    WriteFile("versola.dat", GetParam().data);
    EXPECT_EQ(Reported(engine.LoadPoem("versola", GetParam().position)), 1);
    EXPECT_EQ(BufferText(engine), GetParam().poem);
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionPoemTextTest,
    ::testing::Values(
        TextCase{"LastPoemEndsWithLineEnd", "a\r\n#\r\nb\r\nc\r\n", 6, "b\r\nc\r\n"},
        TextCase{"LastPoemWithoutLineEnd", "a\r\n#\r\nb\r\nc", 6, "b\r\nc"},
        TextCase{"SeparatorAfterLastWord", "a b#\r\nc", 0, "a b"},
        TextCase{"LfLineEnds", "a\nb\n#\nc", 0, "a\r\nb\r\n"},
        TextCase{"LoneCrDropped", "a\rb\r\n#", 0, "ab\r\n"},
        TextCase{"Byte255IsText",
                 "a\xff"
                 "b\r\n\xff#",
                 0,
                 "a\xff"
                 "b\r\n\xff"},
        TextCase{"CtrlZEndsThePoem",
                 "a\r\nb\x1a"
                 "c#",
                 0, "a\r\nb"},
        TextCase{"EndOfFileEntry", "a\r\n#\r\n", 6, ""},
        // The file is read in blocks of 4096 bytes: a line end, a lone CR and
        // a separator just before, across and just after a block's end.
        TextCase{"LineEndAcrossABlockEnd", std::string(4094, 'x') + "a\r\nb\rc\n#", 4094,
                 "a\r\nbc\r\n"},
        TextCase{"PoemBeginsOnABlocksLastByte", std::string(4090, 'x') + "\r\n#\r\nab\r\nc\n\r#",
                 4095, "ab\r\nc\r\n"},
        TextCase{"SeparatorFirstInABlock", std::string(4093, 'x') + "abc#d", 4093, "abc"},
        TextCase{"CtrlZFirstInABlock",
                 std::string(4094, 'x') + "ab\x1a"
                                          "c#",
                 4094, "ab"},
        TextCase{"EmptyFile", "", 0, ""}),
    [](const auto& info) { return info.param.name; });

struct SizeCase {
    const char* name;
    std::string text; // the poem as stored in the file, before its separator
    int result;
};

class CollectionPoemSizeTest : public CollectionTest,
                               public ::testing::WithParamInterface<SizeCase> {};

// With two bytes for every line end, 2998 bytes fit and 2999 do not; the buffer is never
// written past and keeps a NUL inside it; a failed load leaves no file open.
TEST_P(CollectionPoemSizeTest, LoadPoemKeepsToTheBuffer) {
    const std::string stored = WithCrLf(GetParam().text);
    for (const char* end : {"#\r\nnext\r\n", ""}) {
        SCOPED_TRACE(*end ? "separator" : "end of file");
        boxes.clear();
        WriteFile("versola.dat", GetParam().text + end);
        const int descriptors = OpenDescriptorCount();
        for (int attempt = 0; attempt < 20; ++attempt) {
            EXPECT_EQ(Reported(engine.LoadPoem("versola", 0)), GetParam().result);
        }
        EXPECT_EQ(OpenDescriptorCount(), descriptors);
        const std::string loaded = BufferText(engine);
        if (GetParam().result == 1) {
            EXPECT_EQ(loaded, stored);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_EQ(boxes, std::vector<ShownBox>(20, kExceeded));
            EXPECT_EQ(stored.compare(0, loaded.size(), loaded), 0) << "not the poem's beginning";
        }
    }
    WriteFile("versola.dat", "short\r\n#");
    EXPECT_EQ(Reported(engine.LoadPoem("versola", 0)), 1);
    EXPECT_EQ(BufferText(engine), "short\r\n");
}

std::string Lines(int count, int length) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::string(length, static_cast<char>('a' + i % 26)) + "\r\n";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionPoemSizeTest,
    ::testing::Values(SizeCase{"OneLine2998", std::string(2998, 'a'), 1},
                      SizeCase{"OneLine2999", std::string(2999, 'a'), 0},
                      SizeCase{"LineEnd2998", std::string(2996, 'a') + "\r\n", 1},
                      SizeCase{"LineEnd2999", std::string(2996, 'a') + "\r\nb", 0},
                      SizeCase{"CrIsByte3000", std::string(2999, 'a') + "\r\nb", 0},
                      SizeCase{"LfIsByte3000", std::string(2998, 'a') + "\r\nb", 0},
                      SizeCase{"LfOnlyLineEnds2998", std::string(2996, 'a') + "\n", 1},
                      SizeCase{"LfOnlyLineEnds2999", std::string(2997, 'a') + "\n", 0},
                      SizeCase{"ManyLines", Lines(300, 10), 0}),
    [](const auto& info) { return info.param.name; });

// A poem cut at the buffer's end keeps its whole lines, each ended by CR LF, so that the
// display and the clipboard copy see well-formed lines.
TEST_F(CollectionTest, LoadPoemCutsAnOverlongPoemAfterItsLastWholeLine) {
    struct Case {
        std::string text;
        std::string kept;
    };
    const Case cases[] = {
        {Lines(300, 10), Lines(249, 10)},
        {std::string(2997, 'a') + "\r\nb", std::string(2997, 'a') + "\r\n"},
        {std::string(2998, 'a') + "\r\nb", std::string(2998, 'a')},
        {std::string(4000, 'a'), std::string(2999, 'a')},
    };
    for (const Case& c : cases) {
        WriteFile("versola.dat", c.text);
        EXPECT_EQ(Reported(engine.LoadPoem("versola", 0)), 0);
        EXPECT_EQ(BufferText(engine), c.kept);
    }
}

TEST_F(CollectionTest, GetIndexRefusesAnEmptyIndex) {
    for (std::int32_t count : {0, -1, INT32_MIN}) {
        engine.nitems = count;
        EXPECT_EQ(Reported(engine.GetIndex()), -1);
    }
    EXPECT_EQ(boxes, std::vector<ShownBox>(3, ErrorBox("No such poem!")));
}

TEST_F(CollectionTest, GetIndexWithOneEntryAlwaysGivesIt) {
    engine.randomize();
    engine.nitems = 1;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Reported(engine.GetIndex()), 0);
    }
}

// A draw from a range of only 32768 numbers would never reach the high entries of a large
// table; every entry must be able to come up.
TEST_F(CollectionTest, GetIndexReachesTheWholeTable) {
    engine.randomize();
    engine.nitems = kIndexCapacity;
    bool high = false;
    for (int draw = 0; draw < 1000 && !high; ++draw) {
        const int entry = Reported(engine.GetIndex());
        ASSERT_GE(entry, 0);
        ASSERT_LT(entry, kIndexCapacity);
        high = entry >= 900000;
    }
    EXPECT_TRUE(high);
    engine.nitems = 3;
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw) {
        seen.insert(Reported(engine.GetIndex()));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

struct ChoiceCase {
    const char* name;
    int index_ok;
    const char* index_file; // loaded before the choice
    std::vector<ShownBox> boxes;
    std::vector<std::string> poems; // the poems the choice may load; none when nothing loads
};

class CollectionChoiceTest : public CollectionExampleTest,
                             public ::testing::WithParamInterface<ChoiceCase> {};

// A choice loads a poem only when the index was ready at start-up and is not empty; otherwise
// the buffer and the page state stay as they were.
TEST_P(CollectionChoiceTest, GetIndexLoadPoem) {
    const ChoiceCase& c = GetParam();
    WriteFile("versola.idx", c.index_file);
    ASSERT_EQ(LoadIndex("versola"), 1);
    collection.index_ok = c.index_ok;
    MainWindow::Register();
    MainWindow window;
    collection.randomize();
    for (int choice = 0; choice < 20; ++choice) {
        std::strcpy(collection.poem_buffer, "before");
        window.page_table.paging = 1;
        window.page_table.current_page = 1;
        window.GetIndexLoadPoem();
        if (c.poems.empty()) {
            EXPECT_EQ(BufferText(collection), "before");
            EXPECT_EQ(window.page_table.paging, 1);
            EXPECT_EQ(window.page_table.current_page, 1);
            EXPECT_EQ(collection.index_ptr, -1);
        } else {
            ASSERT_GE(collection.index_ptr, 0);
            ASSERT_LT(collection.index_ptr, static_cast<int>(c.poems.size()));
            EXPECT_EQ(BufferText(collection), c.poems[collection.index_ptr]);
            EXPECT_EQ(window.page_table.paging, 0);
            EXPECT_EQ(window.page_table.current_page, 0);
        }
    }
    std::vector<ShownBox> expected;
    for (int choice = 0; choice < 20; ++choice) {
        expected.insert(expected.end(), c.boxes.begin(), c.boxes.end());
    }
    EXPECT_EQ(boxes, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionChoiceTest,
    ::testing::Values(
        ChoiceCase{"NoIndexAtStartup", 0, "2\n\n0\n75\n", {}, {}},
        ChoiceCase{"EmptyIndex", 1, "0\n\n", {ErrorBox("No such poem!")}, {}},
        ChoiceCase{"OneEntry", 1, "1\n\n75\n", {}, {CollectionExampleTest::kSecondPoem}},
        ChoiceCase{"TwoEntries",
                   1,
                   "2\n\n0\n75\n",
                   {},
                   {CollectionExampleTest::kFirstPoem, CollectionExampleTest::kSecondPoem}}),
    [](const auto& info) { return info.param.name; });

} // namespace
