#include "platform/host/surface_qt.h"

#include <algorithm>

namespace win16::host {

Surface::Surface() : impl_(std::make_unique<Impl>()) {}

Surface::Surface(int w, int h, COLORREF fill) : impl_(std::make_unique<Impl>()) {
    if (w > 0 && h > 0) {
        impl_->image = QImage(w, h, QImage::Format_RGB32);
        impl_->image.fill(ToQRgb(fill));
    }
}

Surface::~Surface() = default;
Surface::Surface(Surface&&) noexcept = default;
Surface& Surface::operator=(Surface&&) noexcept = default;

int Surface::Width() const {
    return impl_->image.width();
}
int Surface::Height() const {
    return impl_->image.height();
}

COLORREF Surface::Pixel(int x, int y) const {
    const QImage& image = impl_->image;
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    QRgb p = image.pixel(x, y);
    return RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)),
               static_cast<BYTE>(qBlue(p)));
}

void Surface::Fill(const RECT& rect, COLORREF colour) {
    QImage& image = impl_->image;
    int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    int right = std::min(rect.right, image.width()), bottom = std::min(rect.bottom, image.height());
    if (left >= right || top >= bottom)
        return;
    QRgb value = ToQRgb(colour);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + left, row + right, value);
    }
}

} // namespace win16::host
