// The collection search, called on a collection of the test's own with no window: the scan of
// the data file (the comparison rule, poem starts, the previous-poem rule, the state a scan
// leaves).
#include "collection_fixture.h"

#include <algorithm>
#include <functional>

namespace {

// A data file of these poems, each but the last followed by a line holding only the separator.
// Returns the offset at which each poem starts.
std::vector<std::int32_t> WriteCollection(const std::vector<std::string>& poems) {
    std::string data;
    std::vector<std::int32_t> starts;
    for (size_t k = 0; k < poems.size(); ++k) {
        if (k > 0)
            data += "#\r\n";
        starts.push_back(static_cast<std::int32_t>(data.size()));
        data += poems[k];
    }
    WriteFile("versola.dat", data);
    return starts;
}

class SearchScan : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        std::strcpy(engine.data_filename, "versola");
        std::strcpy(engine.index_filename, "versola");
    }

    // A fresh search, as after a new string was confirmed in the dialog.
    std::int32_t Fresh(const std::string& text) {
        std::snprintf(engine.search_string, sizeof engine.search_string, "%s", text.c_str());
        engine.same_search = 0;
        return Reported(engine.DoSearch());
    }

    // A continued search with the string searched last.
    std::int32_t Continued() {
        engine.same_search = 1;
        return Reported(engine.DoSearch());
    }
};

// ---- The comparison rule and poem starts, in a fresh search -----------------------------------

struct FreshCase {
    const char* name;
    std::string data;
    std::string search; // as search_string holds it
    std::int32_t found; // the start of the poem holding the match, or -1
};

class SearchFresh : public SearchScan, public ::testing::WithParamInterface<FreshCase> {};

TEST_P(SearchFresh, ReturnsTheStartOfThePoemHoldingTheFirstMatch) {
    const FreshCase& c = GetParam();
    WriteFile("versola.dat", c.data);
    engine.last_poem_start = 1234;
    EXPECT_EQ(Fresh(c.search), c.found);
    if (c.found < 0) {
        EXPECT_EQ(engine.last_find, -1) << "a scan that met the end of the file";
    }
    EXPECT_TRUE(boxes.empty());
}

const std::string kTwoPoemsRose = "@T Rose\r\nA red Rose.\r\n#\r\nrose\r\n";
// "é" is C3 A9 in UTF-8, "É" C3 89, "È" C3 88.
const std::string kEte = "\xC3\xA9t\xC3\xA9";

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchFresh,
    ::testing::Values(
        FreshCase{"FirstPoemHoldsRose", kTwoPoemsRose, "rose", 0},
        FreshCase{"CapitalInitialMatches", "no\r\n#\r\nRose\r\n", "rose", 7},
        FreshCase{"AllCapitalsMatch", "no\r\n#\r\nROSE\r\n", "rose", 7},
        FreshCase{"SmallLettersMatch", "no\r\n#\r\nrose\r\n", "rose", 7},
        FreshCase{"FirstPoemThatHoldsItWins", "lily\r\n#\r\nno rose\r\n#\r\nrose\r\n", "rose", 9},
        // A partial match that breaks loses no match that began inside it.
        FreshCase{"AabInsideAaab", "aaab\r\n", "aab", 0},
        FreshCase{"LoveInsideSpillover", "no\r\n#\r\nspillover\r\n", "love", 7},
        FreshCase{"OverlappingStartsAcrossALineEnd", "no\r\n#\r\nsea\r\nsea\r\nand", "sea*and", 7},
        FreshCase{"PartialMatchBrokenByTheSeparator", "ab#\r\nab", "abab", -1},
        // A byte of the string without bit 0x20 matches the same byte of the file.
        FreshCase{"AtSignMatchesItself", "no\r\n#\r\n@T Title\r\n", "@t", 7},
        FreshCase{"AtSignAloneMatchesItself", "no\r\n#\r\na@b\r\n", "@", 7},
        FreshCase{"AtSignDoesNotMatchBackquote", "a`b\r\n", "a@b", -1},
        FreshCase{"BracketMatchesItself", "a[b]\r\n", "[b]", 0},
        FreshCase{"BracketDoesNotMatchBrace", "a{b}\r\n", "[b", -1},
        FreshCase{"UserNameFound", "user name\r\n#\r\nuser_name\r\n", "user_name", 14},
        FreshCase{"BackslashCaretFound", "no\r\n#\r\na\\b^c\r\n", "\\b^", 7},
        FreshCase{"CapitalInTheStringMatchesOnlyItself", "a\r\n#\r\nA\r\n", "A", 6},
        FreshCase{"BraceMatchesBracket", "a[b]\r\n", "{b}", 0},
        FreshCase{"StarMatchesTheLineEnd", "no\r\n#\r\nthe sea\r\nand sky\r\n", "sea*", 7},
        FreshCase{"StarRunsOnAcrossTheLineEnd", "the sea\r\nand sky\r\n", "sea*and", 0},
        FreshCase{"TrailingBlankDoesNotMatchTheLineEnd", "the sea\r\nand sky\r\n", "sea ", -1},
        FreshCase{"BlankMatchesBlank", "the sea is\r\n", "sea ", 0},
        FreshCase{"BlankMatchesNul", std::string("a\0b\r\n", 5), "a b", 0},
        FreshCase{"ParenthesisMatchesTab", "a\tb\r\n", "a)b", 0},
        FreshCase{"CharacterAfterSeparatorIsSkipped", "one#xb rest", "xb", -1},
        FreshCase{"MatchAfterTheSkippedCharacter", "one#xb rest", "b rest", 5},
        FreshCase{"StringEndingInSeparatorGivesThePoemAfterIt", "x sea.\r\n#\r\ny\r\n", "sea.*#",
                  11},
        FreshCase{"Byte255IsAnOrdinaryCharacter", "\xFF\r\n\xFF#\r\nrose", "rose", 7},
        FreshCase{"Byte223IsAnOrdinaryCharacter", "a\xDF b#\r\nrose", "rose", 7},
        FreshCase{"Byte223FoldsTo255", "x#\r\na\xDF", "\xFF", 4},
        FreshCase{"Byte255MatchesItself", "x#\r\na\xFF", "\xFF", 4},
        FreshCase{"UpperHalfCapitalFoldsToItsSmallForm", "caf\xC9\r\n", "caf\xE9", 0},
        FreshCase{"CtrlZEndsTheText", "a\x1A rose\r\n", "rose", -1},
        // The separator test looks at the byte as it stands, not folded: 0x03, which folds to
        // "#", matches a "#" of the string but ends no poem.
        FreshCase{"Byte03MatchesTheSeparatorCharacter", "no\r\n#\r\nx\x03y\r\n", "#y", 7},
        FreshCase{"Byte03EndsNoPoem", "one\x03two\r\n#\r\nthree", "two", 0},
        FreshCase{"EmptyStringMatchesNothing", "rose\r\n", "", -1},
        FreshCase{"Utf8CapitalInitial", "no\r\n#\r\nL'\xC3\x89t\xC3\xA9\r\n", kEte, 7},
        FreshCase{"Utf8SmallLetters", "no\r\n#\r\nun \xC3\xA9t\xC3\xA9\r\n", kEte, 7},
        FreshCase{"Utf8AllCapitals", "\xC3\x89T\xC3\x89\r\n", kEte, 0},
        FreshCase{"Utf8OtherAccentDoesNotMatch", "\xC3\x88t\xC3\xA8\r\n", kEte, -1},
        FreshCase{"Utf8UnaccentedDoesNotMatch", "ete\r\n", kEte, -1},
        // The lead byte C3 matches only itself, not E3, the byte it would fold from.
        FreshCase{"Utf8LeadByteDoesNotFold", "\xE3\xA9t\xE3\xA9\r\n", kEte, -1}));

// ---- The previous-poem rule, in continued searches ---------------------------------------------

struct StepCase {
    const char* name;
    std::vector<std::string> poems;
    std::string search;
    std::vector<int> shown; // the poem each scan finds: a fresh one, then continued ones; -1 none
};

class SearchSteps : public SearchScan, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SearchSteps, EachContinuedScanFindsALaterPoem) {
    const StepCase& c = GetParam();
    const std::vector<std::int32_t> starts = WriteCollection(c.poems);
    std::vector<int> shown;
    std::int32_t position = Fresh(c.search);
    for (;;) {
        auto at = std::find(starts.begin(), starts.end(), position);
        shown.push_back(at == starts.end() ? -1 : static_cast<int>(at - starts.begin()));
        if (position < 0 || shown.size() > c.poems.size())
            break;
        position = Continued();
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchSteps,
    ::testing::Values(StepCase{"FurtherMatchesInTheSamePoemArePassedOver",
                               {"rose rose\r\nrose\r\n", "lily\r\n", "a rose\r\n",
                                "rose, rose\r\n"},
                               "rose",
                               {0, 2, 3, -1}},
                      StepCase{"MatchAcrossALineEnd",
                               {"the sea\r\nand sky\r\n", "sea and\r\n", "a sea\r\nand\r\n"},
                               "sea*and",
                               {0, 2, -1}},
                      StepCase{"MatchCompletingOnTheSeparator",
                               {"a.\r\n", "b\r\n", "c.\r\n", "d\r\n"},
                               ".*#",
                               {1, 3, -1}},
                      // The match is the last character before the separator: the poem after it is
                      // the next one to look at, not one to pass over.
                      StepCase{"OneCharacterRightBeforeTheSeparator",
                               {"ab", "b\r\n", "c\r\n", "b"},
                               "b",
                               {0, 1, 3, -1}},
                      StepCase{"OnlyTheFirstPoem", {"again\r\n", "lily\r\n"}, "again", {0, -1}}));

// ---- Letters of every script, in UTF-8 and in Windows-1252 -------------------------------------

// The string as the dialog stores it (lowered), against poems that hold it in either case and
// either encoding; the poems found by a fresh search and then "Next match" to the end.
INSTANTIATE_TEST_SUITE_P(
    Scripts, SearchSteps,
    ::testing::Values(
        StepCase{"Latin1",
                 {"\xC3\x89t\xC3\xA9\r\n", "ete\r\n", "un \xC3\xA9t\xC3\xA9\r\n",
                  "\xC3\x89T\xC3\x89\r\n"},
                 "\xC3\xA9t\xC3\xA9", // été
                 {0, 2, 3, -1}},
        StepCase{"LatinExtended",
                 {"\xC5\x98"
                  "eka\r\n",
                  "reka\r\n",
                  "\xC5\x98"
                  "EKA\r\n",
                  "\xC5\x99"
                  "eka"},
                 "\xC5\x99"
                 "eka", // řeka, typed Řeka
                 {0, 2, 3, -1}},
        StepCase{"GreekWithFinalSigma",
                 {"\xE1\xBD\x8D\xCE\x9C\xCE\x97\xCE\xA1\xCE\x9F\xCE\xA3\r\n",  // ὍΜΗΡΟΣ
                  "\xCE\x9F\xCE\xBC\xCE\xB7\xCF\x81\xCE\xBF\xCF\x82\r\n",      // Ομηρος
                  "\xE1\xBD\x85\xCE\xBC\xCE\xB7\xCF\x81\xCE\xBF\xCF\x82\r\n"}, // ὅμηρος
                 "\xE1\xBD\x85\xCE\xBC\xCE\xB7\xCF\x81\xCE\xBF\xCF\x82",       // typed small
                 {0, 2, -1}},
        StepCase{"Cyrillic",
                 {"\xD0\xA0\xD0\xB8\xD0\xBC\r\n", "P\xD0\xB8\xD0\xBC\r\n", // Рим, Pим (Latin P)
                  "\xD0\xA0\xD0\x98\xD0\x9C\r\n", "\xD1\x80\xD0\xB8\xD0\xBC\r\n"}, // РИМ, рим
                 "\xD1\x80\xD0\xB8\xD0\xBC",                                       // рим
                 {0, 2, 3, -1}},
        StepCase{"Windows1252Poems",
                 {"caf\xE9\r\n", "cafe\r\n", "CAF\xC9\r\n", "caf\xC3\xA9 cr\xE8me\r\n"},
                 "caf\xC3\xA9", // café typed in the dialog, which gives UTF-8
                 {0, 2, 3, -1}},
        StepCase{"MixedCollection",
                 {"cr\xE8me br\xFBl\xE9"
                  "e\r\n",
                  "\xD0\xA0\xD0\xB8\xD0\xBC\r\n", "CR\xC3\x88ME\r\n", "cr\xC3\xA8me\r\n"},
                 "cr\xC3\xA8me", // crème
                 {0, 2, 3, -1}},
        // Only letters that Unicode pairs fold together: "×" and "÷", "ß" and "ÿ" are no pairs,
        // though their bytes differ by 0x20.
        StepCase{"NoFoldBetweenOtherCharacters",
                 {"\xC3\x97\r\n", "\xC3\x9F\r\n", "\xC3\xB7\r\n"},
                 "\xC3\xB7",
                 {2, -1}}));

// ---- The state a scan leaves
// ---------------------------------------------------------------------

// last_find lies just after the first character of the match; a scan to the end sets it to -1.
TEST_F(SearchScan, AScanLeavesTheMatchPositionAndClosesTheFile) {
    WriteFile("versola.dat", std::string(CollectionExampleTest::kFirstPoem) + "#\r\n" +
                                 CollectionExampleTest::kSecondPoem);
    const int descriptors = OpenDescriptorCount();
    EXPECT_EQ(Fresh("rain"), 0);
    EXPECT_EQ(engine.last_find, 4); // after the R of "@T Rain"
    EXPECT_EQ(engine.last_poem_start, 0);
    EXPECT_EQ(Continued(), -1);
    EXPECT_EQ(engine.last_find, -1);
    EXPECT_EQ(Fresh("snow"), 75);
    EXPECT_EQ(engine.last_find, 79); // after the S of "@T Snow"
    EXPECT_EQ(engine.last_poem_start, 75);
    EXPECT_EQ(Continued(), -1);
    EXPECT_EQ(engine.last_find, -1);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    EXPECT_TRUE(boxes.empty());
}

// After a scan that found nothing (the search then sets last_poem_start to 0), a continued scan
// starts at the top but passes over the first poem.
TEST_F(SearchScan, AfterTheEndAContinuedScanStartsAtTheTopPastTheFirstPoem) {
    const std::vector<std::int32_t> starts = WriteCollection({"rose\r\n", "lily\r\n", "rose\r\n"});
    EXPECT_EQ(Fresh("rose"), starts[0]);
    EXPECT_EQ(Continued(), starts[2]);
    EXPECT_EQ(Continued(), -1);
    engine.last_poem_start = 0;
    EXPECT_EQ(Continued(), starts[2]);
}

TEST_F(SearchScan, AStartAtOrBeyondTheEndFindsNothing) {
    WriteFile("versola.dat", "rose\r\n");
    std::snprintf(engine.search_string, sizeof engine.search_string, "rose");
    // last_find at the end of the file or beyond it, up to the largest position.
    for (std::int32_t end : {6, 7, 5000, INT32_MAX - 1, INT32_MAX}) {
        SCOPED_TRACE(end);
        engine.last_find = end;
        engine.last_poem_start = 3;
        EXPECT_EQ(Continued(), -1);
        EXPECT_EQ(engine.last_find, -1);
    }
    EXPECT_TRUE(boxes.empty());
}

// The data file cannot be opened: the scan says so and gives 0, a position the search then loads.
TEST_F(SearchScan, AMissingDataFileIsReportedAndGivesZero) {
    std::snprintf(engine.search_string, sizeof engine.search_string, "rose");
    engine.last_find = 42;
    engine.last_poem_start = 75;
    EXPECT_EQ(Fresh("rose"), 0);
    EXPECT_EQ(engine.last_find, 42);
    EXPECT_EQ(engine.last_poem_start, 0);
    std::filesystem::create_directory("versola.dat");
    engine.last_poem_start = 75;
    EXPECT_EQ(Continued(), 0);
    EXPECT_EQ(engine.last_find, 42);
    EXPECT_EQ(engine.last_poem_start, 75);
    EXPECT_EQ(boxes,
              std::vector<ShownBox>(2, ErrorBox("Poetry data file versola.dat not found\n")));
}

} // namespace
