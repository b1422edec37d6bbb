#include "platform/host/raster_icon_qt.h"

#include <cstdio>

namespace win16::host {
namespace {

constexpr int kMaxIconSide = 256;

// True when the first string is an XPM header ("width height colours chars-per-pixel") with
// values the reader can take.
bool SaneXpmHeader(const char* header) {
    if (!header)
        return false;
    int w = 0, h = 0, colours = 0, chars = 0;
    if (std::sscanf(header, "%d %d %d %d", &w, &h, &colours, &chars) != 4)
        return false;
    return w > 0 && h > 0 && w <= kMaxIconSide && h <= kMaxIconSide && colours > 0 &&
           colours <= 4096 && chars > 0 && chars <= 4;
}

} // namespace

std::shared_ptr<const IconImage> IconFromXpm(const char* const* xpm) {
    if (!xpm || !SaneXpmHeader(xpm[0]))
        return nullptr;
    QImage picture(xpm);
    if (picture.isNull())
        return nullptr;
    return std::make_shared<const IconImage>(picture.convertToFormat(QImage::Format_ARGB32));
}

std::shared_ptr<const IconImage> ApplicationIconImage() {
    static const std::shared_ptr<const IconImage> icon = [] {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        const QRgb black = qRgb(0, 0, 0), title = qRgb(0, 0, 128), body = qRgb(255, 255, 255);
        for (int y = 4; y < 28; ++y) {
            for (int x = 2; x < 30; ++x) {
                bool edge = x == 2 || x == 29 || y == 4 || y == 27;
                picture.setPixel(x, y, edge ? black : y < 10 ? title : body);
            }
        }
        return std::make_shared<const IconImage>(picture);
    }();
    return icon;
}

int IconWidth(const IconImage& icon) {
    return icon.image.width();
}
int IconHeight(const IconImage& icon) {
    return icon.image.height();
}

} // namespace win16::host
