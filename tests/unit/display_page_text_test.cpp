// The page's text as screen readers get it: what the page shows, line by line, without markup,
// the continuation marks in words, a line turned over to fit the screen read as one line.
#include "app/poetry.h"
#include "display/page_drawing.h"
#include "display_fixture.h"
#include "page_engine_fixture.h"

#include <vector>

namespace {

struct PageTextCase {
    const char* name;
    std::string poem;
    int page;
    const char* text;
};

void PrintTo(const PageTextCase& c, std::ostream* os) {
    *os << c.name;
}

const PageTextCase page_text_cases[] = {
    {"TitleAuthorAndLines",
     "@T Rain\r\n@A Anonymous\r\nSoft rain on the roof,\r\n\r\nsoft rain on the sea.\r\n", 0,
     "Rain\nAnonymous\nSoft rain on the roof,\n\nsoft rain on the sea.\n"},
    {"CommentsAreLeftOut", "@ a note\r\nOne\r\n@C another\r\nTwo\r\n", 0, "One\nTwo\n"},
    {"APageThatGoesOnEndsWithTheMarkInWords", "@T Snow\r\nWhite fields,\r\n@P\r\nwhite sky.\r\n", 0,
     "Snow\nWhite fields,\n(continued)\n"},
    {"ALaterPageBeginsWithTheTitleContinued", "@T Snow\r\nWhite fields,\r\n@P\r\nwhite sky.\r\n", 1,
     "Snow (continued)\nwhite sky.\n"},
    {"ALastLineWithoutALineEnd", "One\r\nTwo", 0, "One\nTwo\n"},
    {"WindowsAndUtf8BytesAsTheyStand", "Caf\xE9\r\n\xC3\xA9t\xC3\xA9\r\n", 0,
     "Caf\xE9\n\xC3\xA9t\xC3\xA9\n"},
};

class DisplayPageText : public DisplayTest, public ::testing::WithParamInterface<PageTextCase> {};

TEST_P(DisplayPageText, IsWhatThePageShowsAndReachesTheWindow) {
    const PageTextCase& c = GetParam();
    FitPage(c.poem, c.page);
    EXPECT_STREQ(Shown().page_text, c.text);
    char given[kPageTextSize];
    GetWindowAccessibleText(hWnd, given, sizeof given);
    EXPECT_STREQ(given, c.text);
}

INSTANTIATE_TEST_SUITE_P(Pages, DisplayPageText, ::testing::ValuesIn(page_text_cases),
                         [](const ::testing::TestParamInfo<PageTextCase>& info) {
                             return std::string(info.param.name);
                         });

// The same texts, as the page engine lays them out on its own, with no window.
class PageEngineText : public PageEngineTest, public ::testing::WithParamInterface<PageTextCase> {};

TEST_P(PageEngineText, IsWhatThePageShows) {
    const PageTextCase& c = GetParam();
    const std::unique_ptr<Page> page = LayOut(c.poem, c.page);
    EXPECT_STREQ(page->page_text, c.text);
    EXPECT_EQ(page->page_text_length, static_cast<int>(std::strlen(c.text)));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageEngineText, ::testing::ValuesIn(page_text_cases),
                         [](const ::testing::TestParamInfo<PageTextCase>& info) {
                             return std::string(info.param.name);
                         });

// On a narrow screen a long line is turned over onto several rows; it reads as the one line it
// is, and so does a word broken because it alone is too wide.
TEST_F(DisplayTest, ALineTurnedOverReadsAsOneLine) {
    win16::testing::SetWorkAreas({RECT{0, 0, 400, 2000}});
    const std::vector<std::string> lines = {
        "The woods are lovely, dark and deep, but I have promises to keep, and miles to go",
        "Supercalifragilisticexpialidocious-and-then-some-more-of-it-and-more-again-and-again",
    };
    for (const std::string& text : lines) {
        FitPage("@T Woods\r\n" + text + "\r\n", 0);
        HDC hdc = GetDC(hWnd);
        PageLayout layout = Layout(hdc);
        Row row{};
        layout.ReadRow(static_cast<int>(std::strlen("@T Woods\r\n")), &row);
        ReleaseDC(hWnd, hdc);
        ASSERT_LT(row.next, layout.LineEnd(row.start)) << "the line was not turned over: " << text;
        EXPECT_EQ(std::string(Shown().page_text), "Woods\n" + text + "\n");
    }
}

// A page as long as the poem buffer holds, with its marks, fits the text whole.
TEST_F(DisplayTest, TheLongestPageFitsThePageText) {
    std::string poem = "@T " + std::string(100, 't') + "\r\n";
    while (poem.size() + 12 < sizeof collection.poem_buffer - 1)
        poem += "a b c d e\r\n";
    FitPage(poem, 0);
    EXPECT_EQ(Table().paging, 0);
    std::string expected = std::string(100, 't') + "\n";
    for (std::size_t lines = (poem.size() - 105) / 11; lines > 0; --lines)
        expected += "a b c d e\n";
    EXPECT_EQ(std::string(Shown().page_text), expected);
}

} // namespace
