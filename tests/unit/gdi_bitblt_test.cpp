// Copying pixels between contexts and drawing icons.
#include "platform/gdi/icons.h"
#include "platform/host/surface.h"
#include "platform/resource_script.h"
#include "tests/support/printers.h"
#include "tests/unit/gdi_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using gdi_test::Canvas;

namespace {

constexpr HINSTANCE kInstance = 1;

// A colour that tells each pixel of a source apart.
COLORREF PatternAt(int x, int y) {
    return RGB(x * 10, y * 10, 77);
}

void PaintPattern(const Canvas& canvas) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.Fill(RECT{x, y, x + 1, y + 1}, PatternAt(x, y));
}

struct BlitCase {
    const char* name;
    int x, y, w, h, sx, sy;
};

class GdiBitBlt : public ::testing::TestWithParam<BlitCase> {};

// Every destination pixel holds the source pixel it maps to when that lies inside both the
// copied area and the source, and keeps its own colour otherwise.
TEST_P(GdiBitBlt, CopiesTheAreaClippedToBothSurfaces) {
    const BlitCase& c = GetParam();
    Canvas source(12, 10);
    PaintPattern(source);
    Canvas dest(16, 14, RGB(1, 2, 3));
    EXPECT_TRUE(BitBlt(dest.dc(), c.x, c.y, c.w, c.h, source.dc(), c.sx, c.sy, SRCCOPY));
    for (int y = 0; y < dest.height(); ++y)
        for (int x = 0; x < dest.width(); ++x) {
            int sx = x - c.x + c.sx, sy = y - c.y + c.sy;
            bool copied = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && sx >= 0 &&
                          sy >= 0 && sx < source.width() && sy < source.height();
            EXPECT_EQ(dest.At(x, y), copied ? PatternAt(sx, sy) : dest.background())
                << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, GdiBitBlt,
    ::testing::Values(BlitCase{"Whole", 0, 0, 12, 10, 0, 0}, BlitCase{"Offset", 3, 2, 5, 4, 1, 2},
                      BlitCase{"PastTheSource", 2, 2, 20, 20, 6, 5},
                      BlitCase{"BeforeTheSource", 2, 2, 8, 8, -3, -2},
                      BlitCase{"PastTheDestination", 10, 9, 12, 10, 0, 0},
                      BlitCase{"BeforeTheDestination", -4, -3, 12, 10, 0, 0},
                      BlitCase{"Nothing", 2, 2, 0, 5, 0, 0},
                      BlitCase{"Negative", 2, 2, -5, -5, 0, 0},
                      BlitCase{"FarAway", 2000000000, 2000000000, 2000000000, 2000000000, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GdiBitBltWithin, OverlappingCopyInOneSurfaceActsAsThroughABuffer) {
    for (auto [dx, dy] : {std::pair{2, 2}, {-2, -3}, {3, 0}, {-2, 0}, {0, 1}, {1, 1}}) {
        Canvas canvas(12, 10);
        PaintPattern(canvas);
        EXPECT_TRUE(BitBlt(canvas.dc(), 2 + dx, 3 + dy, 6, 5, canvas.dc(), 2, 3, SRCCOPY));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(canvas.At(2 + dx + x, 3 + dy + y), PatternAt(2 + x, 3 + y))
                    << dx << "," << dy << " at " << x << "," << y;
    }
}

// A large surface may take the pixels of the one let go before it: whatever that one held and
// whatever their sizes, the new one holds its own colour in every device pixel, and the one
// still alive beside it keeps its own.
TEST(GdiSurfacePixels, ASurfaceMadeAfterAnotherWasLetGoHoldsOnlyItsOwnPixels) {
    using win16::host::PixelOf;
    using win16::host::Surface;
    struct Case {
        const char* name;
        int w, h;
        double scale;
    };
    const Case cases[] = {
        {"same size", 400, 300, 1},     {"a little smaller", 399, 299, 1},
        {"half the size", 200, 300, 1}, {"larger", 401, 300, 1},
        {"far smaller", 40, 30, 1},     {"the same at scale 2", 200, 150, 2},
    };
    const win16::host::Pixel own = PixelOf(RGB(200, 100, 50));
    const win16::host::Pixel kept = PixelOf(RGB(9, 8, 7));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface alive(300, 300, kept);
        {
            Surface before(400, 300, PixelOf(RGB(1, 2, 3)));
            before.Fill(RECT{0, 0, 400, 300}, RGB(4, 5, 6));
        }
        Surface after(c.w, c.h, own, c.scale);
        int others = 0;
        for (int y = 0; y < after.DeviceHeight(); ++y)
            for (int x = 0; x < after.DeviceWidth(); ++x)
                others += after.Row(y)[x] != own;
        EXPECT_EQ(others, 0);
        for (int y = 0; y < alive.DeviceHeight(); ++y)
            for (int x = 0; x < alive.DeviceWidth(); ++x)
                others += alive.Row(y)[x] != kept;
        EXPECT_EQ(others, 0) << "the surface still alive changed";
        Surface moved = std::move(after);
        EXPECT_EQ(moved.Row(moved.DeviceHeight() - 1)[moved.DeviceWidth() - 1], own);
    }
}

TEST(GdiBitBltArguments, OnlySourceCopyIsKnown) {
    Canvas source(4, 4), dest(4, 4, RGB(9, 9, 9));
    EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 0x00EE0086)); // SRCPAINT
    EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 4, 4, 0, 0, 0, SRCCOPY));
    EXPECT_EQ(dest.CountOf(RGB(9, 9, 9)), 16);
}

// A 32 by 32 icon: a quarter disc ("fan") of radius 20 around the top-left corner, dark grey
// with a black rim, and transparent everywhere else.
std::vector<std::string> FanRows() {
    std::vector<std::string> rows;
    for (int y = 0; y < 32; ++y) {
        std::string row;
        for (int x = 0; x < 32; ++x) {
            int r2 = x * x + y * y;
            row += r2 < 18 * 18 ? 'd' : r2 < 20 * 20 ? 'k' : ' ';
        }
        rows.push_back(row);
    }
    return rows;
}

bool InFan(int x, int y) {
    return x * x + y * y < 20 * 20;
}

class GdiDrawIcon : public ::testing::Test {
  protected:
    void SetUp() override {
        rows_ = FanRows();
        xpm_ = {"32 32 3 1", "  c None", "d c #404040", "k c #000000"};
        for (const std::string& row : rows_)
            xpm_.push_back(row.c_str());
        icon_ = win16::gdi::CreateIconFromXpm(xpm_.data());
        ASSERT_NE(icon_, 0);
    }
    std::vector<std::string> rows_;
    std::vector<const char*> xpm_;
    HICON icon_ = 0;
};

TEST_F(GdiDrawIcon, OnlyTheFanShows) {
    Canvas canvas(48, 48, RGB(0, 200, 0));
    EXPECT_TRUE(DrawIcon(canvas.dc(), 5, 7, icon_));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            int ix = x - 5, iy = y - 7;
            bool on_icon = ix >= 0 && iy >= 0 && ix < 32 && iy < 32;
            COLORREF expected = !on_icon || !InFan(ix, iy)    ? canvas.background()
                                : ix * ix + iy * iy < 18 * 18 ? RGB(0x40, 0x40, 0x40)
                                                              : RGB(0, 0, 0);
            ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
}

TEST_F(GdiDrawIcon, IsClippedAtTheEdges) {
    Canvas canvas(20, 20, RGB(0, 200, 0));
    EXPECT_TRUE(DrawIcon(canvas.dc(), -10, -12, icon_));
    EXPECT_EQ(canvas.At(0, 0), RGB(0x40, 0x40, 0x40)); // icon pixel (10, 12)
    EXPECT_EQ(canvas.At(19, 19), canvas.background());
    EXPECT_TRUE(DrawIcon(canvas.dc(), 15, 15, icon_));
    EXPECT_EQ(canvas.At(15, 15), RGB(0x40, 0x40, 0x40));
    EXPECT_TRUE(DrawIcon(canvas.dc(), -2000000000, 2000000000, icon_));
    EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, 0));
    EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, canvas.bitmap()));
}

TEST(GdiIconFromXpm, UnreadableArraysGiveNoIcon) {
    const char* no_header[] = {"not an xpm"};
    const char* too_big[] = {"100000 32 1 1", "  c None"};
    EXPECT_EQ(win16::gdi::CreateIconFromXpm(nullptr), 0);
    EXPECT_EQ(win16::gdi::CreateIconFromXpm(no_header), 0);
    EXPECT_EQ(win16::gdi::CreateIconFromXpm(too_big), 0);
}

// The program's icons load by name, once each: the class icon and the four corner ornaments,
// 32 by 32 and transparent around their drawing.
TEST(GdiLoadIcon, ProgramIconsLoadByName) {
    for (const char* name : {"versola", "ICON_1", "ICON_2", "ICON_3", "ICON_4"}) {
        SCOPED_TRACE(name);
        HICON icon = LoadIcon(kInstance, name);
        ASSERT_NE(icon, 0);
        EXPECT_EQ(LoadIcon(kInstance, name), icon);
        const win16::host::Surface* picture = win16::gdi::IconPictureOf(icon);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), 32);
        EXPECT_EQ(picture->Height(), 32);
        if (std::string(name) != "versola") {
            Canvas canvas(32, 32, RGB(0, 255, 255));
            DrawIcon(canvas.dc(), 0, 0, icon);
            int kept = canvas.CountOf(canvas.background());
            EXPECT_GT(kept, 0);       // something outside the fan shows the page
            EXPECT_LT(kept, 32 * 32); // and the fan itself is drawn
        }
    }
    EXPECT_EQ(LoadIcon(kInstance, "icon_1"), LoadIcon(kInstance, "ICON_1"));
}

TEST(GdiLoadIcon, UnknownNamesGiveNoIcon) {
    EXPECT_EQ(LoadIcon(kInstance, "NO_SUCH_ICON"), 0);
    EXPECT_EQ(LoadIcon(kInstance, nullptr), 0);
    EXPECT_EQ(LoadIcon(kInstance, MAKEINTRESOURCE(7)), 0);
    EXPECT_EQ(LoadIcon(0, "ICON_1"), 0);
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(7)), 0);
}

TEST(GdiLoadIcon, StockApplicationIconAndArrowCursor) {
    HICON application = LoadIcon(0, IDI_APPLICATION);
    ASSERT_NE(application, 0);
    EXPECT_EQ(LoadIcon(0, IDI_APPLICATION), application);
    Canvas canvas(32, 32, RGB(0, 255, 255));
    EXPECT_TRUE(DrawIcon(canvas.dc(), 0, 0, application));
    EXPECT_LT(canvas.CountOf(canvas.background()), 32 * 32);

    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    ASSERT_NE(arrow, 0);
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
    win16::gdi::CursorShape shape{};
    EXPECT_TRUE(win16::gdi::CursorShapeOf(arrow, &shape));
    EXPECT_EQ(shape, win16::gdi::CursorShape::Arrow);
    EXPECT_FALSE(win16::gdi::CursorShapeOf(application, &shape));
    EXPECT_EQ(LoadCursor(kInstance, IDC_ARROW), 0);
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(1)), 0);
}

} // namespace
