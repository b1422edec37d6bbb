// Drawing text into a surface: a QImage over the surface's own pixels, painted on by QPainter.
#include "platform/host/font_qt.h"

#include <QImage>
#include <QPainter>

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
    QImage image(reinterpret_cast<uchar*>(surface.Row(0)), surface.Width(), surface.Height(),
                 static_cast<qsizetype>(surface.Width()) * sizeof(Pixel), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour))));
    const int baseline = y + measures_.ascent;
    for (const TextRun& run : layout.runs) {
        painter.drawText(QPoint(x + run.x, baseline), run.text);
        if (overstrike)
            painter.drawText(QPoint(x + run.x + 1, baseline), run.text);
    }
}

} // namespace win16::host
