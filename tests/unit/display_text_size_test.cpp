// Stepping the text size: steps pass over heights that give the same font, stay within 1 and
// 40, and end with the window fitted to the page in the new size.
#include "display_fixture.h"

namespace {

class DisplayTextSize : public DisplayTest {
  protected:
    // The cell height that the mapper gives for a requested height.
    int CellHeightFor(int height) const {
        HFONT font =
            CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_SWISS | VARIABLE_PITCH, "Any");
        int cell = FontHeight(font);
        DeleteObject(font);
        return cell;
    }
};

// One command steps until the normal font really changes, passing over requests that give the
// same font as before.
TEST_F(DisplayTextSize, StepsUntilTheFontChanges) {
    for (int inc : {1, -1}) {
        desired_char_height = 18;
        RemakeFonts();
        const int old_height = FontHeight(WindowFonts().NormalFont);
        window->ChangeHeight(inc);
        const int reached = desired_char_height;
        EXPECT_NE(FontHeight(WindowFonts().NormalFont), old_height);
        EXPECT_EQ(FontHeight(WindowFonts().NormalFont), CellHeightFor(reached));
        for (int h = 18 + inc; h != reached; h += inc)
            EXPECT_EQ(CellHeightFor(h), old_height) << "stepped over " << h;
    }
}

struct BoundCase {
    const char* name;
    int desired; // desired_char_height when the command arrives
    int inc;
    int made; // the height the fonts are made at, or 0 when none is made
    int left; // desired_char_height after the command
};

// Names the case in test output.
void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

const BoundCase bound_cases[] = {
    {"BiggerFrom39", 39, 1, 40, 39}, {"SmallerFrom2", 2, -1, 1, 2},
    {"BiggerFrom1", 1, 1, 0, 2},     {"SmallerFrom40", 40, -1, 0, 39},
    {"BiggerFrom0", 0, 1, 0, 0},     {"SmallerFromMinus5", -5, -1, 0, -5},
    {"BiggerFrom41", 41, 1, 0, 41},  {"SmallerFrom99", 99, -1, 0, 99},
};

class DisplayTextSizeBounds : public DisplayTextSize,
                              public ::testing::WithParamInterface<BoundCase> {};

// At the bounds the fonts stay as the last step made them and the request is taken back by
// one; a request from the profile outside them makes no step at all.
TEST_P(DisplayTextSizeBounds, StaysWithinBounds) {
    const BoundCase& c = GetParam();
    desired_char_height = static_cast<std::int16_t>(c.desired);
    RemakeFonts();
    const HFONT before = WindowFonts().NormalFont;
    FitPage("one\r\ntwo\r\n", 0);
    window->ChangeHeight(c.inc);
    EXPECT_EQ(desired_char_height, c.left);
    if (c.made == 0) {
        EXPECT_EQ(WindowFonts().NormalFont, before) << "no font should be made";
    } else {
        EXPECT_NE(WindowFonts().NormalFont, before);
        EXPECT_EQ(FontHeight(WindowFonts().NormalFont), CellHeightFor(c.made));
    }
    // The window is fitted again all the same.
    EXPECT_EQ(Shown().char_height, FontHeight(WindowFonts().NormalFont));
    EXPECT_EQ(Fit().poem_height, 2 * Shown().char_height);
    EXPECT_EQ(ClientArea().bottom, Fit().poem_height + 60);
}

INSTANTIATE_TEST_SUITE_P(Bounds, DisplayTextSizeBounds, ::testing::ValuesIn(bound_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// After "Bigger text" from 39 the fonts are at 40; another "Bigger text" makes them at 40
// again and leaves 39; "Smaller text" from there makes them at 38 first.
TEST_F(DisplayTextSize, UpperBoundThenDown) {
    desired_char_height = 39;
    RemakeFonts();
    window->ChangeHeight(1);
    EXPECT_EQ(FontHeight(WindowFonts().NormalFont), CellHeightFor(40));
    const HFONT at_40 = WindowFonts().NormalFont;
    window->ChangeHeight(1);
    EXPECT_NE(WindowFonts().NormalFont, at_40);
    EXPECT_EQ(FontHeight(WindowFonts().NormalFont), CellHeightFor(40));
    EXPECT_EQ(desired_char_height, 39);
    window->ChangeHeight(-1);
    EXPECT_LE(desired_char_height, 38);
    EXPECT_LT(FontHeight(WindowFonts().NormalFont), CellHeightFor(40));
}

// The page shown stays the same page, laid out again in the new size.
TEST_F(DisplayTextSize, SamePageInTheNewSize) {
    FitPage("@T Rain\r\none\r\n@P\r\ntwo\r\nthree\r\n", 1);
    const int old_height = Shown().char_height;
    window->ChangeHeight(1);
    EXPECT_EQ(Table().current_page, 1);
    EXPECT_GT(Shown().char_height, old_height);
    EXPECT_EQ(Fit().poem_height, 4 * Shown().char_height);
    EXPECT_EQ(ClientArea().bottom, Fit().poem_height + 60);
}

} // namespace
