// Drawing text into a surface: a QImage over the surface's own pixels, painted on by QPainter at
// the surface's scale, so that glyphs are drawn at the device size.
#include "platform/host/font_qt.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>

namespace win16::host {

void QtFont::DrawText(Surface& surface, int x, int y, std::string_view bytes,
                      COLORREF colour) const {
    if (surface.IsEmpty() || bytes.empty())
        return;
    const TextLayout& layout = LayOut(bytes);
    if (layout.runs.empty())
        return;
    // Text wholly outside the surface (with a generous margin for overhangs) is not drawn, so
    // far-off coordinates never reach the painter.
    const std::int64_t margin = measures_.ascent + measures_.descent + measures_.max_width;
    const std::int64_t left = x, top = y;
    if (left + layout.width + margin < 0 || left - margin > surface.Width() || top + margin < 0 ||
        top - margin > surface.Height())
        return;
    const double scale = surface.Scale();
    QImage image(
        reinterpret_cast<uchar*>(surface.Row(0)), surface.DeviceWidth(), surface.DeviceHeight(),
        static_cast<qsizetype>(surface.DeviceWidth()) * sizeof(Pixel), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setFont(font);
    const QColor ink(qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    painter.setPen(ink);
    // The cell's corner and the baseline fall on whole device pixels, where the surface puts
    // the logical position; the runs keep their logical offsets, which the painter scales.
    const double origin_x = static_cast<double>(surface.DeviceX(x)) / scale;
    const double baseline =
        static_cast<double>(surface.DeviceY(y) + std::lround(measures_.ascent * scale)) / scale;
    for (const TextRun& run : layout.runs) {
        const QPointF at(origin_x + run.x, baseline);
        if (embolden > 0) {
            QPainterPath path;
            path.addText(at, font, run.text);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(path, ink);
            painter.strokePath(path,
                               QPen(ink, embolden, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            painter.drawText(at, run.text);
        }
    }
}

} // namespace win16::host
