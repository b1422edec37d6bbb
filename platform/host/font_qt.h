// Host-side form of a realized font and the layout of a string in it, shared by measuring
// (font_text.cpp) and drawing (raster_text.cpp) so that both place every character alike.
#pragma once

#include "platform/host/font_mapper.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <string_view>
#include <vector>

namespace win16::host {

class RealizedFont {
  public:
    RealizedFont(const QFont& qfont, BYTE family, bool overstrike);

    QFont font;
    QFontMetrics metrics;
    FontMeasures measures;
    std::string face;
    int tab_width;   // eight space widths, at least 1
    bool overstrike; // a bold asked of a face without one: drawn twice, one pixel apart
};

// One piece of a string between tabs, with its offset from the start of the string.
struct TextRun {
    QString text;
    int x;
};

struct TextLayout {
    std::vector<TextRun> runs;
    int width = 0;
};

// Splits the decoded text at tabs, drops other control characters and places each run.
TextLayout LayOutText(const RealizedFont& font, std::string_view bytes);

} // namespace win16::host
