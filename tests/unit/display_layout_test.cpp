// The text block of a page: how much height each kind of line takes and how wide the block is.
#include "display_fixture.h"
#include "page_engine_fixture.h"

#include <algorithm>
#include <vector>

namespace {

enum class Face { Normal, Bold, Italic };

struct Text {
    Face face;
    std::string text;
};

struct PageCase {
    const char* name;
    std::string poem;
    int page;
    int lines;               // height of the text block, in lines
    std::vector<Text> texts; // what is measured: the block is as wide as the widest
};

// Names the case in test output.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

const PageCase page_cases[] = {
    {"TextLines", "one\r\ntwo\r\n", 0, 2, {{Face::Normal, "one"}, {Face::Normal, "two"}}},
    {"EmptyLineIsOneBlank", "\r\n", 0, 1, {{Face::Normal, " "}}},
    {"EmptyLineBetweenLines", "a\r\n\r\nb\r\n", 0, 3, {{Face::Normal, "a"}, {Face::Normal, "b"}}},
    {"BlanksAreMeasured", "  a  \r\n", 0, 1, {{Face::Normal, "  a  "}}},
    {"CommentTakesNothing",
     "a\r\n@ a comment much wider than any line of the poem\r\nb\r\n",
     0,
     2,
     {{Face::Normal, "a"}, {Face::Normal, "b"}}},
    {"AtSignAloneIsComment", "@\r\na\r\n", 0, 1, {{Face::Normal, "a"}}},
    {"LowerCaseCodesAreComments", "@t x\r\n@a y\r\n@p\r\na\r\n", 0, 1, {{Face::Normal, "a"}}},
    {"TitleInBoldWithoutCode",
     "@T Rain\r\nsoft\r\n",
     0,
     2,
     {{Face::Bold, "Rain"}, {Face::Normal, "soft"}}},
    {"AuthorInBoldItalic",
     "@A Anonymous\r\nsoft\r\n",
     0,
     2,
     {{Face::Italic, "Anonymous"}, {Face::Normal, "soft"}}},
    {"ShortTitleHasEmptyText", "@T\r\nab\r\n", 0, 2, {{Face::Normal, "ab"}}},
    {"PageBreakAddsBlankAndMark",
     "one\r\ntwo\r\n@P\r\nthree\r\n",
     0,
     4,
     {{Face::Normal, "one"}, {Face::Normal, "two"}, {Face::Normal, "(cont'd)"}}},
    {"PageAfterBreakWithoutTitle", "one\r\n@P\r\nthree\r\n", 1, 1, {{Face::Normal, "three"}}},
    {"ContinuedTitleAndBlank",
     "@T Rain\r\none\r\n@P\r\nthree\r\n",
     1,
     3,
     {{Face::Bold, "Rain (cont'd)"}, {Face::Normal, "three"}}},
    {"ShortTitleContinuesAsSuffix",
     "@T\r\none\r\n@P\r\nthree\r\n",
     1,
     3,
     {{Face::Bold, " (cont'd)"}, {Face::Normal, "three"}}},
    {"TwoBreaksInARow",
     "@T Rain\r\none\r\n@P\r\n@P\r\nfour\r\n",
     1,
     4,
     {{Face::Bold, "Rain (cont'd)"}, {Face::Normal, "(cont'd)"}}},
    {"BreakAsLastLine", "@T Rain\r\none\r\n@P\r\n", 1, 2, {{Face::Bold, "Rain (cont'd)"}}},
    {"BreakWithoutLineEnd", "one\r\n@P", 1, 0, {}},
    {"LastLineWithoutLineEnd", "one\r\ntwo", 0, 2, {{Face::Normal, "one"}, {Face::Normal, "two"}}},
    {"CommentWithoutLineEnd", "one\r\n@ note", 0, 1, {{Face::Normal, "one"}}},
    {"OnlyACommentWithoutLineEnd", "@ note", 0, 0, {}},
    {"EmptyPoem", "", 0, 0, {}},
};

// The table is laid out by the page engine alone, without a window.
class DisplayLayout : public PageEngineTest, public ::testing::WithParamInterface<PageCase> {
  protected:
    HFONT FontOf(Face face) const {
        switch (face) {
        case Face::Bold:
            return fonts.BoldFont;
        case Face::Italic:
            return fonts.ItalicFont;
        case Face::Normal:
            break;
        }
        return fonts.NormalFont;
    }
};

TEST_P(DisplayLayout, MeasuresTheTextBlock) {
    const PageCase& c = GetParam();
    const std::unique_ptr<Page> page = LayOut(c.poem, c.page);
    ASSERT_GT(page->char_height, 0);
    EXPECT_EQ(page->char_height, FontHeight(fonts.NormalFont));
    EXPECT_EQ(page->height, c.lines * page->char_height);
    int widest = 0;
    for (const Text& t : c.texts)
        widest = std::max(widest, TextWidth(FontOf(t.face), t.text));
    EXPECT_EQ(page->width, widest);
}

INSTANTIATE_TEST_SUITE_P(Lines, DisplayLayout, ::testing::ValuesIn(page_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The normal and bold fonts differ in width, so the width column above tells them apart.
TEST_F(DisplayTest, KindsOfLineAreMeasuredInDifferentFonts) {
    EXPECT_NE(TextWidth(WindowFonts().NormalFont, "Anonymous"),
              TextWidth(WindowFonts().BoldFont, "Anonymous"));
}

// The page is the text block plus 60 pixels each way, and so is the client area.
TEST_F(DisplayTest, PageIsTextBlockPlusMargin) {
    FitPage("@T Rain\r\nSoft rain on the roof,\r\n\r\nsoft rain on the sea.\r\n", 0);
    RECT client = ClientArea();
    EXPECT_EQ(client.right, Fit().poem_width + 60);
    EXPECT_EQ(client.bottom, Fit().poem_height + 60);
    EXPECT_EQ(Fit().poem_height, 4 * Shown().char_height);
}

// The window's outer size adds the frame and caption to the page; its top-left stays put.
TEST_F(DisplayTest, FitKeepsTopLeftAndAddsFrame) {
    RECT before{};
    GetWindowRect(hWnd, &before);
    FitPage("one line\r\n", 0);
    FitPage("a much longer line than before\r\nand\r\nmore\r\nlines\r\n", 0);
    RECT after{};
    GetWindowRect(hWnd, &after);
    RECT client = ClientArea();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(client.right, Fit().poem_width + 60);
    EXPECT_EQ(client.bottom, Fit().poem_height + 60);
    EXPECT_GE(after.right - after.left, client.right);
    EXPECT_GE(after.bottom - after.top, client.bottom);
}

// A poem with no lines gives a page of 60 x 60.
TEST_F(DisplayTest, EmptyPoemGivesSmallestPage) {
    FitPage("", 0);
    EXPECT_EQ(Fit().poem_width, 0);
    EXPECT_EQ(Fit().poem_height, 0);
    RECT client = ClientArea();
    EXPECT_EQ(client.right, 60);
    EXPECT_EQ(client.bottom, 60);
}

} // namespace
