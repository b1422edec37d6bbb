// Host-side form of a realized font and the layout of a string in it, shared by measuring
// (font_text.cpp) and drawing (raster_text.cpp) so that both place every character alike.
#pragma once

#include "platform/host/font_mapper.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace win16::host {

// One piece of a string between tabs: its shaped glyphs, positioned from its own start on
// the baseline, and its offset from the start of the string.
struct TextRun {
    QList<QGlyphRun> glyphs;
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

    // Strings laid out before, by their bytes: a page is measured twice and drawn once, so
    // each line is shaped only once.
    mutable std::unordered_map<std::string, TextLayout> layouts;
};

// The layout of the bytes: decoded text split at tabs (each tab advances to the next tab
// stop), other control characters dropped, every run shaped and placed. The reference stays
// valid until the next call.
const TextLayout& LayOutText(const RealizedFont& font, std::string_view bytes);

} // namespace win16::host
