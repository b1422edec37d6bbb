// The page on screens of device pixel ratios 1.25, 1.5 and 2: laid out in the same logical
// pixels as at ratio 1, its frame whole device pixels and symmetric, its ornaments the art made
// for the device size, and its text drawn at the device size rather than enlarged.
#include "display_fixture.h"
#include "platform/gdi/xpm.h"
#include "platform/host/host_events.h"
#include "resources/icons/icon_1_40.xpm"
#include "resources/icons/icon_1_48.xpm"
#include "resources/icons/icon_1_64.xpm"
#include "resources/icons/icon_2_40.xpm"
#include "resources/icons/icon_2_48.xpm"
#include "resources/icons/icon_2_64.xpm"
#include "resources/icons/icon_3_40.xpm"
#include "resources/icons/icon_3_48.xpm"
#include "resources/icons/icon_3_64.xpm"
#include "resources/icons/icon_4_40.xpm"
#include "resources/icons/icon_4_48.xpm"
#include "resources/icons/icon_4_64.xpm"
#include "tests/support/printers.h"
#include "tests/unit/device_picture.h"

#include <array>
#include <optional>

namespace {

using device_test::DeviceLength;
using device_test::DevicePicture;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBevelGrey = RGB(100, 100, 100);

struct RatioCase {
    const char* name;
    double ratio;
    std::array<const char* const*, 4> corners; // the art for this ratio, corner by corner
};

const RatioCase kRatios[] = {
    {"OneAndAQuarter", 1.25, {icon_1_40_xpm, icon_2_40_xpm, icon_3_40_xpm, icon_4_40_xpm}},
    {"OneAndAHalf", 1.5, {icon_1_48_xpm, icon_2_48_xpm, icon_3_48_xpm, icon_4_48_xpm}},
    {"Two", 2, {icon_1_64_xpm, icon_2_64_xpm, icon_3_64_xpm, icon_4_64_xpm}},
};

// A poem with a title, an author, text and a page break, so that every kind of line shows.
const std::string kPoem = "@T A Red, Red Rose\r\n@A Robert Burns\r\n\r\n"
                          "O my Luve is like a red, red rose\r\n"
                          "That\xE2\x80\x99s newly sprung in June;\r\n@P\r\n"
                          "O my Luve is like the melody\r\n";

const char* const kFamilies[] = {"Swiss", "Roman", "Script"};

class DisplayHiDpi : public DisplayTest, public ::testing::WithParamInterface<RatioCase> {
  protected:
    void SetUp() override {
        win16::testing::SetDevicePixelRatio(GetParam().ratio);
        DisplayTest::SetUp();
    }

    // Fits the poem's first page in a family and has the window painted from the bitmap.
    void ShowPage(const char* family) {
        std::strcpy(DesiredFont, family);
        ReleaseFonts();
        RemakeFonts();
        FitPage(kPoem, 0);
        InvalidateRect(hWnd, nullptr, TRUE);
        UpdateWindow(hWnd);
    }

    double ratio() const { return GetParam().ratio; }
};

// The layout knows nothing of the ratio: the page, its text block and the window's client area
// have the same logical size as at ratio 1, in every family; the device pixels are that size
// times the ratio.
TEST_P(DisplayHiDpi, PageHasTheLogicalSizeOfRatioOne) {
    for (const char* family : kFamilies) {
        win16::testing::SetDevicePixelRatio(1);
        win16::HostWindowScaleChanged(hWnd);
        ShowPage(family);
        const RECT at_one = ClientArea();
        const int width_at_one = Fit().poem_width, height_at_one = Fit().poem_height;

        win16::testing::SetDevicePixelRatio(ratio());
        win16::HostWindowScaleChanged(hWnd);
        ShowPage(family);
        const RECT scaled = ClientArea();
        EXPECT_EQ(scaled.right, at_one.right) << family;
        EXPECT_EQ(scaled.bottom, at_one.bottom) << family;
        EXPECT_EQ(Fit().poem_width, width_at_one) << family;
        EXPECT_EQ(Fit().poem_height, height_at_one) << family;
        win16::testing::DeviceSize device = win16::testing::ClientDeviceSize(hWnd);
        EXPECT_EQ(device.width, DeviceLength(scaled.right, ratio())) << family;
        EXPECT_EQ(device.height, DeviceLength(scaled.bottom, ratio())) << family;
    }
}

// The frame, ornaments included, is the same mirrored left to right and top to bottom (the
// bevel's white and grey halves taken as one), and holds no blended pixel.
TEST_P(DisplayHiDpi, FrameIsSymmetricInWholeDevicePixels) {
    ShowPage("Swiss");
    DevicePicture picture(hWnd);
    const int band = DeviceLength(24, ratio());
    auto alike = [](COLORREF a, COLORREF b) {
        auto bevel = [](COLORREF c) { return c == kWhite || c == kBevelGrey; };
        return a == b || (bevel(a) && bevel(b));
    };
    EXPECT_EQ(picture.Asymmetric(band, alike), 0);
    const std::set<COLORREF> frame_colours = {RGB(192, 192, 192), RGB(128, 128, 128), kBevelGrey,
                                              RGB(0, 0, 0), kWhite};
    for (const auto& [left, top, right, bottom] :
         {std::array<int, 4>{0, 0, picture.width, band},
          std::array<int, 4>{0, picture.height - band, picture.width, picture.height},
          std::array<int, 4>{0, 0, band, picture.height},
          std::array<int, 4>{picture.width - band, 0, picture.width, picture.height}}) {
        for (COLORREF c : picture.Colours(left, top, right, bottom))
            EXPECT_TRUE(frame_colours.count(c)) << std::hex << c;
    }
}

// Each corner shows the opaque pixels of the ornament's art for the device size, pixel for
// pixel, in the device corner.
TEST_P(DisplayHiDpi, OrnamentsAreTheArtForTheDeviceSize) {
    ShowPage("Swiss");
    DevicePicture picture(hWnd);
    const int side = DeviceLength(32, ratio());
    const POINT origins[4] = {{0, 0},
                              {picture.width - side, 0},
                              {0, picture.height - side},
                              {picture.width - side, picture.height - side}};
    for (int k = 0; k < 4; ++k) {
        std::optional<win16::host::Surface> art = win16::gdi::ReadXpm(GetParam().corners[k]);
        ASSERT_TRUE(art.has_value());
        ASSERT_EQ(art->Width(), side);
        int opaque = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const win16::host::Pixel p = art->Row(y)[x];
                if (p >> 24 == 0)
                    continue;
                opaque++;
                ASSERT_EQ(picture.At(origins[k].x + x, origins[k].y + y), win16::host::ColourOf(p))
                    << "corner " << k << " at " << x << "," << y;
            }
        EXPECT_GT(opaque, side * side / 2);
    }
}

// The text is drawn at the device size, not enlarged from ratio 1: of the logical pixels of the
// text block that hold ink and take more than one device pixel, most show more than one colour
// among their device pixels (at ratio 2: most 2 by 2 blocks are not of one colour), in every
// family.
TEST_P(DisplayHiDpi, TextIsDrawnAtTheDeviceSize) {
    for (const char* family : kFamilies) {
        ShowPage(family);
        DevicePicture picture(hWnd);
        int blocks = 0, mixed = 0;
        for (int y = 30; y < 30 + Fit().poem_height; ++y) {
            const int dy0 = DeviceLength(y, ratio()), dy1 = DeviceLength(y + 1, ratio());
            for (int x = 32; x < ClientArea().right - 32; ++x) {
                const int dx0 = DeviceLength(x, ratio()), dx1 = DeviceLength(x + 1, ratio());
                std::set<COLORREF> colours = picture.Colours(dx0, dy0, dx1, dy1);
                if ((dx1 - dx0) * (dy1 - dy0) < 2 ||
                    (colours.size() == 1 && *colours.begin() == RGB(192, 192, 192)))
                    continue;
                blocks++;
                mixed += colours.size() > 1;
            }
        }
        EXPECT_GT(blocks, 200) << family;
        EXPECT_GT(mixed * 2, blocks) << family << ": " << mixed << " of " << blocks;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, DisplayHiDpi, ::testing::ValuesIn(kRatios));

} // namespace
