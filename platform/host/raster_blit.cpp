#include "platform/host/raster_icon_qt.h"
#include "platform/host/surface_qt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace win16::host {
namespace {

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

// Blends one icon pixel over a surface pixel by its alpha.
QRgb Over(QRgb dest, QRgb src) {
    int a = qAlpha(src);
    if (a == 255)
        return src | 0xFF000000u;
    if (a == 0)
        return dest;
    auto mix = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(src), qRed(dest)), mix(qGreen(src), qGreen(dest)),
                mix(qBlue(src), qBlue(dest)));
}

} // namespace

void Surface::CopyFrom(int x, int y, int w, int h, const Surface& source, int sx, int sy) {
    QImage& dest = impl_->image;
    const QImage& src = source.impl_->image;
    std::int64_t dx = x, dy = y, cw = w, ch = h, srcx = sx, srcy = sy;
    if (dest.isNull() || src.isNull() ||
        !ClipCopy(dx, dy, cw, ch, srcx, srcy, dest.width(), dest.height(), src.width(),
                  src.height()))
        return;
    const std::size_t row_bytes = static_cast<std::size_t>(cw) * sizeof(QRgb);
    const bool same = &dest == &src;
    // Copying within one surface downwards goes bottom-up, so rows are read before they are
    // overwritten; memmove takes care of overlap within a row.
    const bool bottom_up = same && dy > srcy;
    for (std::int64_t i = 0; i < ch; ++i) {
        std::int64_t row = bottom_up ? ch - 1 - i : i;
        const uchar* from = src.constScanLine(static_cast<int>(srcy + row)) + srcx * sizeof(QRgb);
        uchar* to = dest.scanLine(static_cast<int>(dy + row)) + dx * sizeof(QRgb);
        std::memmove(to, from, row_bytes);
    }
}

void Surface::DrawIcon(int x, int y, const IconImage& icon) {
    QImage& dest = impl_->image;
    const QImage& picture = icon.image;
    std::int64_t dx = x, dy = y, cw = picture.width(), ch = picture.height(), sx = 0, sy = 0;
    if (dest.isNull() || picture.isNull() ||
        !ClipCopy(dx, dy, cw, ch, sx, sy, dest.width(), dest.height(), picture.width(),
                  picture.height()))
        return;
    for (std::int64_t row = 0; row < ch; ++row) {
        const auto* from =
            reinterpret_cast<const QRgb*>(picture.constScanLine(static_cast<int>(sy + row))) + sx;
        auto* to = reinterpret_cast<QRgb*>(dest.scanLine(static_cast<int>(dy + row))) + dx;
        for (std::int64_t col = 0; col < cw; ++col)
            to[col] = Over(to[col], from[col]);
    }
}

} // namespace win16::host
