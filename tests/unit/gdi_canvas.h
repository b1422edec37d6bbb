// A small picture to draw on in GDI tests: a memory context with a compatible bitmap filled
// with a background colour, and helpers to read its pixels back.
#pragma once

#include "platform/win16.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gdi_test {

class Canvas {
  public:
    Canvas(int width, int height, COLORREF background = RGB(10, 20, 200))
        : width_(width), height_(height), background_(background), dc_(CreateCompatibleDC(0)),
          bitmap_(CreateCompatibleBitmap(dc_, width, height)) {
        default_bitmap_ = SelectObject(dc_, bitmap_);
        Fill(RECT{0, 0, width, height}, background);
    }
    ~Canvas() {
        SelectObject(dc_, default_bitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF background() const { return background_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

    // Fills a rectangle with a colour through a brush of its own.
    void Fill(RECT rect, COLORREF colour) const {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc_, &rect, brush);
        DeleteObject(brush);
    }

    // The smallest rectangle holding every pixel that is not the background; empty when there
    // is none.
    RECT InkBounds() const {
        RECT r{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (At(x, y) != background_) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }

    int CountOf(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                n += At(x, y) == colour;
        return n;
    }

    // Every pixel, row by row.
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    }

  private:
    int width_, height_;
    COLORREF background_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ default_bitmap_ = 0;
};

} // namespace gdi_test
