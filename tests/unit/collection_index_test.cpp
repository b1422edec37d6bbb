// Building the index from the data file and loading it from the index file.
#include "collection_fixture.h"

#include <algorithm>

namespace {

const std::string kTableFull = "Poetry index holds at most 1000000 poems; the rest are left out.";

// The index file text that the format gives for these entries.
std::string IndexFileText(const std::vector<std::int32_t>& entries) {
    std::string text = std::to_string(entries.size()) + "\n\n";
    for (std::int32_t entry : entries) {
        text += std::to_string(entry) + "\n";
    }
    return text;
}

TEST_F(CollectionExampleTest, CompileFindsBothPoemsAndWritesTheIndexFile) {
    EXPECT_EQ(Reported(engine.Compile()), 1);
    EXPECT_EQ(engine.nitems, 2);
    EXPECT_EQ(IndexEntries(engine, engine.nitems), (std::vector<std::int32_t>{0, 75}));
    EXPECT_EQ(ReadFile("versola.idx"), "2\n\n0\n75\n");
    EXPECT_EQ(boxes, std::vector<ShownBox>{NotifyBox("Poetry index compiled.")});
}

TEST_F(CollectionExampleTest, CompileCountsTheFinalSeparatorLineAsAnEmptyPoem) {
    WriteFile("versola.dat", ReadFile("versola.dat") + "#\r\n");
    EXPECT_EQ(Reported(engine.Compile()), 1);
    EXPECT_EQ(IndexEntries(engine, engine.nitems), (std::vector<std::int32_t>{0, 75, 118}));
}

TEST_F(CollectionExampleTest, CompileWithoutDataFileKeepsTheIndex) {
    std::filesystem::remove("versola.dat");
    engine.nitems = 3;
    engine.index[0] = 7;
    engine.index[1] = 8;
    engine.index[2] = 9;
    EXPECT_EQ(Reported(engine.Compile()), 0);
    EXPECT_EQ(engine.nitems, 3);
    EXPECT_EQ(IndexEntries(engine, 3), (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(boxes, std::vector<ShownBox>{ErrorBox("Poetry data file versola.dat not found\n")});
    EXPECT_FALSE(std::filesystem::exists("versola.idx"));
}

// An index file that cannot be made, or not be written to the end (a full disk), with no cache
// folder to take it: the new scan is kept for the run, which is said once, and no partial file
// is left behind.
TEST_F(CollectionExampleTest, CompileReportsAnIndexFileThatCannotBeWritten) {
    struct Case {
        const char* name;
        void (*make)();
    };
    const Case cases[] = {
        {"folder", [] { std::filesystem::create_directory("versola.idx"); }},
        {"full disk", [] { std::filesystem::create_symlink("/dev/full", "versola.idx"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        engine.told_unsaved = false;
        engine.nitems = 0;
        c.make();
        EXPECT_EQ(Reported(engine.Compile()), 1);
        EXPECT_EQ(IndexEntries(engine, engine.nitems), (std::vector<std::int32_t>{0, 75}));
        EXPECT_EQ(Reported(engine.Compile()), 1);
        EXPECT_EQ(boxes, std::vector<ShownBox>{ErrorBox(kIndexUnsaved)});
        EXPECT_EQ(Reported(engine.LoadIndex("versola")), 0)
            << "no index file may be left that loads";
        std::filesystem::remove("versola.idx");
    }
}

struct SeparatorCase {
    const char* name;
    std::string data;
    std::vector<std::int32_t> entries;
};

class CollectionSeparatorTest : public CollectionTest,
                                public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(CollectionSeparatorTest, CompileFindsThePoemStarts) {
    WriteFile("versola.dat", GetParam().data);
    std::strcpy(engine.data_filename, "versola");
    std::strcpy(engine.index_filename, "versola");
    ASSERT_EQ(Reported(engine.Compile()), 1);
    EXPECT_EQ(IndexEntries(engine, engine.nitems), GetParam().entries);
    EXPECT_EQ(ReadFile("versola.idx"), IndexFileText(GetParam().entries));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionSeparatorTest,
    ::testing::Values(SeparatorCase{"NoSeparator", "one\r\ntwo\r\n", {0}},
                      SeparatorCase{"EmptyFile", "", {0}},
                      SeparatorCase{"LastLineOnlySeparator", "one\r\n#\r\n", {0, 8}},
                      SeparatorCase{"TwoSeparatorsInARow", "one\r\n##\r\ntwo\r\n", {0, 7}},
                      SeparatorCase{"SeparatorAfterLastWord", "one two#\r\nthree\r\n", {0, 10}},
                      SeparatorCase{"SeparatorFollowedByText", "one\r\n#@T Title\r\n", {0, 7}},
                      SeparatorCase{"SeparatorLastByte", "one\r\n#", {0, 6}},
                      SeparatorCase{"LfLineEnds", "one\n#\ntwo\n#\nthree", {0, 6, 12}},
                      SeparatorCase{"CtrlZEndsTheScan", "one\r\n#\r\ntwo\x1a#\r\n#\r\n", {0, 8}},
                      SeparatorCase{"SeparatorBeforeCtrlZ", "one#\x1a#\r\n", {0, 4}},
                      SeparatorCase{"Byte255IsText", "\xff#\xff\xff#\r\n", {0, 3, 7}}),
    [](const auto& info) { return info.param.name; });

struct IndexFileCase {
    const char* name;
    std::string text;
    int result;                        // 1, or kIndexCutShort
    std::int32_t nitems;               // 0, as before the load, for a file cut short
    std::vector<std::int32_t> entries; // the first entries of the table
};

class CollectionIndexFileTest : public CollectionTest,
                                public ::testing::WithParamInterface<IndexFileCase> {};

// The reader is as lenient as "%ld": any white space between numbers, no check of the values,
// a number that cannot be read repeating the last one read. Only a file that is visibly cut
// short (its text ends before the count and its entries, or amid its last line) is refused,
// and it leaves the index as it was.
TEST_P(CollectionIndexFileTest, LoadIndexReadsTheNumbers) {
    WriteFile("versola.idx", GetParam().text);
    EXPECT_EQ(Reported(engine.LoadIndex("versola")), GetParam().result);
    EXPECT_EQ(engine.nitems, GetParam().nitems);
    if (GetParam().result == 1) {
        EXPECT_EQ(IndexEntries(engine, static_cast<std::int32_t>(GetParam().entries.size())),
                  GetParam().entries);
    }
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionIndexFileTest,
    ::testing::Values(
        IndexFileCase{"AsWritten", "2\n\n0\n75\n", 1, 2, {0, 75}},
        IndexFileCase{"CrLfLineEnds", "2\r\n\r\n0\r\n75\r\n", 1, 2, {0, 75}},
        IndexFileCase{"NoEmptyLine", "2\n0\n75\n", 1, 2, {0, 75}},
        IndexFileCase{"BlanksAndTabs", " \t2\f\v0   75 \n", 1, 2, {0, 75}},
        IndexFileCase{"Signs", "+3 -5 +6 -0\n", 1, 3, {-5, 6, 0}},
        // A sign followed by no digit fails one read; the next read goes on after the sign.
        IndexFileCase{"SignWithoutDigits", "3\n- 5\n7\n", 1, 3, {0, 5, 7}},
        IndexFileCase{"CarriageReturnInsideANumber", "2\n\n1\r2\n3\n", 1, 2, {12, 3}},
        IndexFileCase{"MoreEntriesThanCount", "1\n\n0\n75\n", 1, 1, {0}},
        IndexFileCase{"GarbledEntry", "4\n10\n20x\n30\n", 1, 4, {10, 20, 20, 20}},
        IndexFileCase{"NoEntryReadable", "2\nxyz\n", 1, 2, {0, 0}},
        IndexFileCase{"HugeNumbersHeldAtTheLimits",
                      "2 99999999999 -99999999999\n",
                      1,
                      2,
                      {INT32_MAX, INT32_MIN}},
        IndexFileCase{"CountZero", "0\n\n5\n", 1, 0, {0}},
        IndexFileCase{"CountNegative", "-4\n\n5\n", 1, -4, {0}},
        IndexFileCase{"Binary",
                      std::string("\x01\xff\0\x80"
                                  "9\n",
                                  6),
                      1,
                      0,
                      {0}},
        IndexFileCase{"Byte255AfterCount",
                      "2\n\xff"
                      "7\n",
                      1,
                      2,
                      {0, 0}},
        // Cut short: what an interrupted write leaves.
        IndexFileCase{"Empty", "", kIndexCutShort, 0, {}},
        IndexFileCase{"CountLineOnly", "2\n\n", kIndexCutShort, 0, {}},
        IndexFileCase{"CountLargerThanEntries", "5\n\n0\n75\n", kIndexCutShort, 0, {}},
        IndexFileCase{"LastLineWithoutItsEnd", "3\n\n0\n75\n15", kIndexCutShort, 0, {}},
        IndexFileCase{"NoLineEndAtAll", "2 0 75", kIndexCutShort, 0, {}},
        IndexFileCase{"EndsInASign", "2\n\n0\n-", kIndexCutShort, 0, {}},
        IndexFileCase{"CtrlZEndsTheNumbers",
                      "3\n5\n\x1a"
                      "6\n7\n",
                      kIndexCutShort,
                      0,
                      {}},
        IndexFileCase{"CtrlZAfterTheLastLineEnd",
                      "2\n\n0\n75\n\x1a"
                      "garbage",
                      1,
                      2,
                      {0, 75}}),
    [](const auto& info) { return info.param.name; });

TEST_F(CollectionTest, LoadIndexFailsWhenTheFileCannotBeOpened) {
    EXPECT_EQ(Reported(engine.LoadIndex("versola")), 0);
    std::filesystem::create_directory("versola.idx");
    EXPECT_EQ(Reported(engine.LoadIndex("versola")), 0);
    EXPECT_EQ(engine.nitems, 0);
    EXPECT_TRUE(boxes.empty());
}

// A data file with more poems than the table holds gives a full table and a message, with
// line feeds alone and with carriage returns before them.
TEST_F(CollectionTest, CompileStopsAtAFullTable) {
    std::strcpy(engine.data_filename, "versola");
    std::strcpy(engine.index_filename, "versola");
    for (const std::string line : {"#\n", "#\r\n"}) {
        SCOPED_TRACE(line.size());
        std::string data;
        for (int i = 0; i < kIndexCapacity + 100; ++i) {
            data += line;
        }
        WriteFile("versola.dat", data);
        boxes.clear();
        EXPECT_EQ(Reported(engine.Compile()), 1);
        EXPECT_EQ(engine.nitems, kIndexCapacity);
        const auto length = static_cast<std::int32_t>(line.size());
        EXPECT_EQ(engine.index[1], length);
        EXPECT_EQ(engine.index[kIndexCapacity - 1], length * (kIndexCapacity - 1));
        EXPECT_EQ(boxes, (std::vector<ShownBox>{ErrorBox(kTableFull),
                                                NotifyBox("Poetry index compiled.")}));
        const std::string index_file = ReadFile("versola.idx");
        EXPECT_EQ(index_file.substr(0, 10), "1000000\n\n0");
        EXPECT_EQ(std::count(index_file.begin(), index_file.end(), '\n'), kIndexCapacity + 2);
    }
}

// A count larger than the table is cut to the table when the file holds all its entries;
// without them the file is cut short.
TEST_F(CollectionTest, LoadIndexCutsALargerCountToTheTable) {
    std::vector<std::int32_t> entries(kIndexCapacity + 5);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i] = static_cast<std::int32_t>(2 * i);
    }
    WriteFile("versola.idx", IndexFileText(entries));
    EXPECT_EQ(Reported(engine.LoadIndex("versola")), 1);
    EXPECT_EQ(engine.nitems, kIndexCapacity);
    EXPECT_EQ(engine.index[1], 2);
    EXPECT_EQ(engine.index[kIndexCapacity - 1], 2 * (kIndexCapacity - 1));
    EXPECT_EQ(boxes, std::vector<ShownBox>{ErrorBox(kTableFull)});

    boxes.clear();
    engine.nitems = 7;
    WriteFile("versola.idx", "2000000000\n\n0\n75\n");
    EXPECT_EQ(Reported(engine.LoadIndex("versola")), kIndexCutShort);
    EXPECT_EQ(engine.nitems, 7);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CollectionTest, LoadIndexTakesAFullTableWithoutMessage) {
    std::vector<std::int32_t> entries(kIndexCapacity);
    for (std::int32_t i = 0; i < kIndexCapacity; ++i) {
        entries[i] = 3 * i;
    }
    WriteFile("versola.idx", IndexFileText(entries));
    EXPECT_EQ(Reported(engine.LoadIndex("versola")), 1);
    EXPECT_EQ(engine.nitems, kIndexCapacity);
    EXPECT_EQ(IndexEntries(engine, engine.nitems), entries);
    EXPECT_TRUE(boxes.empty());
}

} // namespace
