#include "platform/host/font_qt.h"
#include "platform/host/surface_qt.h"

#include <QPainter>

#include <cstdint>

namespace win16::host {

void Surface::DrawText(int x, int y, std::string_view bytes, const RealizedFont& font,
                       COLORREF colour) {
    QImage& image = impl_->image;
    if (image.isNull() || bytes.empty())
        return;
    const TextLayout& layout = LayOutText(font, bytes);
    if (layout.runs.empty())
        return;
    // Text wholly outside the surface (with a generous margin for overhangs) is not drawn, so
    // far-off coordinates never reach the painter.
    const std::int64_t margin =
        font.measures.ascent + font.measures.descent + font.measures.max_width;
    const std::int64_t left = x, top = y;
    if (left + layout.width + margin < 0 || left - margin > image.width() || top + margin < 0 ||
        top - margin > image.height())
        return;
    QPainter painter(&image);
    painter.setFont(font.font);
    painter.setPen(QColor(ToQRgb(colour)));
    const int baseline = y + font.measures.ascent;
    for (const TextRun& run : layout.runs) {
        painter.drawText(QPoint(x + run.x, baseline), run.text);
        if (font.overstrike)
            painter.drawText(QPoint(x + run.x + 1, baseline), run.text);
    }
}

} // namespace win16::host
