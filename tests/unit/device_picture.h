// A window's client area in device pixels, as it is shown, read through the testing seam, with
// the questions the tests of scaled screens ask of it: is it the same mirrored, which colours
// does it hold, and where is its ink.
#pragma once

#include "platform/testing.h"
#include "platform/win16.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace device_test {

// The device pixels a logical length takes at a ratio, as a surface rounds it.
inline int DeviceLength(int logical, double ratio) {
    return static_cast<int>(std::floor(logical * ratio + 0.5));
}

class DevicePicture {
  public:
    explicit DevicePicture(HWND hWnd) {
        win16::testing::DeviceSize size = win16::testing::ClientDeviceSize(hWnd);
        width = size.width;
        height = size.height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(win16::testing::ClientDevicePixel(hWnd, x, y));
    }

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // The pixels, within `band` pixels of an edge, that differ from their mirror image across
    // the middle, left to right and top to bottom; `alike` tells colours taken as one.
    int Asymmetric(int band, const std::function<bool(COLORREF, COLORREF)>& alike) const {
        int differ = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool near_edge = x < band || y < band || x >= width - band || y >= height - band;
                if (near_edge && (!alike(At(x, y), At(width - 1 - x, y)) ||
                                  !alike(At(x, y), At(x, height - 1 - y))))
                    differ++;
            }
        return differ;
    }

    // The colours of the pixels in [left, right) by [top, bottom).
    std::set<COLORREF> Colours(int left, int top, int right, int bottom) const {
        std::set<COLORREF> colours;
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                colours.insert(At(x, y));
        return colours;
    }

    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

} // namespace device_test
