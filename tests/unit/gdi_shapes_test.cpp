// Rectangles, lines and filled rectangles are pixel-exact: which pixels each call covers.
#include "tests/support/printers.h"
#include "tests/unit/gdi_canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

using gdi_test::Canvas;

namespace {

// The tests find pen and brush pixels by exact colour match, so these two must differ from each
// other and from the canvas background. If either matched the background, the counts would take in
// pixels that no call had touched.
constexpr COLORREF kPen = RGB(255, 0, 0);
constexpr COLORREF kBrush = RGB(0, 255, 0);

// What a pixel should show after the call: Untouched means it still has the canvas background,
// whether it lies outside the shape or was never painted.
enum Kind { Untouched, Outline, Fill };

// Coordinates are those of the canvas, not offsets from the rectangle's corner.
struct PixelCase {
    int x, y;
    Kind kind;
};

// Serves only the failure message; a value that is neither Outline nor Fill reads as "untouched".
std::string Name(Kind kind) {
    return kind == Outline ? "outline" : kind == Fill ? "fill" : "untouched";
}

struct RectangleCase {
    const char* name;
    int pen_width;
    // Handed to Rectangle as it stands, so right and bottom are one past the last pixel covered,
    // and the corners may come in either order.
    RECT rect;
    int outline_pixels; // in all
    // Both counts take in only what lands on the canvas, so a clipped case expects fewer pixels
    // than its full rectangle has.
    int fill_pixels;
    std::vector<PixelCase> pixels; // corners and edges
};

class GdiRectangle : public ::testing::TestWithParam<RectangleCase> {};

// The two checks complement each other: the totals catch stray or missing pixels anywhere on the
// canvas, while the listed pixels show that the right number also landed in the right places.
TEST_P(GdiRectangle, OutlineFillAndUntouchedPixels) {
    const RectangleCase& c = GetParam();
    // Must stay 14 by 12, because the Clipped case counts on it: 14 outline pixels are one full
    // row, and 14 * 4 fill pixels are the four rows above it.
    Canvas canvas(14, 12);
    HPEN pen = CreatePen(PS_SOLID, c.pen_width, kPen);
    HBRUSH brush = CreateSolidBrush(kBrush);
    SelectObject(canvas.dc(), pen);
    SelectObject(canvas.dc(), brush);
    EXPECT_TRUE(Rectangle(canvas.dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));

    EXPECT_EQ(canvas.CountOf(kPen), c.outline_pixels);
    EXPECT_EQ(canvas.CountOf(kBrush), c.fill_pixels);
    for (const PixelCase& p : c.pixels) {
        COLORREF expected = p.kind == Outline ? kPen
                            : p.kind == Fill  ? kBrush
                                              : canvas.background();
        EXPECT_EQ(canvas.At(p.x, p.y), expected)
            << "at (" << p.x << ", " << p.y << ") expected " << Name(p.kind);
    }
    // A pen or brush must not be deleted while a device context still has it selected, so stock
    // objects, which need no deleting, take their places first.
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

// How the totals come about: (2, 3)-(10, 9) covers 8 by 6 pixels, so a 1-pixel outline has 2 * 8 +
// 2 * 4 = 24 and the inside 6 * 4 = 24. With the 2-pixel pen the whole shape grows to 9 by 7 = 63,
// the inside shrinks to 5 by 3 = 15, and 63 - 15 = 48 are left for the outline.
INSTANTIATE_TEST_SUITE_P(
    PenWidths, GdiRectangle,
    ::testing::Values(
        // (2, 3)-(10, 9) with a 1-pixel pen: outline at columns 2 and 9, rows 3 and 8.
        RectangleCase{"OnePixel",
                      1,
                      {2, 3, 10, 9},
                      24,
                      24,
                      {{2, 3, Outline},
                       {9, 3, Outline},
                       {2, 8, Outline},
                       {9, 8, Outline},
                       {1, 3, Untouched},
                       {2, 2, Untouched},
                       {10, 8, Untouched},
                       {9, 9, Untouched},
                       {10, 9, Untouched},
                       {3, 4, Fill},
                       {8, 7, Fill},
                       {5, 3, Outline},
                       {5, 8, Outline},
                       {2, 5, Outline},
                       {9, 5, Outline},
                       {5, 4, Fill},
                       {5, 7, Fill},
                       {3, 5, Fill},
                       {8, 5, Fill}}},
        // The same with a 2-pixel pen: each outline point stamps a 2 by 2 square one pixel up
        // and left, so the outline covers columns 1-2 and 8-9 and rows 2-3 and 7-8.
        RectangleCase{
            "TwoPixels",
            2,
            {2, 3, 10, 9},
            48,
            15,
            {{1, 2, Outline},   {9, 2, Outline},   {1, 8, Outline},    {9, 8, Outline},
             {0, 2, Untouched}, {1, 1, Untouched}, {10, 8, Untouched}, {9, 9, Untouched},
             {0, 5, Untouched}, {1, 5, Outline},   {2, 5, Outline},    {3, 5, Fill},
             {7, 5, Fill},      {8, 5, Outline},   {9, 5, Outline},    {10, 5, Untouched},
             {5, 1, Untouched}, {5, 2, Outline},   {5, 3, Outline},    {5, 4, Fill},
             {5, 6, Fill},      {5, 7, Outline},   {5, 8, Outline},    {5, 9, Untouched}}},
        // Corners given the other way round make the same rectangle.
        RectangleCase{"SwappedCorners",
                      1,
                      {10, 9, 2, 3},
                      24,
                      24,
                      {{2, 3, Outline}, {9, 8, Outline}, {10, 9, Untouched}, {5, 5, Fill}}},
        // Reaching past the canvas: only the part on it is drawn; of the outline only the
        // bottom row is on it.
        RectangleCase{
            "Clipped",
            1,
            {-3, -3, 20, 5},
            14,
            14 * 4,
            {{0, 4, Outline}, {13, 4, Outline}, {0, 0, Fill}, {13, 3, Fill}, {0, 5, Untouched}}},
        // A rectangle one pixel wide is all outline; an empty one draws nothing.
        RectangleCase{"OneColumn", 1, {4, 2, 5, 6}, 4, 0, {{4, 2, Outline}, {4, 5, Outline}}},
        RectangleCase{"Empty", 1, {4, 2, 4, 6}, 0, 0, {{4, 2, Untouched}}}),
    [](const ::testing::TestParamInfo<RectangleCase>& info) { return info.param.name; });

TEST(GdiRectangleObjects, NullPenAndNullBrushLeavePixelsAlone) {
    Canvas canvas(14, 12);
    // Without a pen the brush does not spread into the border: the fill stays 6 by 4, and the
    // corner (2, 3) keeps the background.
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    HBRUSH brush = CreateSolidBrush(kBrush);
    SelectObject(canvas.dc(), brush);
    Rectangle(canvas.dc(), 2, 3, 10, 9);
    EXPECT_EQ(canvas.CountOf(kBrush), 24); // the inside only
    EXPECT_EQ(canvas.At(2, 3), canvas.background());

    // A fresh canvas, so that the fill drawn above cannot hide whether the hollow rectangle's
    // inside stays background.
    Canvas hollow(14, 12);
    HPEN pen = CreatePen(PS_SOLID, 1, kPen);
    SelectObject(hollow.dc(), pen);
    SelectObject(hollow.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(hollow.dc(), 2, 3, 10, 9);
    EXPECT_EQ(hollow.CountOf(kPen), 24);
    EXPECT_EQ(hollow.At(5, 5), hollow.background());

    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    SelectObject(hollow.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(brush);
    DeleteObject(pen);
}

using Points = std::set<std::pair<int, int>>;

struct LineCase {
    const char* name;
    int width;
    POINT from, to;
    // The complete set of pen pixels expected on the canvas. Being a set, it ignores the order in
    // which they are listed, so a case may follow the direction of its line.
    Points lit;
};

// Scans the whole canvas rather than the neighbourhood of the line, so a pixel lit far from it
// also ends up in the result and breaks the comparison.
Points LitPixels(const Canvas& canvas, COLORREF colour) {
    Points lit;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.At(x, y) == colour)
                lit.insert({x, y});
    return lit;
}

class GdiLine : public ::testing::TestWithParam<LineCase> {};

// Set equality fails on a missing pixel as well as on an extra one. The last MoveTo is there for
// its return value, the previous position with x in the low word and y in the high word, which
// shows where LineTo left off.
TEST_P(GdiLine, CoversItsPointsButTheLast) {
    const LineCase& c = GetParam();
    Canvas canvas(12, 12);
    HPEN pen = CreatePen(PS_SOLID, c.width, kPen);
    SelectObject(canvas.dc(), pen);
    MoveTo(canvas.dc(), c.from.x, c.from.y);
    EXPECT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
    EXPECT_EQ(LitPixels(canvas, kPen), c.lit);
    // The end point becomes the current position.
    EXPECT_EQ(MoveTo(canvas.dc(), 0, 0),
              static_cast<DWORD>(MAKELONG(static_cast<WORD>(c.to.x), static_cast<WORD>(c.to.y))));
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// On a slope the minor coordinate is rounded, with halves going towards the end point: in
// ShallowSlope y rises by 1/4 per column, so x = 2 gives 1.25 and stays on row 1, while x = 3
// gives 1.5 and moves to row 2. In WideDiagonal three points stamp 4 pixels each, and two of the
// 12 coincide, which leaves 10.
INSTANTIATE_TEST_SUITE_P(
    Directions, GdiLine,
    ::testing::Values(
        LineCase{"Right", 1, {2, 5}, {7, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        LineCase{"Left", 1, {7, 5}, {2, 5}, {{7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        LineCase{"Down", 1, {4, 1}, {4, 5}, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        LineCase{"Up", 1, {4, 5}, {4, 1}, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
        LineCase{"Diagonal", 1, {2, 2}, {6, 6}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        LineCase{"AntiDiagonal", 1, {6, 2}, {2, 6}, {{6, 2}, {5, 3}, {4, 4}, {3, 5}}},
        LineCase{"ShallowSlope",
                 1,
                 {1, 1},
                 {9, 3},
                 {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 3}}},
        LineCase{"SteepSlope",
                 1,
                 {3, 1},
                 {5, 9},
                 {{3, 1}, {3, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {5, 7}, {5, 8}}},
        LineCase{"NoLength", 1, {4, 4}, {4, 4}, {}},
        // A 2-pixel pen stamps a 2 by 2 square one pixel up and left of each point.
        LineCase{"WideRight",
                 2,
                 {2, 5},
                 {5, 5},
                 {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}},
        LineCase{"WideDown", 2, {4, 2}, {4, 4}, {{3, 1}, {4, 1}, {3, 2}, {4, 2}, {3, 3}, {4, 3}}},
        LineCase{"WideDiagonal",
                 2,
                 {2, 2},
                 {5, 5},
                 {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}, {4, 4}}},
        // From far outside the canvas to a point on it: only the part on the canvas shows.
        LineCase{"FromFarAway", 1, {-2000000000, 3}, {3, 3}, {{0, 3}, {1, 3}, {2, 3}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The frame outline of a page: a closed path of four lines lights every pixel of the inner
// rectangle, the corners included, because each line starts where the last one stopped.
TEST(GdiLinePath, ClosedPathLightsEveryEdgePixel) {
    Canvas canvas(20, 16);
    HDC dc = canvas.dc();
    // A stock pen needs neither creating nor deleting, so this test has nothing to clean up.
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, 3, 3);
    LineTo(dc, 16, 3);
    LineTo(dc, 16, 12);
    LineTo(dc, 3, 12);
    // Closes the path: it lights column 3 from row 12 up to row 4 and leaves out (3, 3), which the
    // first line has already lit.
    LineTo(dc, 3, 3);
    const COLORREF white = RGB(255, 255, 255);
    // Each line leaves out its end point, so no corner is counted twice: 13 + 9 + 13 + 9 = 44, the
    // same as the 14 by 10 rectangle less its 12 by 8 inside.
    EXPECT_EQ(canvas.CountOf(white), 2 * 13 + 2 * 9);
    for (auto [x, y] : {std::pair{3, 3}, {16, 3}, {16, 12}, {3, 12}, {9, 3}, {16, 7}})
        EXPECT_EQ(canvas.At(x, y), white) << x << "," << y;
    EXPECT_EQ(canvas.At(17, 12), canvas.background());
    EXPECT_EQ(canvas.At(4, 4), canvas.background());
}

struct FillCase {
    const char* name;
    RECT rect;
    // Right and bottom are excluded here too; all zeros means that nothing is painted.
    RECT filled; // the part expected on the 10 by 8 canvas
};

class GdiFillRect : public ::testing::TestWithParam<FillCase> {};

TEST_P(GdiFillRect, FillsThePartOnTheSurfaceRightAndBottomExcluded) {
    const FillCase& c = GetParam();
    // The expected parts in the cases are clipped by hand to this size, so the two must change
    // together.
    Canvas canvas(10, 8);
    HBRUSH brush = CreateSolidBrush(kBrush);
    // The result is 1 even when no pixel is painted, as in the Outside, Inverted and Empty cases.
    EXPECT_EQ(FillRect(canvas.dc(), &c.rect, brush), 1);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // For an all-zero expected part this is false everywhere, since no x is both >= 0 and
            // < 0, so the whole canvas must still be background.
            bool inside = x >= c.filled.left && x < c.filled.right && y >= c.filled.top &&
                          y < c.filled.bottom;
            EXPECT_EQ(canvas.At(x, y), inside ? kBrush : canvas.background()) << x << "," << y;
        }
    // The brush was passed as an argument and never selected, so it can be deleted without putting
    // a stock brush back first.
    DeleteObject(brush);
}

// OverBottomRight keeps columns 7-9 and rows 6-7, 6 pixels in all. The width in Everything is
// 4294967294, more than a 32-bit int holds, so it guards against computing right - left in that
// type. Inverted paints nothing, whereas Rectangle accepts swapped corners.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, GdiFillRect,
    ::testing::Values(
        FillCase{"Inside", {2, 1, 5, 4}, {2, 1, 5, 4}},
        FillCase{"OverTopLeft", {-5, -5, 3, 2}, {0, 0, 3, 2}},
        FillCase{"OverBottomRight", {7, 6, 100, 100}, {7, 6, 10, 8}},
        FillCase{"Everything", {-2147483647, -2147483647, 2147483647, 2147483647}, {0, 0, 10, 8}},
        FillCase{"Outside", {20, 20, 30, 30}, {0, 0, 0, 0}},
        FillCase{"Inverted", {5, 4, 2, 1}, {0, 0, 0, 0}},
        FillCase{"Empty", {3, 3, 3, 6}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(GdiFillRectArguments, BadBrushOrRectangleFails) {
    Canvas canvas(4, 4);
    // Covers the whole canvas, so a call that painted in spite of its bad brush would change the
    // background count of 4 * 4 = 16 checked at the end.
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(canvas.dc(), nullptr, GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_EQ(FillRect(canvas.dc(), &r, 0), 0);
    // A valid handle of the wrong kind: a pen where a brush is wanted fails just as a zero handle
    // does.
    EXPECT_EQ(FillRect(canvas.dc(), &r, GetStockObject(BLACK_PEN)), 0);
    EXPECT_EQ(canvas.CountOf(canvas.background()), 16);
}

} // namespace
