// Host-side form of a realized font and the layout of a string in it, shared by measuring
// (font_text.cpp) and drawing (raster_text.cpp) so that both place every character alike.
#pragma once

#include "platform/host/font_mapper.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace win16::host {

// One piece of a string between tabs, with its offset from the start of the string.
struct TextRun {
    QString text;
    int x;
};

struct TextLayout {
    std::vector<TextRun> runs;
    int width = 0;
};

class RealizedFont {
  public:
    RealizedFont(const QFont& qfont, BYTE family, bool overstrike);

    QFont font;
    QFontMetrics metrics;
    FontMeasures measures;
    std::string face;
    int tab_width;   // eight space widths, at least 1
    bool overstrike; // a bold asked of a face without one: drawn twice, one pixel apart

    // Strings laid out before, by their bytes: a page is measured twice (by the measuring
    // and the drawing pass) and drawn once, so each line is measured only once.
    mutable std::unordered_map<std::string, TextLayout> layouts;
    // The layout of the last string too long to keep.
    mutable TextLayout scratch;
};

// The layout of the bytes: decoded text split at tabs (each tab advances to the next tab
// stop), other control characters dropped, every run measured and placed. The reference
// stays valid until the next call.
const TextLayout& LayOutText(const RealizedFont& font, std::string_view bytes);

} // namespace win16::host
