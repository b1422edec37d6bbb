// Device contexts on a window's client area: drawing reaches the window's surface, bitmaps
// cannot be selected, and a context whose window has gone draws nothing.
#include "platform/testing.h"
#include "platform/win16.h"
#include "tests/unit/gdi_canvas.h"

#include <gtest/gtest.h>

namespace {

constexpr HINSTANCE kInstance = 1;

LRESULT PlainProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

class GdiWindowDC : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = kInstance;
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "GdiWindowDCTest";
        RegisterClass(&wc);
        window_ = CreateWindow("GdiWindowDCTest", "GDI", WS_OVERLAPPED | WS_CAPTION, 10, 10, 120,
                               90, 0, 0, kInstance, nullptr);
        ASSERT_NE(window_, 0);
        RECT client{};
        GetClientRect(window_, &client);
        width_ = client.right;
        height_ = client.bottom;
        ASSERT_GT(width_, 20);
        ASSERT_GT(height_, 20);
    }
    void TearDown() override {
        if (IsWindow(window_))
            DestroyWindow(window_);
    }
    HWND window_ = 0;
    int width_ = 0, height_ = 0;
};

TEST_F(GdiWindowDC, DrawingReachesTheClientSurface) {
    HDC dc = GetDC(window_);
    ASSERT_NE(dc, 0);
    RECT all{0, 0, width_, height_};
    FillRect(dc, &all, GetStockObject(DKGRAY_BRUSH));
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    MoveTo(dc, 2, 5);
    LineTo(dc, 12, 5);
    EXPECT_EQ(win16::testing::ClientPixel(window_, 0, 0), RGB(64, 64, 64));
    EXPECT_EQ(win16::testing::ClientPixel(window_, 11, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 11, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, width_, 0), 0xFFFFFFFFu);

    // A page drawn in memory and copied to the window.
    gdi_test::Canvas page(20, 10, RGB(192, 192, 192));
    EXPECT_TRUE(BitBlt(dc, 30, 40, 20, 10, page.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(win16::testing::ClientPixel(window_, 30, 40), RGB(192, 192, 192));
    EXPECT_EQ(win16::testing::ClientPixel(window_, 50, 40), RGB(64, 64, 64));
    // And back: a memory context like the window's.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    SelectObject(mem, bitmap);
    EXPECT_TRUE(BitBlt(mem, 0, 0, 4, 4, dc, 9, 4, SRCCOPY));
    EXPECT_EQ(GetPixel(mem, 2, 1), RGB(255, 0, 0));
    DeleteDC(mem);
    DeleteObject(bitmap);

    SelectObject(dc, GetStockObject(BLACK_PEN));
    ReleaseDC(window_, dc);
    DeleteObject(red);
}

TEST_F(GdiWindowDC, BitmapsCannotBeSelectedAndTheContextIsNotDeleted) {
    HDC dc = GetDC(window_);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    ASSERT_NE(bitmap, 0);
    EXPECT_EQ(SelectObject(dc, bitmap), 0);
    EXPECT_FALSE(DeleteDC(dc)); // window contexts go back with ReleaseDC
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    ReleaseDC(window_, dc);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0); // released: stale now
    DeleteObject(bitmap);
}

TEST_F(GdiWindowDC, ContextOfADestroyedWindowDrawsNothing) {
    HDC dc = GetDC(window_);
    ASSERT_NE(dc, 0);
    HFONT font = CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_ROMAN, "Any");
    SelectObject(dc, font);
    DWORD extent = GetTextExtent(dc, "verse", 5);
    DestroyWindow(window_);

    RECT r{0, 0, 10, 10};
    gdi_test::Canvas canvas(8, 8);
    EXPECT_EQ(FillRect(dc, &r, GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_FALSE(Rectangle(dc, 0, 0, 10, 10));
    EXPECT_FALSE(LineTo(dc, 5, 5));
    EXPECT_FALSE(TextOut(dc, 0, 0, "verse", 5));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, LoadIcon(0, IDI_APPLICATION)));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 8, 8, canvas.dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 8, 8, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(dc, 0, 0), 0xFFFFFFFFu);
    // Measuring needs no surface and still answers.
    EXPECT_EQ(GetTextExtent(dc, "verse", 5), extent);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    EXPECT_NE(bitmap, 0);
    DeleteObject(bitmap);
    EXPECT_EQ(canvas.CountOf(canvas.background()), 64);

    ReleaseDC(window_, dc);
    EXPECT_EQ(GetDC(window_), 0);
    DeleteObject(font);
}

} // namespace
