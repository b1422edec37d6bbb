// Drawing objects and memory contexts: selection, deletion, stock objects, stale handles.
#include "tests/unit/gdi_canvas.h"

#include <gtest/gtest.h>

using gdi_test::Canvas;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Draws a horizontal line along row y from x = 0 to 10 with whatever pen is selected.
void LineAcross(HDC dc, int y) {
    MoveTo(dc, 0, y);
    LineTo(dc, 10, y);
}

// The system font is realized when a context first uses it for text; a context made before that
// still gives it back as the font it held, and writes with it.
TEST(GdiSelectObject, TheSystemFontIsTheSameBeforeAndAfterItsFirstUse) {
    HDC before = CreateCompatibleDC(0);
    HDC user = CreateCompatibleDC(0);
    ASSERT_NE(before, 0);
    ASSERT_NE(user, 0);
    TEXTMETRIC used{};
    ASSERT_TRUE(GetTextMetrics(user, &used));
    EXPECT_GT(used.tmHeight, 0);
    HFONT font = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Any");
    EXPECT_EQ(SelectObject(before, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(before, GetStockObject(SYSTEM_FONT)), font);
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetTextMetrics(before, &metrics));
    EXPECT_EQ(metrics.tmHeight, used.tmHeight);
    EXPECT_EQ(GetTextExtent(before, "Rain", 4), GetTextExtent(user, "Rain", 4));
    DeleteDC(before);
    DeleteDC(user);
    EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiSelectObject, ReturnsThePreviousObjectOfEachKind) {
    HDC dc = CreateCompatibleDC(0);
    ASSERT_NE(dc, 0);
    HPEN pen1 = CreatePen(PS_SOLID, 1, kRed);
    HPEN pen2 = CreatePen(PS_SOLID, 1, kGreen);
    HBRUSH brush = CreateSolidBrush(kRed);
    HFONT font = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Any");
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);

    EXPECT_EQ(SelectObject(dc, pen1), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, pen2), pen1);
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    HGDIOBJ default_bitmap = SelectObject(dc, bitmap);
    EXPECT_NE(default_bitmap, 0);
    EXPECT_EQ(SelectObject(dc, default_bitmap), bitmap);
    // Selecting one kind leaves the others alone.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen2);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);

    DeleteDC(dc);
    for (HGDIOBJ object :
         {HGDIOBJ(pen1), HGDIOBJ(pen2), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(bitmap)})
        EXPECT_TRUE(DeleteObject(object));
}

TEST(GdiSelectObject, NoneUnknownOrWrongKindChangesNothing) {
    Canvas canvas(12, 4);
    HPEN red = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(canvas.dc(), red);
    HPEN stale = CreatePen(PS_SOLID, 1, kGreen);
    DeleteObject(stale);
    HDC other_dc = CreateCompatibleDC(0);
    HICON icon = LoadIcon(0, IDI_APPLICATION);

    const HGDIOBJ refused[] = {0, stale, other_dc, icon, 0xFFFF};
    for (HGDIOBJ handle : refused) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(SelectObject(canvas.dc(), handle), 0);
    }
    LineAcross(canvas.dc(), 1);
    EXPECT_EQ(canvas.At(5, 1), kRed); // still the red pen
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(BLACK_PEN)), red);

    DeleteDC(other_dc);
    DeleteObject(red);
}

TEST(GdiDeleteObject, StockObjectsCannotBeDeleted) {
    const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH,  GRAY_BRUSH, DKGRAY_BRUSH,
                         BLACK_BRUSH, NULL_BRUSH,    WHITE_PEN,  BLACK_PEN,
                         NULL_PEN,    ANSI_VAR_FONT, SYSTEM_FONT};
    for (int index : stock) {
        SCOPED_TRACE(index);
        HGDIOBJ object = GetStockObject(index);
        ASSERT_NE(object, 0);
        EXPECT_FALSE(DeleteObject(object));
        EXPECT_EQ(GetStockObject(index), object);
    }
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
    EXPECT_EQ(GetStockObject(1000), 0);
}

TEST(GdiDeleteObject, RefusesOtherKindsAndStaleHandles) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_FALSE(DeleteObject(dc));
    EXPECT_FALSE(DeleteObject(LoadIcon(0, IDI_APPLICATION)));
    HBRUSH brush = CreateSolidBrush(kRed);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_TRUE(DeleteDC(dc)); // the context was not taken for an object
}

TEST(GdiStockObjects, BrushesHaveTheClassicColours) {
    const struct {
        int index;
        COLORREF colour;
    } brushes[] = {{WHITE_BRUSH, RGB(255, 255, 255)},
                   {LTGRAY_BRUSH, RGB(192, 192, 192)},
                   {GRAY_BRUSH, RGB(128, 128, 128)},
                   {DKGRAY_BRUSH, RGB(64, 64, 64)},
                   {BLACK_BRUSH, RGB(0, 0, 0)}};
    Canvas canvas(2, 2);
    for (auto [index, colour] : brushes) {
        SCOPED_TRACE(index);
        RECT all{0, 0, 2, 2};
        FillRect(canvas.dc(), &all, GetStockObject(index));
        EXPECT_EQ(canvas.At(1, 1), colour);
    }
    RECT all{0, 0, 2, 2};
    EXPECT_EQ(FillRect(canvas.dc(), &all, GetStockObject(NULL_BRUSH)), 1);
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 0)); // the null brush left the black
}

TEST(GdiStockObjects, PensHaveTheirColours) {
    const struct {
        int index;
        COLORREF expected; // at the line's pixel, over the background
    } pens[] = {{WHITE_PEN, RGB(255, 255, 255)}, {BLACK_PEN, RGB(0, 0, 0)}};
    for (auto [index, expected] : pens) {
        Canvas canvas(12, 3);
        SelectObject(canvas.dc(), GetStockObject(index));
        LineAcross(canvas.dc(), 1);
        EXPECT_EQ(canvas.At(4, 1), expected);
    }
    Canvas canvas(12, 3);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    LineAcross(canvas.dc(), 1);
    EXPECT_EQ(canvas.CountOf(canvas.background()), 36);
}

// Deleting objects while a context still holds them: the context keeps drawing with them.
TEST(GdiDeleteObject, ObjectsStillSelectedKeepWorking) {
    Canvas canvas(40, 30);
    HDC dc = canvas.dc();
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kGreen);
    HFONT font = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_ROMAN, "Any");
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    SelectObject(dc, font);
    DWORD extent_before = GetTextExtent(dc, "Mm", 2);

    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));

    Rectangle(dc, 2, 2, 8, 8);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(4, 4), kGreen);
    EXPECT_EQ(GetTextExtent(dc, "Mm", 2), extent_before);
    // The handles are stale now, so the context cannot hand them back.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), 0);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
}

TEST(GdiDeleteObject, BitmapStillSelectedKeepsItsPixels) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ default_bitmap = SelectObject(dc, bitmap);
    RECT r{0, 0, 8, 8};
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 255, 255));

    Canvas target(8, 8);
    EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 8, 8, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.At(7, 7), RGB(255, 255, 255));
    EXPECT_EQ(SelectObject(dc, default_bitmap), 0); // the deleted bitmap's stale handle
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiDeviceContext, StaleContextFailsHarmlessly) {
    HDC dc = CreateCompatibleDC(0);
    ASSERT_TRUE(DeleteDC(dc));
    RECT r{0, 0, 4, 4};
    TEXTMETRIC tm{};
    char face[32] = "unchanged";
    Canvas other(4, 4);
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), 0);
    EXPECT_EQ(FillRect(dc, &r, GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_FALSE(Rectangle(dc, 0, 0, 4, 4));
    EXPECT_EQ(MoveTo(dc, 1, 1), 0u);
    EXPECT_FALSE(LineTo(dc, 3, 3));
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
    EXPECT_EQ(GetTextExtent(dc, "x", 1), 0u);
    EXPECT_FALSE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(GetTextFace(dc, sizeof face, face), 0);
    EXPECT_STREQ(face, "unchanged");
    EXPECT_EQ(SetTextColor(dc, 0), 0xFFFFFFFFu);
    EXPECT_EQ(SetBkColor(dc, 0), 0xFFFFFFFFu);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), 0xFFFFFFFFu);
    EXPECT_FALSE(BitBlt(other.dc(), 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 4, other.dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, LoadIcon(0, IDI_APPLICATION)));
    EXPECT_EQ(CreateCompatibleBitmap(dc, 4, 4), 0);
    EXPECT_EQ(CreateCompatibleDC(dc), 0);
}

TEST(GdiDeviceContext, MemoryContextStartsWithOnePixel) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_NE(GetPixel(dc, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 0, 1), 0xFFFFFFFFu);
    HDC like = CreateCompatibleDC(dc);
    EXPECT_NE(like, 0);
    DeleteDC(like);
    DeleteDC(dc);
}

TEST(GdiDeviceContext, AttributesReturnThePreviousValue) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(SetTextColor(dc, kRed), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, kGreen), kRed);
    EXPECT_EQ(SetBkColor(dc, kRed), RGB(255, 255, 255));
    EXPECT_EQ(SetBkColor(dc, kGreen), kRed);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(MoveTo(dc, 5, 6), static_cast<DWORD>(MAKELONG(0, 0)));
    EXPECT_EQ(MoveTo(dc, -1, 2), static_cast<DWORD>(MAKELONG(5, 6)));
    EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(0xFFFF, 2)));
    DeleteDC(dc);
}

TEST(GdiBitmap, SizesOutsideTheLimitsGiveNoBitmap) {
    const struct {
        int width, height;
        bool made;
    } cases[] = {
        {1, 1, true},
        {0, 5, false},
        {5, 0, false},
        {-3, 5, false},
        {5, -3, false},
        {16384, 1, true},
        {1, 16384, true},
        {16385, 1, false},
        {1, 16385, false},
        {16384, 4097, false}, // more than 256 MB
        {-2147483647 - 1, -2147483647 - 1, false},
    };
    HDC dc = CreateCompatibleDC(0);
    for (auto [width, height, made] : cases) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        EXPECT_EQ(bitmap != 0, made);
        DeleteObject(bitmap);
    }
    EXPECT_EQ(CreateCompatibleBitmap(0, 4, 4), 0);
    DeleteDC(dc);
}

TEST(GdiBitmap, NewBitmapIsBlack) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);
    SelectObject(dc, bitmap);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 3, 0), 0xFFFFFFFFu);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(GdiPen, StylesAndWidths) {
    EXPECT_EQ(CreatePen(-1, 1, kRed), 0);
    EXPECT_EQ(CreatePen(42, 1, kRed), 0);

    const struct {
        int style, width;
        int lit; // pixels of a line of 10 points, each stamped width by width
    } cases[] = {{PS_SOLID, 0, 10}, {PS_SOLID, -5, 10}, {PS_SOLID, 1, 10},
                 {PS_SOLID, 3, 36}, {PS_NULL, 1, 0},    {PS_NULL, 4, 0}};
    for (auto [style, width, lit] : cases) {
        SCOPED_TRACE(std::to_string(style) + "/" + std::to_string(width));
        Canvas canvas(14, 8);
        HPEN pen = CreatePen(style, width, kRed);
        ASSERT_NE(pen, 0);
        SelectObject(canvas.dc(), pen);
        MoveTo(canvas.dc(), 2, 4);
        LineTo(canvas.dc(), 12, 4);
        EXPECT_EQ(canvas.CountOf(kRed), lit);
        SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

} // namespace
