// The corner ornaments at every size they are drawn for: square, each the top-left one mirrored
// towards its own corner, and the larger drawings the shape and colours of the 32-pixel one.
#include "platform/gdi/xpm.h"
#include "resources/icons/icon_1.xpm"
#include "resources/icons/icon_1_40.xpm"
#include "resources/icons/icon_1_48.xpm"
#include "resources/icons/icon_1_64.xpm"
#include "resources/icons/icon_2.xpm"
#include "resources/icons/icon_2_40.xpm"
#include "resources/icons/icon_2_48.xpm"
#include "resources/icons/icon_2_64.xpm"
#include "resources/icons/icon_3.xpm"
#include "resources/icons/icon_3_40.xpm"
#include "resources/icons/icon_3_48.xpm"
#include "resources/icons/icon_3_64.xpm"
#include "resources/icons/icon_4.xpm"
#include "resources/icons/icon_4_40.xpm"
#include "resources/icons/icon_4_48.xpm"
#include "resources/icons/icon_4_64.xpm"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>

namespace {

using win16::host::Pixel;
using win16::host::Surface;

struct ArtCase {
    const char* name;
    int side;
    std::array<const char* const*, 4> corners; // top-left, top-right, bottom-left, bottom-right
};

const ArtCase kArt[] = {
    {"Side32", 32, {icon_1_xpm, icon_2_xpm, icon_3_xpm, icon_4_xpm}},
    {"Side40", 40, {icon_1_40_xpm, icon_2_40_xpm, icon_3_40_xpm, icon_4_40_xpm}},
    {"Side48", 48, {icon_1_48_xpm, icon_2_48_xpm, icon_3_48_xpm, icon_4_48_xpm}},
    {"Side64", 64, {icon_1_64_xpm, icon_2_64_xpm, icon_3_64_xpm, icon_4_64_xpm}},
};

class OrnamentArt : public ::testing::TestWithParam<ArtCase> {
  protected:
    static Surface Read(const char* const* xpm) {
        std::optional<Surface> picture = win16::gdi::ReadXpm(xpm);
        EXPECT_TRUE(picture.has_value());
        return picture ? std::move(*picture) : Surface();
    }
};

// Each corner's ornament is the top-left one turned towards its corner.
TEST_P(OrnamentArt, EachCornerMirrorsTheTopLeftOne) {
    const int n = GetParam().side;
    std::array<Surface, 4> corner;
    for (int k = 0; k < 4; ++k) {
        corner[k] = Read(GetParam().corners[k]);
        ASSERT_EQ(corner[k].Width(), n);
        ASSERT_EQ(corner[k].Height(), n);
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Pixel p = corner[0].Row(y)[x];
            ASSERT_EQ(corner[1].Row(y)[n - 1 - x], p) << x << "," << y;
            ASSERT_EQ(corner[2].Row(n - 1 - y)[x], p) << x << "," << y;
            ASSERT_EQ(corner[3].Row(n - 1 - y)[n - 1 - x], p) << x << "," << y;
        }
}

// A larger drawing is the 32-pixel fan drawn finer: at the 32-pixel ornament's pixel centres
// it is opaque where that one is, nearly everywhere, and it holds the same colours; the fan's
// corner is black.
TEST_P(OrnamentArt, LargerDrawingsHaveTheShapeOfTheSmallOne) {
    const int n = GetParam().side;
    const Surface base = Read(icon_1_xpm);
    const Surface art = Read(GetParam().corners[0]);
    ASSERT_EQ(art.Width(), n);
    int agree = 0;
    std::set<Pixel> base_colours, art_colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Pixel small = base.Row(y)[x];
            const Pixel large = art.Row((2 * y + 1) * n / 64)[(2 * x + 1) * n / 64];
            agree += (small >> 24 != 0) == (large >> 24 != 0);
            base_colours.insert(small);
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            art_colours.insert(art.Row(y)[x]);
    EXPECT_GE(agree, 32 * 32 * 97 / 100);
    EXPECT_EQ(art_colours, base_colours);
    EXPECT_EQ(art.Row(0)[0], 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OrnamentArt, ::testing::ValuesIn(kArt));

} // namespace
