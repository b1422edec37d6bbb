// The icon reader: XPM pictures as the program's resources hold them, colour by colour, and
// arrays that are no such picture, which give none.
#include "platform/gdi/xpm.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win16::gdi::ReadXpm;
using win16::host::Pixel;

// One colour line and the pixel it must turn into; the suite below runs the same test body once
// for each.
struct ColourCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and hold only
    // characters GoogleTest accepts there, which excludes spaces and dashes.
    const char* name;
    const char* colour_line; // for the character "a"
    // Laid out as 0xAARRGGBB: "#C0A080" is expected as 0xFFC0A080, opaque, while None is 0, with
    // the alpha clear too.
    Pixel pixel;
};

class XpmColours : public ::testing::TestWithParam<ColourCase> {};

// A 2 by 1 picture: "a" in the colour of the case, "b" black.
TEST_P(XpmColours, EachColourFormGivesItsPixel) {
    const ColourCase& c = GetParam();
    // The header gives width, height, number of colours and characters a pixel. No null ends this
    // array, so the reader has to stop at the counts in the header: two colour lines, then one
    // row.
    const char* xpm[] = {"2 1 2 1", c.colour_line, "b c #000000", "ab"};
    std::optional<win16::host::Surface> picture = ReadXpm(xpm);
    // Asserted, not expected, because the lines after it dereference the optional.
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->Width(), 2);
    ASSERT_EQ(picture->Height(), 1);
    EXPECT_EQ(picture->Row(0)[0], c.pixel);
    EXPECT_EQ(picture->Row(0)[1], 0xFF000000u);
}

// Three digits are doubled, so F80 becomes FF, 88, 00. Twelve digits give four to a channel and
// keep the upper two: C0C1 becomes C0. The low bytes differ from the high ones, so taking the
// wrong half would show.
INSTANTIATE_TEST_SUITE_P(
    Forms, XpmColours,
    ::testing::Values(ColourCase{"SixDigits", "a c #C0A080", 0xFFC0A080u},
                      ColourCase{"LowerCaseDigits", "a c #c0a080", 0xFFC0A080u},
                      ColourCase{"ThreeDigits", "a c #F80", 0xFFFF8800u},
                      ColourCase{"TwelveDigits", "a c #C0C1A0A1808F", 0xFFC0A080u},
                      ColourCase{"None", "a c None", 0x00000000u},
                      ColourCase{"NoneInCapitals", "a c NONE", 0x00000000u},
                      ColourCase{"OtherKeysFirst", "a m #FFFFFF c #123456", 0xFF123456u}),
    [](const auto& info) { return std::string(info.param.name); });

// Two characters a pixel: each pair names its colour.
TEST(Xpm, PixelsOfTwoCharacters) {
    // Each row is 3 pixels of 2 characters, 6 in all: "aaab.." splits into "aa", "ab" and "..".
    // Two of the keys share their first letter, so matching on one character would mix up red and
    // green.
    const char* xpm[] = {"3 2 3 2",   "aa c #FF0000", "ab c #00FF00",
                         ".. c None", "aaab..",       "..aaab"};
    std::optional<win16::host::Surface> picture = ReadXpm(xpm);
    ASSERT_TRUE(picture.has_value());
    const std::vector<Pixel> expected = {0xFFFF0000u, 0xFF00FF00u, 0u,
                                         0u,          0xFFFF0000u, 0xFF00FF00u};
    // Gathered through Row(y), row by row, so the comparison does not depend on how the surface
    // lays out its rows in memory.
    std::vector<Pixel> got;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            got.push_back(picture->Row(y)[x]);
    EXPECT_EQ(got, expected);
}

struct BadCase {
    const char* name;
    std::vector<const char*> lines;
};

class XpmRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(XpmRefused, GivesNoPicture) {
    // A copy, since the parameter is const and a terminator has to be added.
    std::vector<const char*> lines = GetParam().lines;
    // Where a colour line or row is missing, the reader meets this null instead of running past
    // the end of the vector. In MissingRow it stands where the second row would be.
    lines.push_back(nullptr);
    EXPECT_FALSE(ReadXpm(lines.data()).has_value());
}

// The faults run from the header through the colour lines to the rows. FiveDigits cannot be shared
// evenly among three channels, ShortRow has 2 characters for a width of 3, and UnknownPixel uses a
// "b" that no colour line defines.
INSTANTIATE_TEST_SUITE_P(
    Arrays, XpmRefused,
    ::testing::Values(BadCase{"NoHeader", {"not an xpm"}},
                      BadCase{"ZeroWidth", {"0 1 1 1", "a c None", ""}},
                      BadCase{"TooWide", {"100000 1 1 1", "a c None"}},
                      BadCase{"TooManyColours", {"1 1 5000 1", "a c None", "a"}},
                      BadCase{"FiveCharactersAPixel", {"1 1 1 5", "aaaaa c None", "aaaaa"}},
                      BadCase{"MissingColourLine", {"1 1 2 1", "a c None"}},
                      BadCase{"UnknownColourName", {"1 1 1 1", "a c red", "a"}},
                      BadCase{"BadDigits", {"1 1 1 1", "a c #12345G", "a"}},
                      BadCase{"FiveDigits", {"1 1 1 1", "a c #12345", "a"}},
                      BadCase{"NoColourKey", {"1 1 1 1", "a m #123456", "a"}},
                      BadCase{"MissingRow", {"1 2 1 1", "a c None", "a"}},
                      BadCase{"ShortRow", {"3 1 1 1", "a c None", "aa"}},
                      BadCase{"UnknownPixel", {"2 1 1 1", "a c None", "ab"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the array pointer itself is null, unlike the cases above, where null is only the last
// entry.
TEST(Xpm, NoArrayGivesNoPicture) {
    EXPECT_FALSE(ReadXpm(nullptr).has_value());
}

} // namespace
