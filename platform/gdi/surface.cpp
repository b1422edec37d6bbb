// The layer's pixel surfaces: where logical coordinates fall on device pixels, filling, copying
// between surfaces and drawing icons, pixel by pixel on the plain buffer, never anti-aliased.
#include "platform/host/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace win16::host {
namespace {

// Blocks of at least this many pixels (a page's bitmap, a window's client area) are large.
constexpr std::size_t kLargeBlock = 32 * 1024;

// The block of the large surface let go last (the one before it is freed). The program makes a new
// bitmap at every fit of the page and lets the one before go, of the same size or nearly: the spare
// serves the next one, so that no fit asks the system for megabytes anew (which, mapped fresh, are
// zeroed page by page) and no freed block is left behind in the C library's heap.
struct SpareBlock {
    Pixel* pixels = nullptr;
    std::size_t capacity = 0;
};

SpareBlock& Spare() {
    static SpareBlock spare;
    return spare;
}

// A large block of count pixels mapped from the system with its pages in place: a new surface
// is filled whole at once, and pages the system puts in all together cost about two thirds of
// what they cost one fault at a time.
Pixel* MapLargeBlock(std::size_t count) {
    void* block = mmap(nullptr, count * sizeof(Pixel), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<Pixel*>(block);
}

void UnmapLargeBlock(Pixel* pixels, std::size_t capacity) {
    if (pixels != nullptr)
        munmap(pixels, capacity * sizeof(Pixel));
}

// A block of at least count pixels, and the pixels it holds: the spare when it fits, without
// holding more than twice what is asked, else a new one.
std::pair<Pixel*, std::size_t> TakeBlock(std::size_t count) {
    if (count < kLargeBlock)
        return {new Pixel[count], count};
    SpareBlock& spare = Spare();
    if (spare.pixels != nullptr && spare.capacity >= count && spare.capacity / 2 <= count) {
        std::pair<Pixel*, std::size_t> block{spare.pixels, spare.capacity};
        spare = SpareBlock{};
        return block;
    }
    return {MapLargeBlock(count), count};
}

// A w by h area at (x, y) on a destination and (sx, sy) on a source, cut down to the part
// that lies inside both; false when nothing is left.
bool ClipCopy(std::int64_t& x, std::int64_t& y, std::int64_t& w, std::int64_t& h, std::int64_t& sx,
              std::int64_t& sy, int dest_w, int dest_h, int src_w, int src_h) {
    auto clip_axis = [](std::int64_t& d, std::int64_t& s, std::int64_t& len, int dest_len,
                        int src_len) {
        std::int64_t shift = std::max<std::int64_t>({0, -d, -s});
        d += shift;
        s += shift;
        len -= shift;
        len = std::min<std::int64_t>({len, dest_len - d, src_len - s});
        return len > 0;
    };
    return clip_axis(x, sx, w, dest_w, src_w) && clip_axis(y, sy, h, dest_h, src_h);
}

// Sets n pixels to one value: one pixel, then copies of what is done, doubling, so that the work
// is a few block copies however large the area.
void FillPixels(Pixel* pixels, std::size_t n, Pixel value) {
    if (n == 0)
        return;
    pixels[0] = value;
    for (std::size_t done = 1; done < n;) {
        std::size_t chunk = std::min(done, n - done);
        std::memcpy(pixels + done, pixels, chunk * sizeof(Pixel));
        done += chunk;
    }
}

// Blends one icon pixel over a surface pixel by its alpha.
Pixel Over(Pixel dest, Pixel src) {
    const unsigned a = src >> 24;
    if (a == 255)
        return src;
    if (a == 0)
        return dest;
    auto mix = [a](Pixel s, Pixel d, int shift) {
        unsigned sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return Pixel{(sc * a + dc * (255 - a) + 127) / 255} << shift;
    };
    return 0xFF000000u | mix(src, dest, 16) | mix(src, dest, 8) | mix(src, dest, 0);
}

// The number of device pixels that `logical` pixels take at a scale, rounded; at least 1.
int DeviceLength(int logical, double scale) {
    return std::max(1, static_cast<int>(std::floor(logical * scale + 0.5)));
}

// Where a coordinate, in halves of a logical pixel, falls on an axis of `logical` pixels that
// has `device` pixels. At scale 1 it is the pixel that holds it. At other scales it is rounded
// to the nearest device pixel edge, counted from the near edge of the axis, so that the two
// halves of the axis mirror each other. Coordinates as far off as an int and a pen reach are
// exact.
std::int64_t DeviceOfHalves(long long halves, int logical, int device, double scale) {
    double at;
    if (scale == 1)
        at = std::floor(static_cast<double>(halves) / 2);
    else if (halves <= logical)
        at = std::floor(static_cast<double>(halves) * scale / 2 + 0.5);
    else
        at = device - std::floor(static_cast<double>(2LL * logical - halves) * scale / 2 + 0.5);
    return static_cast<std::int64_t>(at);
}

// The same, brought into [-1, device + 1], which keeps everything that clipping needs.
int ClampedDeviceOfHalves(long long halves, int logical, int device, double scale) {
    return static_cast<int>(
        std::clamp<std::int64_t>(DeviceOfHalves(halves, logical, device, scale), -1, device + 1));
}

// The device span [*from, *to) of a logical span given by its device edges, at least one pixel
// wide when the logical span is not empty.
void AtLeastOnePixel(int* from, int* to) {
    if (*to <= *from)
        *to = *from + 1;
}

// For each of `count` destination pixels, the source pixel under its centre, when `count`
// pixels stand for `source_count` source pixels starting at `source_from`.
std::vector<int> Sampled(int count, int source_from, int source_count) {
    std::vector<int> map(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        map[static_cast<std::size_t>(i)] =
            source_from + static_cast<int>((2LL * i + 1) * source_count / (2LL * count));
    return map;
}

} // namespace

Surface::Surface(int w, int h, Pixel pixel, double scale) {
    scale_ = std::isfinite(scale) && scale > 1 ? scale : 1;
    if (w <= 0 || h <= 0)
        return;
    width_ = w;
    height_ = h;
    device_width_ = DeviceLength(w, scale_);
    device_height_ = DeviceLength(h, scale_);
    const std::size_t count =
        static_cast<std::size_t>(device_width_) * static_cast<std::size_t>(device_height_);
    const auto [block, capacity] = TakeBlock(count);
    pixels_ = std::unique_ptr<Pixel[], ReleasePixels>(block, ReleasePixels{capacity});
    FillPixels(pixels_.get(), count, pixel);
}

void ReleasePixels::operator()(Pixel* pixels) const {
    if (capacity < kLargeBlock) {
        delete[] pixels;
        return;
    }
    SpareBlock& spare = Spare();
    UnmapLargeBlock(spare.pixels, spare.capacity);
    spare = SpareBlock{pixels, capacity};
}

std::int64_t Surface::DeviceXOfHalves(long long halves) const {
    return DeviceOfHalves(halves, width_, device_width_, scale_);
}

std::int64_t Surface::DeviceYOfHalves(long long halves) const {
    return DeviceOfHalves(halves, height_, device_height_, scale_);
}

COLORREF Surface::ColourAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const auto row = static_cast<int>(std::min<std::int64_t>(DeviceY(y), device_height_ - 1));
    const auto column = static_cast<int>(std::min<std::int64_t>(DeviceX(x), device_width_ - 1));
    return ColourOf(Row(row)[column]);
}

void Surface::Fill(const RECT& rect, COLORREF colour) {
    FillHalves(2LL * rect.left, 2LL * rect.top, 2LL * rect.right, 2LL * rect.bottom, colour);
}

void Surface::FillHalves(long long left, long long top, long long right, long long bottom,
                         COLORREF colour) {
    if (IsEmpty() || left >= right || top >= bottom)
        return;
    int dl = ClampedDeviceOfHalves(left, width_, device_width_, scale_);
    int dr = ClampedDeviceOfHalves(right, width_, device_width_, scale_);
    int dt = ClampedDeviceOfHalves(top, height_, device_height_, scale_);
    int db = ClampedDeviceOfHalves(bottom, height_, device_height_, scale_);
    AtLeastOnePixel(&dl, &dr);
    AtLeastOnePixel(&dt, &db);
    FillDevice(RECT{dl, dt, dr, db}, colour);
}

void Surface::FillDevice(const RECT& rect, COLORREF colour) {
    int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    int right = std::min(rect.right, device_width_), bottom = std::min(rect.bottom, device_height_);
    if (left >= right || top >= bottom)
        return;
    const std::size_t count = static_cast<std::size_t>(right - left);
    FillPixels(Row(top) + left, count, PixelOf(colour));
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(Row(y) + left, Row(top) + left, count * sizeof(Pixel));
}

void Surface::CopyFrom(int x, int y, int w, int h, const Surface& source, int sx, int sy) {
    std::int64_t lx = x, ly = y, lw = w, lh = h, lsx = sx, lsy = sy;
    if (IsEmpty() || source.IsEmpty() ||
        !ClipCopy(lx, ly, lw, lh, lsx, lsy, width_, height_, source.width_, source.height_))
        return;
    // The logical area clipped lies within int on both surfaces.
    const int cx = static_cast<int>(lx), cy = static_cast<int>(ly);
    const int cw = static_cast<int>(lw), ch = static_cast<int>(lh);
    const int csx = static_cast<int>(lsx), csy = static_cast<int>(lsy);
    // Within the surfaces, device positions lie within int.
    int dl = static_cast<int>(DeviceX(cx)), dr = static_cast<int>(DeviceX(cx + cw));
    int dt = static_cast<int>(DeviceY(cy)), db = static_cast<int>(DeviceY(cy + ch));
    int sl = static_cast<int>(source.DeviceX(csx)), sr = static_cast<int>(source.DeviceX(csx + cw));
    int st = static_cast<int>(source.DeviceY(csy)), sb = static_cast<int>(source.DeviceY(csy + ch));
    AtLeastOnePixel(&dl, &dr);
    AtLeastOnePixel(&dt, &db);
    AtLeastOnePixel(&sl, &sr);
    AtLeastOnePixel(&st, &sb);
    dr = std::min(dr, device_width_);
    db = std::min(db, device_height_);
    sr = std::min(sr, source.device_width_);
    sb = std::min(sb, source.device_height_);
    if (dl >= dr || dt >= db || sl >= sr || st >= sb)
        return;

    if (dr - dl == sr - sl && db - dt == sb - st) {
        const std::size_t row_bytes = static_cast<std::size_t>(dr - dl) * sizeof(Pixel);
        // Copying within one surface downwards goes bottom-up, so rows are read before they are
        // overwritten; memmove takes care of overlap within a row.
        const bool bottom_up = &source == this && dt > st;
        for (int i = 0; i < db - dt; ++i) {
            int row = bottom_up ? db - dt - 1 - i : i;
            std::memmove(Row(dt + row) + dl, source.Row(st + row) + sl, row_bytes);
        }
        return;
    }

    // Areas of different device sizes: each destination pixel takes the source pixel under its
    // centre, read from a copy when source and destination are one surface.
    const std::vector<int> columns = Sampled(dr - dl, sl, sr - sl);
    const std::vector<int> rows = Sampled(db - dt, st, sb - st);
    std::vector<Pixel> copy;
    const Pixel* from = nullptr;
    std::size_t stride = 0;
    if (&source == this) {
        stride = static_cast<std::size_t>(device_width_);
        copy.assign(pixels_.get(),
                    pixels_.get() + stride * static_cast<std::size_t>(device_height_));
        from = copy.data();
    } else {
        stride = static_cast<std::size_t>(source.device_width_);
        from = source.pixels_.get();
    }
    for (int i = 0; i < db - dt; ++i) {
        const Pixel* source_row =
            from + static_cast<std::size_t>(rows[static_cast<std::size_t>(i)]) * stride;
        Pixel* to = Row(dt + i) + dl;
        for (int j = 0; j < dr - dl; ++j)
            to[j] = source_row[columns[static_cast<std::size_t>(j)]];
    }
}

void Surface::DrawIcon(int x, int y, const Surface& icon) {
    std::int64_t dx = DeviceX(x), dy = DeviceY(y), cw = icon.device_width_,
                 ch = icon.device_height_, sx = 0, sy = 0;
    if (IsEmpty() || icon.IsEmpty() ||
        !ClipCopy(dx, dy, cw, ch, sx, sy, device_width_, device_height_, icon.device_width_,
                  icon.device_height_))
        return;
    for (std::int64_t row = 0; row < ch; ++row) {
        const Pixel* from = icon.Row(static_cast<int>(sy + row)) + sx;
        Pixel* to = Row(static_cast<int>(dy + row)) + dx;
        for (std::int64_t col = 0; col < cw; ++col)
            to[col] = Over(to[col], from[col]);
    }
}

} // namespace win16::host
