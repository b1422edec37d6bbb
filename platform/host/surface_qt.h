// Host-side access to a surface's pixels, for the host's own code only.
#pragma once

#include "platform/host/surface.h"

#include <QImage>

namespace win16::host {

struct Surface::Impl {
    QImage image;
};

// The image behind a surface (Format_RGB32).
inline QImage& ImageOf(const Surface& surface) {
    return surface.impl().image;
}

// The Qt colour of a COLORREF.
inline QRgb ToQRgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace win16::host
