// Input larger than the fixed buffers of the layout: long lines are turned over, long titles
// shortened, every page break makes a page, and a buffer without its NUL ends where it ends;
// none is written or read past.
#include "app/poetry.h"
#include "display/page_drawing.h"
#include "display_fixture.h"

#include <vector>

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
    std::vector<std::string> rows; // what `line` holds, row by row, of the first line
};

// Names the case in test output.
void PrintTo(const LongLineCase& c, std::ostream* os) {
    *os << c.name;
}

// Words of four letters and a blank, as many as make `bytes` bytes.
std::string Words(int bytes) {
    std::string text;
    while (static_cast<int>(text.size()) < bytes)
        text += "word ";
    text.resize(bytes);
    return text;
}

const LongLineCase long_line_cases[] = {
    {"FitsExactly", std::string(119, 'a') + "\r\n", {std::string(119, 'a')}},
    {"OneTooMany", std::string(120, 'a') + "\r\n", {std::string(119, 'a'), "a"}},
    {"FarTooLong",
     std::string(500, 'a') + "\r\n",
     {std::string(119, 'a'), std::string(119, 'a'), std::string(119, 'a'), std::string(119, 'a'),
      std::string(24, 'a')}},
    {"WithoutLineEnd",
     std::string(300, 'a'),
     {std::string(119, 'a'), std::string(119, 'a'), std::string(62, 'a')}},
    {"CharacterAcrossTheCut",
     std::string(118, 'a') + "\xC3\xA9zz\r\n",
     {std::string(118, 'a'), "\xC3\xA9zz"}},
    {"CharacterBeforeTheCut",
     std::string(117, 'a') + "\xC3\xA9zz\r\n",
     {std::string(117, 'a') + "\xC3\xA9", "zz"}},
    {"EuroAcrossTheCut",
     std::string(117, 'a') + "\xE2\x82\xAC\r\n",
     {std::string(117, 'a'), "\xE2\x82\xAC"}},
    // Words are kept whole: the break comes after the last word that fits, its blank dropped.
    {"WordsAcrossTheCut",
     "ab " + Words(130) + "\r\n",
     {"ab " + Words(114), Words(130).substr(115)}},
    {"BlankAtTheCut", Words(119) + "  end\r\n", {Words(119), "end"}},
};

class DisplayLongLine : public DisplayTest, public ::testing::WithParamInterface<LongLineCase> {};

// The line is turned over onto rows of at most 119 bytes, and the next line follows them.
TEST_P(DisplayLongLine, IsTurnedOverWithNothingLost) {
    const LongLineCase& c = GetParam();
    bool line_end = c.poem.ends_with("\r\n");
    LoadText(c.poem + (line_end ? "b\r\n" : ""));
    HDC hdc = GetDC(hWnd);
    PageLayout layout = Layout(hdc);
    Row row{};
    int i = 0;
    for (size_t k = 0; k < c.rows.size(); ++k) {
        layout.ReadRow(i, &row);
        EXPECT_EQ(std::string(layout.line), c.rows[k]) << "row " << k;
        EXPECT_EQ(row.turnover, k > 0) << "row " << k;
        i = row.next;
    }
    layout.ReadRow(i, &row);
    ReleaseDC(hWnd, hdc);
    EXPECT_EQ(std::string(layout.line), line_end ? "b" : "");
}

// On the page every row takes its line of height, and the block is as wide as the widest row,
// the rows that turn the line over counted with their indent.
TEST_P(DisplayLongLine, TakesALineForEachRow) {
    const LongLineCase& c = GetParam();
    bool line_end = c.poem.ends_with("\r\n");
    FitPage(c.poem + (line_end ? "b\r\n" : ""), 0);
    EXPECT_EQ(Fit().poem_height,
              static_cast<int>(c.rows.size() + (line_end ? 1 : 0)) * Shown().char_height);
    int widest = TextWidth(WindowFonts().NormalFont, c.rows[0]);
    for (size_t k = 1; k < c.rows.size(); ++k)
        widest =
            std::max(widest, TextWidth(WindowFonts().NormalFont, c.rows[k]) + TurnoverIndent());
    EXPECT_EQ(Fit().poem_width,
              std::max(widest, line_end ? TextWidth(WindowFonts().NormalFont, "b") : 0));
}

INSTANTIATE_TEST_SUITE_P(Turnover, DisplayLongLine, ::testing::ValuesIn(long_line_cases),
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

// A title longer than the 110 bytes `title` keeps is shortened after its last whole word that
// leaves room for the ellipsis, inside a word only when it has no blank so early.
const TitleCase title_cases[] = {
    {"Short", "Rain", "Rain"},
    {"Exactly110", std::string(110, 'x'), std::string(110, 'x')},
    {"Longer", std::string(116, 'x'), std::string(107, 'x') + "..."},
    {"LongerThanALine", std::string(300, 'x'), std::string(107, 'x') + "..."},
    {"CharacterAcrossTheCut", std::string(105, 'x') + "\xE2\x82\xAC" + "yyyy",
     std::string(105, 'x') + "..."},
    {"Words", Words(125), Words(104) + "..."},
    {"WordsOf110", Words(110), Words(110)},
};

class DisplayLongTitle : public DisplayTest, public ::testing::WithParamInterface<TitleCase> {};

// The continued title is what `title` keeps, then the suffix, and the next page shows exactly
// that.
TEST_P(DisplayLongTitle, IsShortenedBeforeItsSuffix) {
    const TitleCase& c = GetParam();
    FitPage("@T " + c.text + "\r\none\r\n@P\r\ntwo\r\n", 1);
    const std::string expected = c.kept + " (cont'd)";
    EXPECT_EQ(std::string(Shown().title), expected);
    EXPECT_EQ(Fit().poem_width, std::max(TextWidth(WindowFonts().BoldFont, expected),
                                         TextWidth(WindowFonts().NormalFont, "two")));
    EXPECT_EQ(Fit().poem_height, 3 * Shown().char_height);
}

INSTANTIATE_TEST_SUITE_P(Cut, DisplayLongTitle, ::testing::ValuesIn(title_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Twenty-five page breaks make twenty-six pages, as many as a poem of these lines can have.
using DisplayPageTable = DisplayTest;

// The one line of page k: "p<k>" and its line end.
std::string PageLine(int k) {
    std::string line = "p";
    line += std::to_string(k);
    line += "\r\n";
    return line;
}

TEST_F(DisplayPageTable, EveryPageBreakMakesAPage) {
    std::string poem;
    for (int k = 0; k < 26; ++k) {
        poem += PageLine(k);
        if (k < 25)
            poem += "@P\r\n";
    }
    FitPage(poem, 25);
    EXPECT_EQ(Table().paging, 0);
    EXPECT_EQ(Fit().poem_height, Shown().char_height);
    for (int k : {19, 20, 25})
        EXPECT_EQ(std::string(collection.poem_buffer + Table().pages[k], 5), PageLine(k));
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
    std::string text(sizeof collection.poem_buffer - tail.size(), fill[0]);
    for (size_t k = 0; k + fill.size() <= text.size(); k += fill.size())
        text.replace(k, fill.size(), fill);
    return text + tail;
}

const BufferEndCase buffer_end_cases[] = {
    // No NUL anywhere: the scan ends with the buffer.
    {"OneLongLineWithoutNul", FullBuffer("a", ""), 26, std::string(119, 'a')},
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
    EXPECT_EQ(Table().paging, 0);
    EXPECT_EQ(Fit().poem_height, c.lines * Shown().char_height);
    EXPECT_GE(Fit().poem_width, TextWidth(WindowFonts().NormalFont, c.widest));
}

INSTANTIATE_TEST_SUITE_P(Buffer, DisplayBufferEnd, ::testing::ValuesIn(buffer_end_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
