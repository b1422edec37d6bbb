// Text output and measurement: where the ink goes, and that measuring and drawing agree.
#include "tests/support/printers.h"
#include "tests/unit/gdi_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using gdi_test::Canvas;

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(192, 192, 192);

HFONT MakeFont(int height, BYTE family, int weight = FW_NORMAL, BYTE italic = 0) {
    return CreateFont(height, 0, 0, 0, weight, italic, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, family | VARIABLE_PITCH, "Any");
}

int Width(HDC dc, const std::string& text) {
    return LOWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size())));
}

// A canvas with a font selected, transparent background and black text.
class TextCanvas : public Canvas {
  public:
    TextCanvas(BYTE family = FF_SWISS, int height = 20, int width = 240)
        : Canvas(width, 60, kPaper), font_(MakeFont(height, family)) {
        SelectObject(dc(), font_);
        SetBkMode(dc(), TRANSPARENT);
        SetTextColor(dc(), kInk);
    }
    ~TextCanvas() {
        SelectObject(dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font_);
    }
    void Draw(int x, int y, const std::string& text) const {
        TextOut(dc(), x, y, text.data(), static_cast<int>(text.size()));
    }
    int CellHeight() const {
        TEXTMETRIC tm{};
        GetTextMetrics(dc(), &tm);
        return tm.tmHeight;
    }

  private:
    HFONT font_;
};

struct FamilyCase {
    const char* name;
    BYTE family;
};

class GdiTextInk : public ::testing::TestWithParam<FamilyCase> {};

// The ink of a TextOut lies in the character cell at (x, y): as wide as GetTextExtent says and
// as tall as tmHeight, with the background left as it was in TRANSPARENT mode.
TEST_P(GdiTextInk, InkFillsTheMeasuredCell) {
    TextCanvas canvas(GetParam().family);
    const std::string text = "Hamburg Hall";
    const int x = 17, y = 13;
    canvas.Draw(x, y, text);
    const int extent = Width(canvas.dc(), text);
    const int cell = canvas.CellHeight();
    EXPECT_EQ(HIWORD(GetTextExtent(canvas.dc(), text.data(), 4)), cell);

    RECT ink = canvas.InkBounds();
    ASSERT_LT(ink.left, ink.right) << "no ink at all";
    // Anti-aliasing may reach one pixel beyond a glyph's box.
    EXPECT_GE(ink.left, x - 1);
    EXPECT_LE(ink.right, x + extent + 1);
    EXPECT_GE(ink.top, y);
    EXPECT_LE(ink.bottom, y + cell);
    // The ink spans nearly the whole extent and reaches well down into the cell.
    EXPECT_LE(ink.left, x + 3);
    EXPECT_GE(ink.right, x + extent - 4);
    EXPECT_GE(ink.bottom - ink.top, cell / 2);
    // Transparent: most of the cell is still paper, and some ink is the full text colour.
    EXPECT_GT(canvas.CountOf(kPaper), canvas.width() * canvas.height() - extent * cell / 2);
    EXPECT_GT(canvas.CountOf(kInk), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, GdiTextInk,
                         ::testing::Values(FamilyCase{"Roman", FF_ROMAN},
                                           FamilyCase{"Swiss", FF_SWISS},
                                           FamilyCase{"Modern", FF_MODERN},
                                           FamilyCase{"Decorative", FF_DECORATIVE},
                                           FamilyCase{"Any", FF_DONTCARE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GdiTextOut, OpaqueModeFillsTheCellWithTheBackgroundColour) {
    TextCanvas canvas;
    const COLORREF bk = RGB(255, 255, 0);
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), bk);
    const std::string text = "Wide";
    canvas.Draw(10, 10, text);
    const int extent = Width(canvas.dc(), text), cell = canvas.CellHeight();
    EXPECT_EQ(canvas.InkBounds().left, 10);
    EXPECT_EQ(canvas.InkBounds().top, 10);
    EXPECT_EQ(canvas.InkBounds().right, 10 + extent);
    EXPECT_EQ(canvas.InkBounds().bottom, 10 + cell);
    EXPECT_EQ(canvas.At(10, 10), bk);
    EXPECT_EQ(canvas.At(10 + extent - 1, 10 + cell - 1), bk);
}

TEST(GdiTextOut, DrawsInTheTextColour) {
    TextCanvas canvas(FF_SWISS, 30);
    const COLORREF red = RGB(255, 0, 0);
    SetTextColor(canvas.dc(), red);
    canvas.Draw(5, 5, "IIII");
    EXPECT_GT(canvas.CountOf(red), 20);
    EXPECT_EQ(canvas.CountOf(kInk), 0);
}

// Measuring and drawing lay a string out alike: text after a tab starts at the tab stop that
// GetTextExtent counts with, in drawing as in measuring.
TEST(GdiTextTabs, TabIsWhiteSpaceMeasuredAndDrawnAlike) {
    TextCanvas measure;
    const int space = Width(measure.dc(), " ");
    const int stop = 8 * space;
    ASSERT_GT(space, 0);
    EXPECT_EQ(Width(measure.dc(), "\t"), stop);
    EXPECT_EQ(Width(measure.dc(), "ab\tc"), stop + Width(measure.dc(), "c"));
    EXPECT_EQ(Width(measure.dc(), "\t\tc"), 2 * stop + Width(measure.dc(), "c"));
    EXPECT_GT(Width(measure.dc(), "a\t"), Width(measure.dc(), "a"));

    TextCanvas tabbed, placed;
    tabbed.Draw(4, 10, "ab\tc");
    placed.Draw(4, 10, "ab");
    placed.Draw(4 + stop, 10, "c");
    EXPECT_EQ(tabbed.Pixels(), placed.Pixels());
}

// Long strings (longer than any line of a poem) follow the same rules, and a width too large
// for the low word stops at 0xFFFF.
TEST(GdiTextTabs, LongStringsMeasureByTheSameRules) {
    TextCanvas canvas;
    const int stop = Width(canvas.dc(), "\t");
    ASSERT_GT(stop, 0);
    const int tabs = 0xFFFF / stop - 1;
    ASSERT_GT(tabs, 1100);
    EXPECT_EQ(Width(canvas.dc(), std::string(static_cast<std::size_t>(tabs), '\t')), tabs * stop);
    EXPECT_EQ(Width(canvas.dc(), std::string(static_cast<std::size_t>(tabs), '\t') + "a"),
              tabs * stop + Width(canvas.dc(), "a"));
    EXPECT_EQ(Width(canvas.dc(), std::string(static_cast<std::size_t>(tabs) + 2, '\t')), 0xFFFF);
}

// Other control bytes take no room and show nothing.
TEST(GdiTextControls, ControlBytesAreInvisibleAndTakeNoRoom) {
    TextCanvas with, without;
    const std::string controlled = std::string("ab\x01") + "c\x7f" + std::string(1, '\0') + "d";
    EXPECT_EQ(Width(with.dc(), controlled), Width(with.dc(), "abcd"));
    with.Draw(6, 8, controlled);
    without.Draw(6, 8, "abcd");
    EXPECT_EQ(with.Pixels(), without.Pixels());
}

// The same text in UTF-8 and in Windows-1252 bytes measures and draws the same.
TEST(GdiTextBytes, Utf8AndWindows1252AreTheSameText) {
    const std::string utf8 = "caf\xC3\xA9 \xE2\x80\x94 \xE2\x82\xAC";
    const std::string cp1252 = "caf\xE9 \x97 \x80";
    TextCanvas a, b;
    EXPECT_EQ(Width(a.dc(), utf8), Width(a.dc(), cp1252));
    EXPECT_GT(Width(a.dc(), utf8), Width(a.dc(), "caf"));
    a.Draw(3, 5, utf8);
    b.Draw(3, 5, cp1252);
    EXPECT_EQ(a.Pixels(), b.Pixels());
}

TEST(GdiTextArguments, CountDecidesAndBadArgumentsDrawNothing) {
    TextCanvas canvas;
    const char* text = "Hello, world";
    EXPECT_EQ(LOWORD(GetTextExtent(canvas.dc(), text, 5)), Width(canvas.dc(), "Hello"));
    EXPECT_EQ(LOWORD(GetTextExtent(canvas.dc(), text, -1)), 0);
    EXPECT_EQ(LOWORD(GetTextExtent(canvas.dc(), nullptr, 5)), 0);
    EXPECT_EQ(HIWORD(GetTextExtent(canvas.dc(), nullptr, 5)), canvas.CellHeight());
    EXPECT_TRUE(TextOut(canvas.dc(), 5, 5, text, -3));
    EXPECT_TRUE(TextOut(canvas.dc(), 5, 5, nullptr, 4));
    EXPECT_TRUE(TextOut(canvas.dc(), -2000000000, 2000000000, text, 12));
    EXPECT_TRUE(TextOut(canvas.dc(), 2147483647, -2147483647 - 1, text, 12));
    EXPECT_EQ(canvas.CountOf(kPaper), canvas.width() * canvas.height());
}

TEST(GdiTextMetrics, CellIsAscentPlusDescent) {
    TextCanvas canvas(FF_ROMAN, 24);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_EQ(tm.tmItalic, 0);
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_ROMAN);
    EXPECT_FALSE(GetTextMetrics(canvas.dc(), nullptr));
}

TEST(GdiTextFace, CopiesAtMostTheBufferAndCutsAtACharacter) {
    TextCanvas canvas(FF_SWISS);
    char full[64];
    int length = GetTextFace(canvas.dc(), sizeof full, full);
    ASSERT_GT(length, 3);
    EXPECT_EQ(static_cast<int>(std::strlen(full)), length);

    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetTextFace(canvas.dc(), 3, small), 2);
    EXPECT_EQ(std::string(small), std::string(full, 2));
    EXPECT_EQ(small[3], 'x'); // nothing past the count
    EXPECT_EQ(GetTextFace(canvas.dc(), 0, small), 0);
    EXPECT_EQ(GetTextFace(canvas.dc(), 10, nullptr), 0);
}

struct CrispCase {
    const char* name;
    BYTE family;
    int height;
};

class GdiTextCrisp : public ::testing::TestWithParam<CrispCase> {};

// Glyphs sit on whole pixels and their stems on whole columns, which draws text sharpest: a run
// of one letter measures that letter's width as many times, every copy of the letter is drawn
// alike, and each copy's stem is a column of solid ink.
TEST_P(GdiTextCrisp, GlyphsSitOnWholePixels) {
    const CrispCase& c = GetParam();
    TextCanvas canvas(c.family, c.height, 300);
    const std::string run(12, 'l');
    const int advance = Width(canvas.dc(), "l");
    ASSERT_GT(advance, 0);
    EXPECT_EQ(Width(canvas.dc(), run), 12 * advance);
    const int x = 10, y = 5;
    canvas.Draw(x, y, run);
    const int cell = canvas.CellHeight();
    auto column = [&](int k, int dx) {
        std::vector<COLORREF> pixels;
        for (int row = y; row < y + cell; ++row)
            pixels.push_back(canvas.At(x + k * advance + dx, row));
        return pixels;
    };
    for (int k = 0; k < 12; ++k) {
        bool solid_stem = false;
        for (int dx = 0; dx < advance; ++dx) {
            // Copies 1 and on, whose neighbours on both sides are copies too.
            if (k > 0 && k < 11) {
                EXPECT_EQ(column(k, dx), column(1, dx)) << "copy " << k << " column " << dx;
            }
            int solid = 0;
            for (COLORREF p : column(k, dx))
                solid += GetRValue(p) < 40 && GetGValue(p) < 40 && GetBValue(p) < 40;
            solid_stem = solid_stem || solid >= cell / 3;
        }
        EXPECT_TRUE(solid_stem) << "copy " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GdiTextCrisp,
    ::testing::Values(CrispCase{"Swiss12", FF_SWISS, 12}, CrispCase{"Swiss18", FF_SWISS, 18},
                      CrispCase{"Swiss24", FF_SWISS, 24}, CrispCase{"Roman12", FF_ROMAN, 12},
                      CrispCase{"Roman18", FF_ROMAN, 18}, CrispCase{"Roman24", FF_ROMAN, 24}),
    [](const auto& info) { return std::string(info.param.name); });

// The ink of a text in a font on a fresh canvas, pixel by pixel, as darkness (0 for paper).
std::vector<int> Darkness(HFONT font, const std::string& text, int copies_apart = -1) {
    Canvas canvas(240, 60, kPaper);
    SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), kInk);
    TextOut(canvas.dc(), 10, 10, text.data(), static_cast<int>(text.size()));
    if (copies_apart >= 0)
        TextOut(canvas.dc(), 10 + copies_apart, 10, text.data(), static_cast<int>(text.size()));
    std::vector<int> dark;
    for (COLORREF p : canvas.Pixels())
        dark.push_back(192 - std::min<int>(GetRValue(p), 192));
    SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
    return dark;
}

// The script face has no bold of its own: its bold is emboldened all round (heavier than the
// normal weight, and taller by its new edges), not the normal weight drawn twice one pixel apart.
TEST(GdiTextBold, ScriptBoldIsEmboldenedNotOverstruck) {
    HFONT normal = MakeFont(24, FF_SCRIPT);
    HFONT bold = MakeFont(24, FF_SCRIPT, FW_BOLD);
    const std::string text = "Robert Burns";
    const std::vector<int> plain = Darkness(normal, text);
    const std::vector<int> heavy = Darkness(bold, text);
    const std::vector<int> overstruck = Darkness(normal, text, 1);
    auto total = [](const std::vector<int>& dark) {
        long sum = 0;
        for (int d : dark)
            sum += d;
        return sum;
    };
    auto rows = [](const std::vector<int>& dark) {
        std::set<size_t> inked;
        for (size_t i = 0; i < dark.size(); ++i)
            if (dark[i] > 0)
                inked.insert(i / 240);
        return inked.size();
    };
    EXPECT_GT(total(heavy), total(plain) * 5 / 4);
    EXPECT_GT(rows(heavy), rows(plain));
    int differ = 0, inked = 0;
    for (size_t i = 0; i < heavy.size(); ++i) {
        inked += heavy[i] > 0 || overstruck[i] > 0;
        differ += std::abs(heavy[i] - overstruck[i]) > 32;
    }
    EXPECT_GT(differ, inked / 5) << "the bold looks like the overstruck normal weight";
    DeleteObject(normal);
    DeleteObject(bold);
}

TEST(GdiStockFont, ContextsStartWithTheSystemFont) {
    HDC dc = CreateCompatibleDC(0);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_GE(tm.tmHeight, 14);
    EXPECT_LE(tm.tmHeight, 18);
    EXPECT_GT(LOWORD(GetTextExtent(dc, "abc", 3)), 0);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_GE(tm.tmHeight, 14);
    EXPECT_LE(tm.tmHeight, 18);
    DeleteDC(dc);
}

} // namespace
