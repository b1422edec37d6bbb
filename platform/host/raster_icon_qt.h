// Host-side access to an icon's picture, e.g. for showing it as a window's desktop icon.
#pragma once

#include "platform/host/raster_icon.h"

#include <QImage>

namespace win16::host {

class IconImage {
  public:
    explicit IconImage(QImage picture) : image(std::move(picture)) {}
    QImage image; // Format_ARGB32, not premultiplied
};

inline const QImage& QImageOf(const IconImage& icon) {
    return icon.image;
}

} // namespace win16::host
