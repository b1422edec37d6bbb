// Input larger than the fixed buffers of the layout: long lines, long titles, too many pages
// and a buffer without its NUL are cut or stopped, never written or read past.
#include "display/page_drawing.h"
#include "display_fixture.h"

namespace {

struct BoundaryCase {
    const char* name;
    std::string text;
    int next; // the byte that follows the text in its source
    int expected;
};

// Names the case in test output.
void PrintTo(const BoundaryCase& c, std::ostream* os) {
    *os << c.name;
}

const BoundaryCase boundary_cases[] = {
    {"AsciiFollowedByAscii", "abc", 'd', 3},
    {"FollowedByTheEnd", "ab\xC3", 0, 3},
    {"TwoByteCharacterSplit", "ab\xC3", 0xA9, 2},
    {"ThreeByteCharacterSplitAfterOne", "ab\xE2", 0x82, 2},
    {"ThreeByteCharacterSplitAfterTwo", "a\xE2\x82", 0xAC, 1},
    {"FourByteCharacterSplitAfterThree", "x\xF0\x9F\x8C", 0xB9, 1},
    {"WholeCharacterThenStrayByte", "a\xC3\xA9", 0xA9, 3},
    {"WholeCharacterThenAscii", "a\xC3\xA9", 'b', 3},
    {"Windows1252Text", "caf\xE9", 'x', 4},
};

class DisplayCharacterBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(DisplayCharacterBoundary, CutsBeforeAPartialCharacter) {
    const BoundaryCase& c = GetParam();
    EXPECT_EQ(CharacterBoundary(c.text.c_str(), static_cast<int>(c.text.size()), c.next),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Utf8, DisplayCharacterBoundary, ::testing::ValuesIn(boundary_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LongLineCase {
    const char* name;
    std::string poem;
    std::string kept; // what `line` holds of the first line
};

// Names the case in test output.
void PrintTo(const LongLineCase& c, std::ostream* os) {
    *os << c.name;
}

const LongLineCase long_line_cases[] = {
    {"FitsExactly", std::string(119, 'a') + "\r\n", std::string(119, 'a')},
    {"OneTooMany", std::string(120, 'a') + "\r\n", std::string(119, 'a')},
    {"FarTooLong", std::string(500, 'a') + "\r\n", std::string(119, 'a')},
    {"CutWithoutLineEnd", std::string(300, 'a'), std::string(119, 'a')},
    {"CharacterAcrossTheCut", std::string(118, 'a') + "\xC3\xA9zz\r\n", std::string(118, 'a')},
    {"CharacterBeforeTheCut", std::string(117, 'a') + "\xC3\xA9zz\r\n",
     std::string(117, 'a') + "\xC3\xA9"},
    {"EuroAcrossTheCut", std::string(117, 'a') + "\xE2\x82\xAC\r\n", std::string(117, 'a')},
};

class DisplayLongLine : public DisplayTest, public ::testing::WithParamInterface<LongLineCase> {};

// The line is cut where it must be, and its rest is skipped up to its line end.
TEST_P(DisplayLongLine, IsCutAndItsRestSkipped) {
    const LongLineCase& c = GetParam();
    LoadText(c.poem + "b\r\n");
    int i = 0;
    int ch = 0;
    int j = CopyLine(&i, &ch);
    EXPECT_EQ(std::string(line), c.kept);
    EXPECT_EQ(j, static_cast<int>(c.kept.size()));
    int j2 = CopyLine(&i, &ch);
    bool line_end = c.poem.ends_with("\r\n");
    EXPECT_EQ(std::string(line, j2), line_end ? "b" : "");
}

// On the page the rest of a long line neither shows as a line of its own nor widens the block.
TEST_P(DisplayLongLine, TakesOneLineAsWideAsWhatIsKept) {
    const LongLineCase& c = GetParam();
    bool line_end = c.poem.ends_with("\r\n");
    FitPage(c.poem + (line_end ? "b\r\n" : ""), 0);
    EXPECT_EQ(poem_height, (line_end ? 2 : 1) * char_height);
    EXPECT_EQ(poem_width, std::max(TextWidth(NormalFont, c.kept), TextWidth(NormalFont, "b")));
}

INSTANTIATE_TEST_SUITE_P(Cut, DisplayLongLine, ::testing::ValuesIn(long_line_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
    const char* name;
    std::string text;
    std::string kept;
};

// Names the case in test output.
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

const TitleCase title_cases[] = {
    {"Short", "Rain", "Rain"},
    {"Exactly110", std::string(110, 'x'), std::string(110, 'x')},
    {"Longer", std::string(116, 'x'), std::string(110, 'x')},
    {"CutLineKeepsTitleLimit", std::string(300, 'x'), std::string(110, 'x')},
    {"CharacterAcrossTheCut", std::string(109, 'x') + "\xE2\x82\xAC" + "y", std::string(109, 'x')},
};

class DisplayLongTitle : public DisplayTest, public ::testing::WithParamInterface<TitleCase> {};

// The title keeps at most 110 bytes of whole characters, then the suffix, and the next page
// shows exactly that.
TEST_P(DisplayLongTitle, IsCutBeforeItsSuffix) {
    const TitleCase& c = GetParam();
    FitPage("@T " + c.text + "\r\none\r\n@P\r\ntwo\r\n", 1);
    const std::string expected = c.kept + " (cont'd)";
    EXPECT_EQ(std::string(title), expected);
    EXPECT_EQ(poem_width, std::max(TextWidth(BoldFont, expected), TextWidth(NormalFont, "two")));
    EXPECT_EQ(poem_height, 3 * char_height);
}

INSTANTIATE_TEST_SUITE_P(Cut, DisplayLongTitle, ::testing::ValuesIn(title_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Twenty-five page breaks: the first nineteen make pages, the twentieth page runs to the end
// of the poem, passing over the breaks left, and then the poem is done.
using DisplayPageTable = DisplayTest;

TEST_F(DisplayPageTable, TwentiethPageRunsToTheEnd) {
    std::string poem;
    for (int k = 0; k < 26; ++k) {
        poem += "p" + std::to_string(k) + "\r\n";
        if (k < 25)
            poem += "@P\r\n";
    }
    FitPage(poem, kMaxPages - 1);
    EXPECT_EQ(paging, 0);
    EXPECT_EQ(current_page, kMaxPages - 1);
    EXPECT_EQ(poem_height, (26 - 19) * char_height);
    std::string first_line = std::string(poem_buffer + pages[kMaxPages - 1], 5);
    EXPECT_EQ(first_line, "p19\r\n");
}

struct BufferEndCase {
    const char* name;
    std::string poem; // placed at the start of the buffer; a longer one fills all of it
    int lines;
    std::string widest;
};

// Names the case in test output.
void PrintTo(const BufferEndCase& c, std::ostream* os) {
    *os << c.name;
}

std::string FullBuffer(const std::string& fill, const std::string& tail) {
    std::string text(sizeof poem_buffer - tail.size(), fill[0]);
    for (size_t k = 0; k + fill.size() <= text.size(); k += fill.size())
        text.replace(k, fill.size(), fill);
    return text + tail;
}

const BufferEndCase buffer_end_cases[] = {
    // No NUL anywhere: the scan ends with the buffer.
    {"OneLongLineWithoutNul", FullBuffer("a", ""), 1, std::string(119, 'a')},
    {"LinesWithoutNul", FullBuffer("ab\r\n", ""), 750, "ab"},
    {"CrAsLastByte", FullBuffer("ab\r\n", "zz\r"), 750, "ab"},
    // A CR that no LF follows still ends its line, and never steps over the NUL.
    {"CrBeforeNul", std::string("ab\r\0stale\r\n", 11), 1, "ab"},
    {"CrInsideLine", "ab\rcd\r\n", 2, "ab"},
    // A byte of value 255 is a character like any other.
    {"Byte255", "\xFF\xFF\r\nab\r\n", 2, "\xFF\xFF"},
};

class DisplayBufferEnd : public DisplayTest, public ::testing::WithParamInterface<BufferEndCase> {};

TEST_P(DisplayBufferEnd, ScanStopsInsideTheBuffer) {
    const BufferEndCase& c = GetParam();
    FitPage(c.poem, 0);
    EXPECT_EQ(paging, 0);
    EXPECT_EQ(poem_height, c.lines * char_height);
    EXPECT_GE(poem_width, TextWidth(NormalFont, c.widest));
}

INSTANTIATE_TEST_SUITE_P(Buffer, DisplayBufferEnd, ::testing::ValuesIn(buffer_end_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
