// The picture of a page: the grey page, the lines in their fonts and colours, the frame and
// its bevel, and the corner ornaments, read back pixel by pixel from the bitmap.
#include "display/page_drawing.h"
#include "display_fixture.h"
#include "page_engine_fixture.h"
#include "tests/support/printers.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr COLORREF kPage = RGB(192, 192, 192);
constexpr COLORREF kBarFill = RGB(128, 128, 128);
constexpr COLORREF kBarOutline = RGB(100, 100, 100);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct CentreCase {
    int width;
    int loword;
    int x;
};

// Each line is centred on its own, the division truncating toward zero.
TEST(DisplayCentring, CentresAndTruncatesTowardZero) {
    const CentreCase cases[] = {
        {200, 51, 74}, {200, 50, 75}, {60, 0, 30}, {10, 51, -20}, {0, 0, 0},
    };
    for (const CentreCase& c : cases)
        EXPECT_EQ(CentreLine(c.width, c.loword), c.x) << c.width << " " << c.loword;
}

using IconPixels = std::array<std::array<std::optional<COLORREF>, 32>, 32>;

class DisplayDrawing : public DisplayTest {
  protected:
    // The opaque pixels of an icon: drawn on red and on blue, those that come out the same.
    IconPixels Opaque(HICON icon) const {
        std::array<std::array<std::array<COLORREF, 32>, 32>, 2> drawn{};
        const COLORREF grounds[2] = {RGB(255, 0, 0), RGB(0, 0, 255)};
        HDC hdc = GetDC(hWnd);
        for (int g = 0; g < 2; ++g) {
            HDC hdcMem = CreateCompatibleDC(hdc);
            HBITMAP picture = CreateCompatibleBitmap(hdc, 32, 32);
            SelectObject(hdcMem, picture);
            HBRUSH ground = CreateSolidBrush(grounds[g]);
            RECT all = {0, 0, 32, 32};
            FillRect(hdcMem, &all, ground);
            DrawIcon(hdcMem, 0, 0, icon);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    drawn[g][y][x] = GetPixel(hdcMem, x, y);
            DeleteDC(hdcMem);
            DeleteObject(picture);
            DeleteObject(ground);
        }
        ReleaseDC(hWnd, hdc);
        IconPixels opaque{};
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (drawn[0][y][x] == drawn[1][y][x])
                    opaque[y][x] = drawn[0][y][x];
        return opaque;
    }

    // What the ornaments put at (x, y) of a page w by h, the last one drawn showing on top;
    // nothing where every ornament is transparent.
    std::optional<COLORREF> Ornament(int x, int y, int w, int h) const {
        const POINT origins[4] = {{0, 0}, {w - 32, 0}, {0, h - 32}, {w - 32, h - 32}};
        std::optional<COLORREF> shown;
        for (int k = 0; k < 4; ++k) {
            int u = x - origins[k].x;
            int v = y - origins[k].y;
            if (u >= 0 && u < 32 && v >= 0 && v < 32 && ornaments[k][v][u])
                shown = ornaments[k][v][u];
        }
        return shown;
    }

    // Makes the ornaments' pixel maps once the icons exist.
    void LoadOrnaments() {
        const HICON corners[4] = {window->drawing_objects.Corner1, window->drawing_objects.Corner2,
                                  window->drawing_objects.Corner3, window->drawing_objects.Corner4};
        for (int k = 0; k < 4; ++k)
            ornaments[k] = Opaque(corners[k]);
    }

    // Checks a pixel of the frame, unless an ornament covers it.
    void ExpectFrame(int x, int y, COLORREF colour) const {
        RECT client = ClientArea();
        if (Ornament(x, y, client.right, client.bottom))
            return;
        EXPECT_EQ(PagePixel(x, y), colour) << "at " << x << "," << y;
    }

    // Counts the pixels of a band of rows, over the text block's columns, darker than the page
    // in any channel (black ink) and lighter than it (white ink).
    struct Ink {
        int dark = 0;
        int light = 0;
    };
    Ink InkIn(int top, int bottom) const {
        RECT client = ClientArea();
        Ink ink;
        for (int y = top; y < bottom; ++y) {
            for (int x = 32; x < client.right - 32; ++x) {
                COLORREF c = PagePixel(x, y);
                if (GetRValue(c) < 192 || GetGValue(c) < 192 || GetBValue(c) < 192)
                    ink.dark++;
                if (GetRValue(c) > 192 || GetGValue(c) > 192 || GetBValue(c) > 192)
                    ink.light++;
            }
        }
        return ink;
    }

    // Pixels of a band of rows where a text drawn alone, black on the page's grey, differs from
    // the page; 0 when the page shows exactly that text there.
    int DiffersFromText(HFONT font, const std::string& text, int top) const {
        RECT client = ClientArea();
        HDC hdc = GetDC(hWnd);
        HDC hdcMem = CreateCompatibleDC(hdc);
        HBITMAP picture = CreateCompatibleBitmap(hdc, client.right, client.bottom);
        SelectObject(hdcMem, picture);
        FillRect(hdcMem, &client, GetStockObject(LTGRAY_BRUSH));
        SetBkMode(hdcMem, TRANSPARENT);
        SelectObject(hdcMem, font);
        SetTextColor(hdcMem, RGB(0, 0, 0));
        DWORD extent = GetTextExtent(hdcMem, text.c_str(), static_cast<int>(text.size()));
        TextOut(hdcMem, CentreLine(client.right, LOWORD(extent)), top, text.c_str(),
                static_cast<int>(text.size()));
        int differ = 0;
        for (int y = top; y < top + Shown().char_height; ++y)
            for (int x = 32; x < client.right - 32; ++x)
                differ += GetPixel(hdcMem, x, y) != PagePixel(x, y);
        DeleteDC(hdcMem);
        DeleteObject(picture);
        ReleaseDC(hWnd, hdc);
        return differ;
    }

    std::array<IconPixels, 4> ornaments{};
};

struct FramedPage {
    const char* name;
    std::string poem;
};

// Names the case in test output.
void PrintTo(const FramedPage& c, std::ostream* os) {
    *os << c.name;
}

class DisplayFrame : public DisplayDrawing, public ::testing::WithParamInterface<FramedPage> {};

// The bars, their outline, the black line along their inner edge and the bevel 16 pixels in,
// all in exact colours, crisp to the pixel.
TEST_P(DisplayFrame, FrameIsDrawnCrisply) {
    FitPage(GetParam().poem, 0);
    LoadOrnaments();
    RECT client = ClientArea();
    const int w = client.right;
    const int h = client.bottom;
    const int mx = w / 2;
    const int my = h / 2;

    // Left, top, right and bottom, from the edge inwards.
    ExpectFrame(0, my, kBarOutline);
    ExpectFrame(5, my, kBarFill);
    ExpectFrame(10, my, kBlack);
    ExpectFrame(13, my, kPage);
    ExpectFrame(16, my, kBarOutline);
    ExpectFrame(22, my, kPage);
    ExpectFrame(mx, 0, kBarOutline);
    ExpectFrame(mx, 5, kBarFill);
    ExpectFrame(mx, 10, kBlack);
    ExpectFrame(mx, 13, kPage);
    ExpectFrame(mx, 16, kBarOutline);
    ExpectFrame(mx, 22, kPage);
    ExpectFrame(w - 1, my, kBarOutline);
    ExpectFrame(w - 5, my, kBarFill);
    ExpectFrame(w - 10, my, kBlack);
    ExpectFrame(w - 13, my, kPage);
    ExpectFrame(w - 16, my, kWhite);
    ExpectFrame(w - 22, my, kPage);
    ExpectFrame(mx, h - 1, kBarOutline);
    ExpectFrame(mx, h - 5, kBarFill);
    ExpectFrame(mx, h - 10, kBlack);
    ExpectFrame(mx, h - 13, kPage);
    ExpectFrame(mx, h - 16, kWhite);
    ExpectFrame(mx, h - 22, kPage);

    // No blended pixel anywhere across the frame: every one is one of the frame's colours.
    const COLORREF frame_colours[] = {kPage, kBarFill, kBarOutline, kBlack, kWhite};
    auto is_frame_colour = [&](int x, int y) {
        COLORREF c = PagePixel(x, y);
        return std::find(std::begin(frame_colours), std::end(frame_colours), c) !=
               std::end(frame_colours);
    };
    for (int d = 0; d < 24; ++d) {
        if (!Ornament(d, my, w, h)) {
            EXPECT_TRUE(is_frame_colour(d, my)) << "left " << d;
        }
        if (!Ornament(w - 1 - d, my, w, h)) {
            EXPECT_TRUE(is_frame_colour(w - 1 - d, my)) << "right " << d;
        }
        if (!Ornament(mx, d, w, h)) {
            EXPECT_TRUE(is_frame_colour(mx, d)) << "top " << d;
        }
        if (!Ornament(mx, h - 1 - d, w, h)) {
            EXPECT_TRUE(is_frame_colour(mx, h - 1 - d)) << "bottom " << d;
        }
    }
}

// The ornaments are drawn last, at the four corners, over the bars and the outline.
TEST_P(DisplayFrame, OrnamentsCoverTheCorners) {
    FitPage(GetParam().poem, 0);
    LoadOrnaments();
    RECT client = ClientArea();
    for (const IconPixels& icon : ornaments) {
        int opaque = 0;
        for (const auto& row : icon)
            for (const auto& pixel : row)
                opaque += pixel.has_value();
        ASSERT_GT(opaque, 0) << "an ornament with no opaque pixel tells nothing";
    }
    const POINT corners[4] = {{0, 0},
                              {client.right - 32, 0},
                              {0, client.bottom - 32},
                              {client.right - 32, client.bottom - 32}};
    for (const POINT& corner : corners) {
        for (int k = 0; k < 32 * 32; ++k) {
            const int x = corner.x + k % 32;
            const int y = corner.y + k / 32;
            std::optional<COLORREF> shown = Ornament(x, y, client.right, client.bottom);
            if (shown) {
                ASSERT_EQ(PagePixel(x, y), *shown) << "at " << x << "," << y;
            }
        }
    }
}

const FramedPage framed_pages[] = {
    {"PoemPage", "@T Rain\r\nSoft rain on the roof,\r\n\r\nsoft rain on the sea.\r\n"},
    {"EmptyPage", ""},
};

INSTANTIATE_TEST_SUITE_P(Pages, DisplayFrame, ::testing::ValuesIn(framed_pages),
                         [](const auto& info) { return std::string(info.param.name); });

// Between the bevel and the text block the page is plain light grey.
TEST_F(DisplayDrawing, MarginIsLightGrey) {
    FitPage("Soft rain on the roof,\r\nsoft rain on the sea.\r\n", 0);
    RECT client = ClientArea();
    for (int x = 32; x < client.right - 32; ++x) {
        EXPECT_EQ(PagePixel(x, 22), kPage) << x;
        EXPECT_EQ(PagePixel(x, client.bottom - 22), kPage) << x;
    }
}

// The text block is centred: the first line's cell starts 30 pixels down, and the last line
// stays above the lower margin, also when it has no line end.
TEST_F(DisplayDrawing, TextBlockSitsInsideTheMargin) {
    FitPage("Hills\r\nand more hills", 0);
    RECT client = ClientArea();
    EXPECT_EQ(InkIn(17, 30).dark, 0);
    EXPECT_GT(InkIn(30, 30 + Shown().char_height).dark, 0);
    EXPECT_GT(InkIn(30 + Shown().char_height, 30 + 2 * Shown().char_height).dark, 0);
    EXPECT_EQ(InkIn(client.bottom - 30, client.bottom - 17).dark, 0);
}

// A line is centred on its own: the ink of a short symmetric line sits in the middle.
TEST_F(DisplayDrawing, ShortLineIsCentred) {
    FitPage("a line much wider than the next one\r\nHIH\r\n", 0);
    RECT client = ClientArea();
    int left = client.right;
    int right = -1;
    for (int y = 30 + Shown().char_height; y < 30 + 2 * Shown().char_height; ++y) {
        for (int x = 32; x < client.right - 32; ++x) {
            if (PagePixel(x, y) != kPage) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_LE(left, right);
    EXPECT_NEAR(left + right, client.right, 3);
}

// Titles are black with a white copy one pixel up and to the left; authors and text lines are
// black only; the continuation mark is white only.
TEST_F(DisplayDrawing, LinesInTheirColours) {
    FitPage("@T Rain\r\nSoft rain\r\n@A Anonymous\r\n@P\r\nmore\r\n", 0);
    const int top = 30;
    Ink title_ink = InkIn(top - 1, top + Shown().char_height - 1);
    Ink text_ink = InkIn(top + Shown().char_height, top + 2 * Shown().char_height);
    Ink author_ink = InkIn(top + 2 * Shown().char_height, top + 3 * Shown().char_height);
    Ink mark_ink = InkIn(top + 4 * Shown().char_height, top + 5 * Shown().char_height);
    EXPECT_GT(title_ink.dark, 0);
    EXPECT_GT(title_ink.light, 0);
    EXPECT_GT(text_ink.dark, 0);
    EXPECT_EQ(text_ink.light, 0);
    EXPECT_GT(author_ink.dark, 0);
    EXPECT_EQ(author_ink.light, 0);
    EXPECT_EQ(mark_ink.dark, 0);
    EXPECT_GT(mark_ink.light, 0);

    // Every pure black pixel of the title is the black copy showing where the white one, one
    // pixel up and to the left, does not cover it.
    RECT client = ClientArea();
    int black = 0;
    for (int y = top; y < top + Shown().char_height; ++y) {
        for (int x = 32; x < client.right - 32; ++x) {
            if (PagePixel(x, y) == kBlack) {
                black++;
                EXPECT_EQ(PagePixel(x - 1, y - 1), kWhite) << x << "," << y;
            }
        }
    }
    EXPECT_GT(black, 0);
}

// Each line is drawn in the font of its kind, black, centred on its own: the author in the
// bold italic font, which shows in other pixels than the bold one would.
TEST_F(DisplayDrawing, LinesInTheirFonts) {
    FitPage("@A Anonymous\r\nAnonymous\r\n", 0);
    EXPECT_EQ(DiffersFromText(WindowFonts().ItalicFont, "Anonymous", 30), 0);
    EXPECT_GT(DiffersFromText(WindowFonts().BoldFont, "Anonymous", 30), 0);
    EXPECT_EQ(DiffersFromText(WindowFonts().NormalFont, "Anonymous", 30 + Shown().char_height), 0);
}

struct CentredCase {
    const char* name;
    const char* family;
    int height;
};

class DisplayCentredInk : public DisplayDrawing, public ::testing::WithParamInterface<CentredCase> {
  protected:
    // The sum of the leftmost and the rightmost column of ink in a band of rows, plus one: the
    // page's width when the ink is centred exactly.
    int InkSpan(int top, int bottom) const {
        RECT client = ClientArea();
        int left = client.right, right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 24; x < client.right - 24; ++x)
                if (PagePixel(x, y) != kPage) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_LE(left, right) << "no ink";
        return left + right + 1;
    }
};

// An author line's ink, slanted as it is, is centred within one pixel like a text line's,
// whatever letters begin and end it (a leaning descender, an overhanging last letter), in every
// family and at the usual sizes. Upright text is centred by its advance, so an upright text
// line that begins with a J hanging left of it is not compared.
TEST_P(DisplayCentredInk, AuthorLinesAreCentredLikeTheOthers) {
    const CentredCase& c = GetParam();
    std::strcpy(DesiredFont, c.family);
    desired_char_height = c.height;
    ReleaseFonts();
    RemakeFonts();
    struct Name {
        const char* text;
        bool upright_centred;
    };
    const Name names[] = {{"Robert Burns", true},
                          {"Alfred, Lord Tennyson", true},
                          {"Gustavo Adolfo B\xC3\xA9"
                           "cquer",
                           true},
                          {"John Keats", false},
                          {"jiffy of Wyoming", false}};
    for (const Name& name : names) {
        // A wide line first, so that both lines are centred; blank lines between them, so that
        // no descender reaches the band of the line below.
        FitPage(std::string("a line much wider than the two that follow it\r\n\r\n@A ") +
                    name.text + "\r\n\r\n" + name.text + "\r\n",
                0);
        const int width = ClientArea().right;
        EXPECT_NEAR(InkSpan(30 + 2 * Shown().char_height, 30 + 3 * Shown().char_height), width, 2)
            << "author " << name.text;
        if (name.upright_centred || FontFamily(c.family) == FF_SCRIPT) {
            EXPECT_NEAR(InkSpan(30 + 4 * Shown().char_height, 30 + 5 * Shown().char_height), width,
                        2)
                << "text " << name.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, DisplayCentredInk,
    ::testing::Values(CentredCase{"Swiss12", "Swiss", 12}, CentredCase{"Swiss18", "Swiss", 18},
                      CentredCase{"Swiss24", "Swiss", 24}, CentredCase{"Roman18", "Roman", 18},
                      CentredCase{"Roman24", "Roman", 24}, CentredCase{"Modern18", "Modern", 18},
                      CentredCase{"Script18", "Script", 18}, CentredCase{"Script24", "Script", 24},
                      CentredCase{"Decorative18", "Decorative", 18}),
    [](const auto& info) { return std::string(info.param.name); });

// A later page with a title line of its own: the drawing pass gives back what the measuring
// pass measured, and measuring the page again gives the same.
TEST_F(DisplayDrawing, BothPassesMeasureAlike) {
    LoadText("@T Rain\r\nfirst\r\n@P\r\n@T A much longer second title\r\nsecond\r\n");
    window->Resize();
    Table().current_page = 1;
    int measured_x = 0;
    int measured_y = 0;
    window->ScanBuffer(0, &measured_x, &measured_y);
    Fit().poem_height = measured_y;
    int drawn_x = measured_x + 60;
    int drawn_y = measured_y + 60;
    window->ScanBuffer(1, &drawn_x, &drawn_y);
    EXPECT_EQ(drawn_x, measured_x);
    EXPECT_EQ(drawn_y, measured_y);
    int again_x = 0;
    int again_y = 0;
    window->ScanBuffer(0, &again_x, &again_y);
    EXPECT_EQ(again_x, measured_x);
    EXPECT_EQ(again_y, measured_y);
}

} // namespace

namespace {

// A page drawn by the engine alone, into a picture of its own with no window.
class PageEngineDrawing : public PageEngineTest {
  protected:
    void SetUp() override {
        PageEngineTest::SetUp();
        objects.CreateDrawingObjects(1);
    }
    void TearDown() override {
        DeleteObject(bitmap);
        DeleteObject(objects.GreyPen);
        DeleteObject(objects.WhitePen);
        PageEngineTest::TearDown();
    }

    // Counts the pixels of one colour in the rows from top to bottom of the picture, inside the
    // bevel (16 pixels in from each side, its pen 2 wide).
    int CountIn(HDC picture, int width, int top, int bottom, COLORREF colour) const {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 20; x < width - 20; ++x)
                count += GetPixel(picture, x, y) == colour ? 1 : 0;
        return count;
    }

    DrawingObjects objects;
    HBITMAP bitmap = 0;
};

// The grey page, its frame, the rows in black and the continuation mark in white, each where the
// layout put it; the block centred in a picture 60 pixels larger each way.
TEST_F(PageEngineDrawing, DrawsThePageItLaidOutWithoutAWindow) {
    const std::unique_ptr<Page> page = LayOut("soft rain\r\n@P\r\nlater\r\n", 0);
    ASSERT_EQ(page->paging, 1);
    ASSERT_EQ(page->row_count, 1);
    const PageFrame frame = {page->width + 60, page->height + 60, page->width, page->height};
    HDC picture =
        BeginPagePicture(hdc, frame.width, frame.height, GetStockObject(LTGRAY_BRUSH), &bitmap);
    ASSERT_NE(picture, 0);
    ASSERT_NE(bitmap, 0);
    DrawPage(picture, *page, frame, fonts, objects);
    const int h = page->char_height;
    EXPECT_EQ(GetPixel(picture, frame.width / 2, 5), RGB(128, 128, 128)) << "the frame's bar";
    EXPECT_EQ(GetPixel(picture, 25, frame.height / 2), RGB(192, 192, 192)) << "the page";
    EXPECT_GT(CountIn(picture, frame.width, 30, 30 + h, RGB(0, 0, 0)), 0) << "the row";
    EXPECT_EQ(CountIn(picture, frame.width, 30, 30 + h, RGB(255, 255, 255)), 0);
    EXPECT_GT(CountIn(picture, frame.width, 30 + 2 * h, 30 + 3 * h, RGB(255, 255, 255)), 0)
        << "the continuation mark";
    EXPECT_EQ(CountIn(picture, frame.width, 30 + h, 30 + 2 * h, RGB(0, 0, 0)), 0)
        << "the blank line above the mark";
    EndPagePicture(hdc, picture);
}

} // namespace
