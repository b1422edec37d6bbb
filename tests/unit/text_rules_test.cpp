// The layer's text rules: which bytes are UTF-8, where a cut may fall, and the desktop text of
// strings in UTF-8, in Windows-1252 and in both at once.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using win16::text::CopyTextOut;
using win16::text::CutLength;
using win16::text::DesktopText;
using win16::text::FittingLength;
using win16::text::IsValidUtf8;
using win16::text::Utf8SequenceLength;

struct SequenceCase {
    const char* name;
    std::string bytes;
    std::size_t length; // of the sequence at the start; 0 for none
    bool valid;         // the whole string is UTF-8
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Utf8Sequences, LengthOfTheSequenceAtTheStart) {
    const SequenceCase& c = GetParam();
    EXPECT_EQ(Utf8SequenceLength(c.bytes), c.length);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Sequences,
    ::testing::Values(SequenceCase{"Empty", "", 0, true}, SequenceCase{"Ascii", "a", 1, true},
                      SequenceCase{"Nul", std::string(1, '\0'), 1, true},
                      SequenceCase{"TwoBytes", "\xC3\xA9", 2, true},
                      SequenceCase{"ThreeBytes", "\xE2\x82\xAC", 3, true},
                      SequenceCase{"FourBytes", "\xF0\x9F\x8C\xB9", 4, true},
                      SequenceCase{"LowestTwoByteLead", "\xC2\x80", 2, true},
                      SequenceCase{"OverlongTwoBytes", "\xC0\x80", 0, false},
                      SequenceCase{"OverlongThreeBytes", "\xE0\x9F\xBF", 0, false},
                      SequenceCase{"Surrogate", "\xED\xA0\x80", 0, false},
                      SequenceCase{"LastBeforeSurrogates", "\xED\x9F\xBF", 3, true},
                      SequenceCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", 0, false},
                      SequenceCase{"LastCharacter", "\xF4\x8F\xBF\xBF", 4, true},
                      SequenceCase{"PastLastCharacter", "\xF4\x90\x80\x80", 0, false},
                      SequenceCase{"LeadF5", "\xF5\x80\x80\x80", 0, false},
                      SequenceCase{"Truncated", "\xE2\x82", 0, false},
                      SequenceCase{"LoneContinuation", "\xA9", 0, false},
                      SequenceCase{"Windows1252Letter", "\xE9t", 0, false},
                      SequenceCase{"SequenceThenMore", "\xC3\xA9t\xC3\xA9", 2, true},
                      SequenceCase{"SequenceThenStrayByte", "\xC3\xA9\xA9", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DesktopCase {
    const char* name;
    std::string bytes;
    std::string text; // UTF-8
};

void PrintTo(const DesktopCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopTexts : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopTexts, EachSequenceAsUtf8AndEachOtherByteAsWindows1252) {
    const DesktopCase& c = GetParam();
    EXPECT_EQ(DesktopText(c.bytes), c.text);
    EXPECT_TRUE(IsValidUtf8(DesktopText(c.bytes)));
}

INSTANTIATE_TEST_SUITE_P(
    Strings, DesktopTexts,
    ::testing::Values(
        DesktopCase{"Empty", "", ""}, DesktopCase{"Ascii", "Soft rain\r\n", "Soft rain\r\n"},
        DesktopCase{"Utf8", "\xC3\x89t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB9", "Été € 🌹"},
        DesktopCase{"Windows1252", "caf\xE9 na\xEFve", "café naïve"},
        DesktopCase{"Windows1252Punctuation", "\x93quoted\x94 \x97 \x80 \x85", "“quoted” — € …"},
        DesktopCase{"UnassignedBytesStandForThemselves", "\x81\x8D\x8F\x90\x9D",
                    "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        // A copy whose markup removal took the first byte of "é" from "@ élan": the stray
        // byte is one character, the lines after it stay as written.
        DesktopCase{"MarkupRemovalSplitACharacter", "\xA9lan\r\n\xC3\xA9t\xC3\xA9 caf\xC3\xA9\r\n",
                    "©lan\r\nété café\r\n"},
        DesktopCase{"Windows1252LineInAUtf8Poem", "\xC3\xA9t\xC3\xA9\r\ncaf\xE9\r\n",
                    "été\r\ncafé\r\n"},
        DesktopCase{"Utf8WordInAWindows1252Poem", "caf\xE9 \xC3\xA9t\xC3\xA9", "café été"},
        DesktopCase{"TruncatedSequenceAtTheEnd", "ab\xE2\x82", "abâ‚"},
        DesktopCase{"OverlongForm", "\xC0\xAF", "À¯"},
        DesktopCase{"Surrogate", "\xED\xA0\x80x", "\xC3\xAD\xC2\xA0\xE2\x82\xACx"},
        DesktopCase{"LeadWithoutItsContinuation", "\xC3(", "Ã("}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::size_t kept;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class CutRule : public ::testing::TestWithParam<CutCase> {};

// FittingLength and CutLength agree, and the text copied out holds exactly what fits.
TEST_P(CutRule, NeverSplitsACharacter) {
    const CutCase& c = GetParam();
    EXPECT_EQ(FittingLength(c.text, c.limit), c.kept);
    if (c.limit < c.text.size()) {
        EXPECT_EQ(CutLength(std::string_view(c.text).substr(0, c.limit),
                            static_cast<unsigned char>(c.text[c.limit])),
                  c.kept);
    }
    std::string buffer(c.limit + 2, 'x');
    EXPECT_EQ(CopyTextOut(c.text, buffer.data(), static_cast<int>(c.limit) + 1),
              static_cast<int>(c.kept));
    EXPECT_EQ(buffer.substr(0, c.kept + 1), c.text.substr(0, c.kept) + '\0');
    EXPECT_EQ(buffer[c.limit + 1], 'x') << "nothing written past the buffer";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CutRule,
    ::testing::Values(CutCase{"Fits", "abc", 3, 3}, CutCase{"FitsWithRoom", "abc", 10, 3},
                      CutCase{"Ascii", "abcdef", 4, 4}, CutCase{"Nothing", "abc", 0, 0},
                      CutCase{"TwoByteSplit", "ab\xC3\xA9", 3, 2},
                      CutCase{"TwoByteWhole", "ab\xC3\xA9z", 4, 4},
                      CutCase{"ThreeByteAfterOne", "ab\xE2\x82\xAC", 3, 2},
                      CutCase{"ThreeByteAfterTwo", "a\xE2\x82\xAC", 3, 1},
                      CutCase{"FourByteAfterThree", "x\xF0\x9F\x8C\xB9", 4, 1},
                      CutCase{"Windows1252Letters", "\xE9\xE9\xE9\xE9", 3, 3},
                      CutCase{"Windows1252Quotes", "a\x93\x94\x94", 3, 3},
                      CutCase{"StrayByteAfterAWholeCharacter", "a\xC3\xA9\xA9", 3, 3},
                      CutCase{"OverlongIsNoCharacter", "a\xF0\x8F\xBF\xBF", 3, 3},
                      CutCase{"SurrogateIsNoCharacter", "a\xED\xA0\x80", 2, 2},
                      CutCase{"InvalidLeadIsNoCharacter", "a\xC0\x80", 2, 2},
                      CutCase{"Utf8InAWindows1252Text", "caf\xE9 \xC3\xA9t\xC3\xA9", 6, 5},
                      CutCase{"OnlyContinuationBytes", "\x80\x80\x80\x80\x80", 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
