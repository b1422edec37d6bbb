// The three fonts: one family and one height, the weights and slant of their roles, and each
// font released exactly once.
#include "display_fixture.h"

namespace {

struct FamilyCase {
    const char* name;
    BYTE family;
};

// Names the case in test output.
void PrintTo(const FamilyCase& c, std::ostream* os) {
    *os << c.name;
}

const FamilyCase family_cases[] = {
    {"Modern", FF_MODERN},
    {"Script", FF_SCRIPT},
    {"Swiss", FF_SWISS},
    {"Roman", FF_ROMAN},
    {"Decorative", FF_DECORATIVE},
    {"Any", FF_DONTCARE},
    {"swiss", FF_DONTCARE},
    {"ROMAN", FF_DONTCARE},
    {"Swiss ", FF_DONTCARE},
    {"Swis", FF_DONTCARE},
    {"", FF_DONTCARE},
    {"Helvetica", FF_DONTCARE},
};

class DisplayFamilyTable : public ::testing::TestWithParam<FamilyCase> {};

// Whole names, exact and case-sensitive; anything else is "don't care".
TEST_P(DisplayFamilyTable, MapsNameToFamily) {
    EXPECT_EQ(FontFamily(GetParam().name), GetParam().family) << '"' << GetParam().name << '"';
}

INSTANTIATE_TEST_SUITE_P(Names, DisplayFamilyTable, ::testing::ValuesIn(family_cases));

class DisplayFonts : public DisplayTest {
  protected:
    // The face that a font maps to.
    std::string Face(HFONT font) const {
        HDC hdc = GetDC(hWnd);
        SelectObject(hdc, font);
        char face[64] = {};
        GetTextFace(hdc, sizeof face, face);
        ReleaseDC(hWnd, hdc);
        return face;
    }

    // The face of the normal font made for a family name.
    std::string FaceFor(const char* name) {
        std::strcpy(DesiredFont, name);
        RemakeFonts();
        return Face(WindowFonts().NormalFont);
    }

    TEXTMETRIC Metrics(HFONT font) const {
        HDC hdc = GetDC(hWnd);
        SelectObject(hdc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        ReleaseDC(hWnd, hdc);
        return tm;
    }
};

// Making the fonts again releases the fonts they replace, and only those.
TEST_F(DisplayFonts, CreateFontsReplacesEachFontOnce) {
    const HFONT old_fonts[3] = {WindowFonts().NormalFont, WindowFonts().BoldFont,
                                WindowFonts().ItalicFont};
    for (HFONT font : old_fonts)
        ASSERT_NE(font, 0);
    RemakeFonts();
    const HFONT new_fonts[3] = {WindowFonts().NormalFont, WindowFonts().BoldFont,
                                WindowFonts().ItalicFont};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(new_fonts[k], old_fonts[k]);
        EXPECT_FALSE(DeleteObject(old_fonts[k])) << "font " << k << " was not released";
    }
    for (HFONT font : new_fonts)
        EXPECT_TRUE(DeleteObject(font)) << "a new font was released too";
}

// DeleteFonts releases all three and leaves the handles 0; a CreateFonts after it starts afresh.
TEST_F(DisplayFonts, DeleteFontsReleasesAllThree) {
    const HFONT old_fonts[3] = {WindowFonts().NormalFont, WindowFonts().BoldFont,
                                WindowFonts().ItalicFont};
    ReleaseFonts();
    EXPECT_EQ(WindowFonts().NormalFont, 0);
    EXPECT_EQ(WindowFonts().BoldFont, 0);
    EXPECT_EQ(WindowFonts().ItalicFont, 0);
    for (HFONT font : old_fonts)
        EXPECT_FALSE(DeleteObject(font));
    RemakeFonts();
    EXPECT_NE(WindowFonts().NormalFont, 0);
    EXPECT_NE(WindowFonts().BoldFont, 0);
    EXPECT_NE(WindowFonts().ItalicFont, 0);
}

// Normal is upright and regular, bold is upright and bold, "italic" is bold and italic; all
// three of one height, at every size.
TEST_F(DisplayFonts, RolesShareOneHeight) {
    for (int height : {8, 12, 18, 27, 40}) {
        desired_char_height = static_cast<std::int16_t>(height);
        RemakeFonts();
        TEXTMETRIC normal = Metrics(WindowFonts().NormalFont);
        TEXTMETRIC bold = Metrics(WindowFonts().BoldFont);
        TEXTMETRIC italic = Metrics(WindowFonts().ItalicFont);
        EXPECT_EQ(bold.tmHeight, normal.tmHeight);
        EXPECT_EQ(italic.tmHeight, normal.tmHeight);
        EXPECT_EQ(normal.tmWeight, FW_NORMAL);
        EXPECT_EQ(bold.tmWeight, FW_BOLD);
        EXPECT_EQ(italic.tmWeight, FW_BOLD);
        EXPECT_EQ(normal.tmItalic, 0);
        EXPECT_EQ(bold.tmItalic, 0);
        EXPECT_NE(italic.tmItalic, 0);
    }
}

// The family reaches the font mapper: the families give their own faces, and a name in the
// wrong case falls back to the same face as "Any".
TEST_F(DisplayFonts, FamilyChoosesTheFace) {
    const std::string roman = FaceFor("Roman");
    const std::string modern = FaceFor("Modern");
    const std::string swiss = FaceFor("Swiss");
    EXPECT_NE(roman, modern);
    EXPECT_NE(roman, swiss);
    EXPECT_NE(modern, swiss);
    EXPECT_EQ(FaceFor("swiss"), FaceFor("Any"));
    EXPECT_EQ(FaceFor("Helvetica"), FaceFor("Any"));
}

} // namespace
