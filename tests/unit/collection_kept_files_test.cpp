// The files a collection keeps open: the index file read an entry at a time from the start-up
// on, and the data file between the steps of a search. Kept, each gives what reading it anew
// gives, and a file changed or replaced since is read as it now stands.
#include "collection_fixture.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Gives a file a time of change an hour ago, as a file not written during the run has: only
// such a file is kept open.
void Age(const std::string& name, int hours = 1) {
    const timespec times[2] = {{std::time(nullptr) - 3600 * hours, 0},
                               {std::time(nullptr) - 3600 * hours, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
}

// An index file as Compile writes it.
std::string IndexText(const std::vector<std::int32_t>& entries) {
    std::string text = std::to_string(entries.size()) + "\n\n";
    for (std::int32_t entry : entries) {
        text += std::to_string(entry) + "\n";
    }
    return text;
}

// Rising entries whose lengths cross from one digit to ten.
std::vector<std::int32_t> RisingEntries() {
    std::vector<std::int32_t> entries;
    for (std::int64_t value = 0; value <= INT32_MAX; value = value * 3 + 7) {
        entries.push_back(static_cast<std::int32_t>(value));
    }
    return entries;
}

std::vector<std::int32_t> ManyEntries() {
    std::vector<std::int32_t> entries;
    for (std::int32_t k = 0; k < 5000; ++k) {
        entries.push_back(k * 37);
    }
    return entries;
}

class KeptIndexFile : public CollectionTest {
  protected:
    // What LoadIndex makes of the index file, read whole by a collection of its own.
    struct Whole {
        int result;
        std::int32_t nitems;
        std::vector<std::int32_t> entries;
    };
    Whole ReadWhole() {
        Collection whole;
        const int result = Reported(whole.LoadIndex("versola"));
        return {result, whole.nitems, IndexEntries(whole, std::max(whole.nitems, 0))};
    }
};

struct LayoutCase {
    const char* name;
    std::string text;
    bool read_a_line_at_a_time; // laid out as Compile writes it
};

class KeptIndexLayout : public KeptIndexFile, public ::testing::WithParamInterface<LayoutCase> {};

// OpenIndex gives LoadIndex's results, entries and messages; of a file in Compile's layout it
// reads no entry into the table until one is asked for.
TEST_P(KeptIndexLayout, OpenIndexGivesWhatLoadIndexGives) {
    WriteFile("versola.idx", GetParam().text);
    Age("versola.idx");
    const Whole whole = ReadWhole();
    const std::vector<ShownBox> whole_boxes = boxes;
    boxes.clear();
    engine.nitems = 0;
    EXPECT_EQ(Reported(engine.OpenIndex("versola")), whole.result);
    EXPECT_EQ(engine.nitems, whole.nitems);
    EXPECT_EQ(boxes, whole_boxes);
    const auto table_unread = [&] {
        return std::all_of(engine.index.get(), engine.index.get() + kIndexCapacity,
                           [](std::int32_t entry) { return entry == 0; });
    };
    if (GetParam().read_a_line_at_a_time) {
        EXPECT_TRUE(table_unread()) << "the table was read";
    }
    EXPECT_EQ(IndexEntries(engine, std::max(engine.nitems, 0)), whole.entries);
    if (GetParam().read_a_line_at_a_time) {
        EXPECT_TRUE(table_unread()) << "an entry was not read from its line";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptIndexLayout,
    ::testing::Values(LayoutCase{"OneEntry", "1\n\n0\n", true},
                      LayoutCase{"LengthsFromOneDigitToTen", IndexText(RisingEntries()), true},
                      LayoutCase{"ManyEntries", IndexText(ManyEntries()), true},
                      LayoutCase{"LeadingZeros", "4\n\n0\n05\n075\n0100\n", true},
                      LayoutCase{"BeyondThirtyTwoBits", "2\n\n0\n9999999999\n", true},
                      LayoutCase{"CarriageReturns", "2\r\n\r\n0\r\n75\r\n", false},
                      LayoutCase{"NoEmptyLine", "2\n0\n75\n", false},
                      LayoutCase{"BlanksBeforeNumbers", "2\n\n 0\n 75\n", false},
                      LayoutCase{"FewerEntriesThanTheCount", "3\n\n0\n75\n", false},
                      LayoutCase{"MoreEntriesThanTheCount", "2\n\n0\n75\n90\n", false},
                      LayoutCase{"LastLineWithoutItsEnd", "2\n\n0\n75", false},
                      LayoutCase{"ShorterAfterLonger", "3\n\n0\n100\n75\n", false},
                      LayoutCase{"SignedNumbers", "2\n\n0\n+75\n", false},
                      LayoutCase{"CountZero", "0\n\n", false}, LayoutCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A file changed in place since it was opened is read as it now stands, whole.
TEST_F(KeptIndexFile, AFileChangedInPlaceIsReadAsItNowStands) {
    WriteFile("versola.idx", IndexText({0, 10, 20, 30}));
    Age("versola.idx", 2);
    ASSERT_EQ(Reported(engine.OpenIndex("versola")), 1);
    EXPECT_EQ(engine.Entry(1), 10);
    WriteFile("versola.idx", IndexText({0, 11, 22, 33}));
    Age("versola.idx", 1);
    EXPECT_EQ(engine.Entry(2), 22);
    EXPECT_EQ(IndexEntries(engine, 4), ReadWhole().entries);
}

// A file put in the index's place (as another copy's Compile does) leaves the one opened at
// start-up in use, as a table read then would be.
TEST_F(KeptIndexFile, AFileReplacedSinceLeavesTheOneOpened) {
    WriteFile("versola.idx", IndexText({0, 10, 20, 30}));
    Age("versola.idx");
    ASSERT_EQ(Reported(engine.OpenIndex("versola")), 1);
    WriteFile("new.idx", IndexText({0, 11, 22, 33}));
    ASSERT_EQ(std::rename("new.idx", "versola.idx"), 0);
    EXPECT_EQ(IndexEntries(engine, 4), (std::vector<std::int32_t>{0, 10, 20, 30}));
}

// A line that holds no number is met when its entry is asked for: from then on the entries are
// the whole read's, in which that entry and every one after it repeat the last number read.
TEST_F(KeptIndexFile, ALineWithoutANumberHasTheFileReadWhole) {
    WriteFile("versola.idx", "8\n\n0\n1\nx\n3\n4\n5\n6\n7\n");
    Age("versola.idx");
    const Whole whole = ReadWhole();
    ASSERT_EQ(Reported(engine.OpenIndex("versola")), 1);
    EXPECT_EQ(engine.Entry(2), whole.entries[2]);
    EXPECT_EQ(IndexEntries(engine, 8), whole.entries);
}

// A file changed a moment ago may change again unseen: it is read whole at once.
TEST_F(KeptIndexFile, AFileJustWrittenIsReadWhole) {
    WriteFile("versola.idx", IndexText({0, 10, 20}));
    ASSERT_EQ(Reported(engine.OpenIndex("versola")), 1);
    EXPECT_EQ(engine.index[2], 20);
}

// ---- The data file between the steps of a search -------------------------------------------

class KeptDataFile : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        for (Collection* poems : {&engine, &other}) {
            std::strcpy(poems->data_filename, "versola");
            std::snprintf(poems->search_string, sizeof poems->search_string, "%s", "rose");
        }
    }

    // Some blocks of poems, "rose" in every third; the number n changes the text.
    static std::string Poems(int n) {
        std::string data;
        for (int k = 0; k < 3000; ++k) {
            data += "@T Poem " + std::to_string(k * n) + "\r\n";
            data += k % 3 == 0 ? "A red rose.\r\n" : "A white lily.\r\n";
            data += "#\r\n";
        }
        return data;
    }

    // One step of a search by the collection: a fresh one first, then Next match.
    static std::int32_t Step(Collection& poems, bool first) {
        poems.same_search = first ? 0 : 1;
        return poems.DoSearch().value;
    }

    // One step by the other collection from where the engine stands, opening the file anew.
    std::int32_t StepFromTheEngine() {
        other.CloseKeptFiles();
        other.last_find = engine.last_find;
        other.last_poem_start = engine.last_poem_start;
        return Step(other, false);
    }

    Collection other;
};

// Every step of a search through every match gives what a step opening the file anew gives,
// and once the scan meets the end no file is left open.
TEST_F(KeptDataFile, StepsGiveWhatStepsOpeningTheFileAnewGive) {
    WriteFile("versola.dat", Poems(1));
    Age("versola.dat");
    const int descriptors = OpenDescriptorCount();
    int found = 0;
    for (bool first = true;; first = false) {
        const std::int32_t expected = first ? Step(other, true) : StepFromTheEngine();
        const std::int32_t other_find = other.last_find;
        ASSERT_EQ(Step(engine, first), expected);
        ASSERT_EQ(engine.last_find, other_find);
        if (expected < 0) {
            break;
        }
        ++found;
        other.CloseKeptFiles();
        EXPECT_EQ(OpenDescriptorCount(), descriptors + 1) << "the data file is kept";
    }
    EXPECT_EQ(found, 1000);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

struct ChangeCase {
    const char* name;
    bool replaced; // by a new file under the name, else rewritten in place
};

class KeptDataFileChange : public KeptDataFile, public ::testing::WithParamInterface<ChangeCase> {};

// A data file changed between two steps is read as it now stands.
TEST_P(KeptDataFileChange, TheNextStepReadsTheFileAsItNowStands) {
    WriteFile("versola.dat", Poems(1));
    Age("versola.dat", 2);
    ASSERT_GE(Step(engine, true), 0);
    ASSERT_GE(Step(engine, false), 0);
    if (GetParam().replaced) {
        WriteFile("new.dat", Poems(1000));
        ASSERT_EQ(std::rename("new.dat", "versola.dat"), 0);
    } else {
        WriteFile("versola.dat", Poems(1000));
    }
    Age("versola.dat", 1);
    const std::int32_t expected = StepFromTheEngine();
    EXPECT_EQ(Step(engine, false), expected);
    EXPECT_EQ(engine.last_find, other.last_find);
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptDataFileChange,
                         ::testing::Values(ChangeCase{"InPlace", false},
                                           ChangeCase{"Replaced", true}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
