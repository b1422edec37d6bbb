// Drawing for screens of device pixel ratios above 1, on the fake host: surfaces as many device
// pixels as the ratio makes of their logical size, fills and pens on whole device pixels, what
// is drawn alike at both edges (the page's frame) alike in the picture, copies device pixel for
// device pixel, icons from the drawing made for the device size, and logical pixels read back
// as at ratio 1.
#include "display/display.h"
#include "display/page_drawing.h"
#include "platform/gdi/xpm.h"
#include "platform/host/host_events.h"
#include "platform/testing.h"
#include "platform/win16.h"
#include "resources/icons/icon_1_40.xpm"
#include "resources/icons/icon_1_48.xpm"
#include "resources/icons/icon_1_64.xpm"
#include "resources/icons/icon_4_40.xpm"
#include "resources/icons/icon_4_48.xpm"
#include "resources/icons/icon_4_64.xpm"
#include "tests/support/printers.h"
#include "tests/unit/device_picture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using device_test::DeviceLength;
using device_test::DevicePicture;

constexpr HINSTANCE kInstance = 1;
constexpr COLORREF kGround = RGB(10, 20, 200);
constexpr COLORREF kInk = RGB(250, 40, 0);

LRESULT PlainProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

struct RatioCase {
    const char* name;
    double ratio;
    const char* const* top_left_art;     // the top-left ornament drawn for this ratio
    const char* const* bottom_right_art; // and the bottom-right one
};

const RatioCase kRatios[] = {
    {"OneAndAQuarter", 1.25, icon_1_40_xpm, icon_4_40_xpm},
    {"OneAndAHalf", 1.5, icon_1_48_xpm, icon_4_48_xpm},
    {"Two", 2, icon_1_64_xpm, icon_4_64_xpm},
};

class GdiScale : public ::testing::TestWithParam<RatioCase> {
  protected:
    void SetUp() override {
        win16::testing::SetDevicePixelRatio(GetParam().ratio);
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = kInstance;
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "GdiScaleTest";
        RegisterClass(&wc);
    }

    // A window whose client area is w by h, filled with the ground colour.
    HWND MakeWindow(int w, int h) {
        HWND hWnd = CreateWindow("GdiScaleTest", "Scale", WS_OVERLAPPED, 0, 0, w, h, 0, 0,
                                 kInstance, nullptr);
        EXPECT_NE(hWnd, 0);
        Fill(hWnd, RECT{0, 0, w, h}, kGround);
        return hWnd;
    }

    static void Fill(HWND hWnd, RECT rect, COLORREF colour) {
        HDC dc = GetDC(hWnd);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
        ReleaseDC(hWnd, dc);
    }

    double ratio() const { return GetParam().ratio; }
};

// The logical size stays; the device size is the logical one times the ratio, rounded. A fill
// covers whole device pixels, and every logical pixel reads back its colour.
TEST_P(GdiScale, SurfacesHoldTheirLogicalSizeInDevicePixels) {
    HWND hWnd = MakeWindow(121, 90);
    RECT client{};
    GetClientRect(hWnd, &client);
    EXPECT_EQ(client.right, 121);
    EXPECT_EQ(client.bottom, 90);
    win16::testing::DeviceSize size = win16::testing::ClientDeviceSize(hWnd);
    EXPECT_EQ(size.width, DeviceLength(121, ratio()));
    EXPECT_EQ(size.height, DeviceLength(90, ratio()));

    const RECT filled{10, 21, 77, 63};
    Fill(hWnd, filled, kInk);
    HDC dc = GetDC(hWnd);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 121; ++x) {
            bool inside =
                x >= filled.left && x < filled.right && y >= filled.top && y < filled.bottom;
            ASSERT_EQ(GetPixel(dc, x, y), inside ? kInk : kGround) << x << "," << y;
            ASSERT_EQ(win16::testing::ClientPixel(hWnd, x, y), inside ? kInk : kGround);
        }
    ReleaseDC(hWnd, dc);

    DevicePicture picture(hWnd);
    EXPECT_EQ(picture.Colours(0, 0, picture.width, picture.height),
              (std::set<COLORREF>{kGround, kInk}));
    int ink = 0;
    for (COLORREF c : picture.pixels)
        ink += c == kInk;
    // Within one device pixel of the area the ratio makes of it, each way.
    const double w = (filled.right - filled.left) * ratio(),
                 h = (filled.bottom - filled.top) * ratio();
    EXPECT_GE(ink, (w - 1) * (h - 1));
    EXPECT_LE(ink, (w + 1) * (h + 1));
}

// The page's frame and ornaments, drawn the same way at both edges (bars outlined by a 2-pixel
// pen, a 1-pixel line along their inner edge, a 2-pixel bevel further in), come out the same
// mirrored left to right and top to bottom (the bevel's white and grey halves taken as one), on
// surfaces of odd and even sizes, with no blended pixel.
TEST_P(GdiScale, WhatIsDrawnAlikeAtBothEdgesIsAlike) {
    DrawingObjects objects;
    objects.CreateDrawingObjects(kInstance);
    for (const POINT size : {POINT{120, 90}, POINT{121, 91}, POINT{137, 64}}) {
        const int w = size.x, h = size.y;
        HWND hWnd = MakeWindow(w, h);
        HDC dc = GetDC(hWnd);
        DrawFrame(dc, objects, w, h);
        DrawOrnaments(dc, objects, w, h);
        ReleaseDC(hWnd, dc);

        DevicePicture picture(hWnd);
        auto alike = [](COLORREF a, COLORREF b) {
            auto bevel = [](COLORREF c) {
                return c == RGB(255, 255, 255) || c == RGB(100, 100, 100);
            };
            return a == b || (bevel(a) && bevel(b));
        };
        EXPECT_EQ(picture.Asymmetric(picture.width, alike), 0) << w << " x " << h;
        EXPECT_EQ(picture.Colours(0, 0, picture.width, picture.height),
                  (std::set<COLORREF>{kGround, RGB(100, 100, 100), RGB(128, 128, 128),
                                      RGB(192, 192, 192), RGB(0, 0, 0), RGB(255, 255, 255)}));
        DestroyWindow(hWnd);
    }
}

// A pen takes whole device pixels: a 1-pixel pen at least one and at most as many as the ratio
// rounded up, a 2-pixel pen at least twice the ratio rounded down; at ratio 2 exactly 2 and 4.
TEST_P(GdiScale, PensAreWholeDevicePixelsWide) {
    HWND hWnd = MakeWindow(100, 100);
    HDC dc = GetDC(hWnd);
    for (int width : {1, 2}) {
        Fill(hWnd, RECT{0, 0, 100, 100}, kGround);
        HPEN pen = CreatePen(PS_SOLID, width, kInk);
        SelectObject(dc, pen);
        MoveTo(dc, 10, 37);
        LineTo(dc, 90, 37);
        MoveTo(dc, 61, 10);
        LineTo(dc, 61, 90);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);

        DevicePicture picture(hWnd);
        EXPECT_EQ(picture.Colours(0, 0, picture.width, picture.height),
                  (std::set<COLORREF>{kGround, kInk}));
        // Across the horizontal line at the device column of x = 30, and across the vertical
        // one at the device row of y = 70.
        int rows = 0, columns = 0;
        const int column = DeviceLength(30, ratio()), row = DeviceLength(70, ratio());
        for (int y = 0; y < picture.height; ++y)
            rows += picture.At(column, y) == kInk;
        for (int x = 0; x < picture.width; ++x)
            columns += picture.At(x, row) == kInk;
        for (int thickness : {rows, columns}) {
            EXPECT_GE(thickness, std::max(1, static_cast<int>(width * ratio()))) << "pen " << width;
            EXPECT_LE(thickness, static_cast<int>(std::ceil(width * ratio()))) << "pen " << width;
            if (ratio() == 2) {
                EXPECT_EQ(thickness, 2 * width);
            }
        }
    }
    ReleaseDC(hWnd, dc);
}

// A bitmap made for the window's context has its ratio: a picture drawn in it and copied to
// the window is, device pixel for device pixel, the picture drawn straight onto the window. A
// bitmap made at ratio 1 is copied so that each logical pixel shows its colour.
TEST_P(GdiScale, BitBltCopiesDevicePixels) {
    auto draw = [](HDC dc) {
        HBRUSH brush = CreateSolidBrush(kInk);
        RECT rect{3, 5, 40, 17};
        FillRect(dc, &rect, brush);
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 200, 0));
        SelectObject(dc, pen);
        MoveTo(dc, 0, 0);
        LineTo(dc, 59, 37);
        Rectangle(dc, 20, 20, 50, 35);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
        DeleteObject(brush);
    };
    HWND direct = MakeWindow(60, 40);
    HWND copied = MakeWindow(60, 40);
    HDC direct_dc = GetDC(direct);
    draw(direct_dc);
    ReleaseDC(direct, direct_dc);

    HDC window_dc = GetDC(copied);
    HDC memory = CreateCompatibleDC(window_dc);
    HBITMAP page = CreateCompatibleBitmap(window_dc, 60, 40);
    SelectObject(memory, page);
    RECT all{0, 0, 60, 40};
    HBRUSH ground = CreateSolidBrush(kGround);
    FillRect(memory, &all, ground);
    draw(memory);
    EXPECT_TRUE(BitBlt(window_dc, 0, 0, 60, 40, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(DevicePicture(copied).pixels, DevicePicture(direct).pixels);

    // A checkerboard at one device pixel a pixel.
    HDC plain = CreateCompatibleDC(0);
    HBITMAP board = CreateCompatibleBitmap(plain, 60, 40);
    SelectObject(plain, board);
    FillRect(plain, &all, ground);
    HBRUSH ink = CreateSolidBrush(kInk);
    for (int y = 0; y < 40; ++y)
        for (int x = (y % 2); x < 60; x += 2) {
            RECT square{x, y, x + 1, y + 1};
            FillRect(plain, &square, ink);
        }
    EXPECT_TRUE(BitBlt(window_dc, 0, 0, 60, 40, plain, 0, 0, SRCCOPY));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(win16::testing::ClientPixel(copied, x, y), GetPixel(plain, x, y))
                << x << "," << y;
    DeleteDC(plain);
    DeleteObject(board);
    DeleteObject(ink);
    DeleteObject(ground);
    DeleteDC(memory);
    DeleteObject(page);
    ReleaseDC(copied, window_dc);
}

// The ornaments are drawn from the art made for the device size, in the device corner: their
// opaque pixels as drawn there, the ground through the transparent ones.
TEST_P(GdiScale, IconsAreDrawnFromTheArtForTheDeviceSize) {
    HWND hWnd = MakeWindow(101, 80);
    HDC dc = GetDC(hWnd);
    EXPECT_TRUE(DrawIcon(dc, 0, 0, LoadIcon(kInstance, "ICON_1")));
    EXPECT_TRUE(DrawIcon(dc, 101 - 32, 80 - 32, LoadIcon(kInstance, "ICON_4")));
    ReleaseDC(hWnd, dc);
    DevicePicture picture(hWnd);
    std::optional<win16::host::Surface> top_left = win16::gdi::ReadXpm(GetParam().top_left_art);
    std::optional<win16::host::Surface> bottom_right =
        win16::gdi::ReadXpm(GetParam().bottom_right_art);
    ASSERT_TRUE(top_left && bottom_right);
    const int side = DeviceLength(32, ratio());
    ASSERT_EQ(top_left->Width(), side);
    ASSERT_EQ(bottom_right->Width(), side);
    const int ox = picture.width - side, oy = picture.height - side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            win16::host::Pixel a = top_left->Row(y)[x], b = bottom_right->Row(y)[x];
            ASSERT_EQ(picture.At(x, y), a >> 24 ? win16::host::ColourOf(a) : kGround)
                << x << "," << y;
            ASSERT_EQ(picture.At(ox + x, oy + y), b >> 24 ? win16::host::ColourOf(b) : kGround)
                << x << "," << y;
        }
}

// A window moved to a screen of another ratio gets a surface of that ratio, of the same logical
// size, which is painted again.
TEST_P(GdiScale, AWindowMovedToAnotherScreenIsDrawnAtItsRatio) {
    win16::testing::SetDevicePixelRatio(1);
    HWND hWnd = MakeWindow(50, 30);
    PAINTSTRUCT ps;
    BeginPaint(hWnd, &ps);
    EndPaint(hWnd, &ps);
    RECT update{};
    ASSERT_FALSE(GetUpdateRect(hWnd, &update, FALSE));
    win16::testing::SetDevicePixelRatio(ratio());
    win16::HostWindowScaleChanged(hWnd);
    win16::testing::DeviceSize size = win16::testing::ClientDeviceSize(hWnd);
    EXPECT_EQ(size.width, DeviceLength(50, ratio()));
    EXPECT_EQ(size.height, DeviceLength(30, ratio()));
    RECT client{};
    GetClientRect(hWnd, &client);
    EXPECT_EQ(client.right, 50);
    EXPECT_EQ(client.bottom, 30);
    EXPECT_TRUE(GetUpdateRect(hWnd, &update, FALSE));
    EXPECT_EQ(update.right, 50);
    EXPECT_EQ(update.bottom, 30);
}

INSTANTIATE_TEST_SUITE_P(Ratios, GdiScale, ::testing::ValuesIn(kRatios));

// At a ratio no art was made for, an icon takes the device pixels of its logical size there,
// drawn from the nearest larger art: its ink reaches across that size and no further.
TEST(GdiScaleOther, IconsAtARatioWithoutArtAreBroughtToTheDeviceSize) {
    win16::testing::SetDevicePixelRatio(1.75);
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = kInstance;
    wc.lpszClassName = "GdiScaleOther";
    RegisterClass(&wc);
    HWND hWnd = CreateWindow("GdiScaleOther", "Scale", WS_OVERLAPPED, 0, 0, 80, 60, 0, 0, kInstance,
                             nullptr);
    HDC dc = GetDC(hWnd);
    RECT all{0, 0, 80, 60};
    HBRUSH ground = CreateSolidBrush(kGround);
    FillRect(dc, &all, ground);
    DeleteObject(ground);
    EXPECT_TRUE(DrawIcon(dc, 0, 0, LoadIcon(kInstance, "ICON_1")));
    ReleaseDC(hWnd, dc);
    DevicePicture picture(hWnd);
    const int side = DeviceLength(32, 1.75); // 56
    int right = 0, bottom = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) != kGround) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    EXPECT_LE(right, side);
    EXPECT_LE(bottom, side);
    EXPECT_GE(right, side * 9 / 10);
    EXPECT_GE(bottom, side * 9 / 10);
    // The corner of the fan is the art's black outline.
    EXPECT_EQ(picture.At(0, 0), RGB(0, 0, 0));
}

} // namespace
