// The Qt host's realized fonts: a QFont at a pixel size, and the layout of a string in it,
// shared by measuring (font_text.cpp) and drawing (raster_text.cpp) so that both place every
// character alike.
//
// The font mapper (font_mapper.cpp) turns a request into a face. The family bits of the
// pitch-and-family byte choose one of fontconfig's generic families (roman: serif, swiss:
// sans-serif, modern: monospace, script: cursive, decorative: fantasy, don't care: the default,
// sans-serif; a fixed pitch with don't care asks for monospace). A face name that names an
// installed face is honoured; "Any" and unknown names are no face, and the family bits decide.
// A face that cannot draw Latin text (a symbol or dingbats face) is never chosen: the family
// then falls back to another face of its kind (for decorative, a display face such as URW
// Gothic), as it does when fontconfig offers only the default sans-serif face for a family
// other than swiss. A bold asked of a face that has none (the script face) is drawn emboldened:
// the outlines of its glyphs filled and stroked with a pen a twentieth of the pixel size wide,
// heavier all round as a bold face is, without crowding its joined letters (drawing it twice
// a pixel apart smudged it sideways). A positive height is matched by searching the pixel size
// whose integer ascent + descent is closest to it (on a tie, the smaller); the cell can then
// differ from the request by at most one pixel for ordinary faces.
//
// Glyphs are fully hinted, with FreeType's classic TrueType interpreter (host_application.cpp):
// every stem and edge snaps to the pixel grid and every glyph sits on a whole pixel, which draws
// the page's text sharpest at the usual sizes (the fontconfig default, slight hinting at
// fractional positions, leaves stems grey across two pixels). The choice is made here rather
// than left to the desktop, so that a text measures the same on every screen: the toolkit
// turns hinting off by itself on scaled screens. On a surface of another scale the text keeps
// these logical positions and its glyphs are drawn, hinted, at the device size.
#pragma once

#include "platform/host/host.h"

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
    int width = 0; // the advance, or for a slanted face the width that centres its ink
                   // (font_text.cpp)
};

class QtFont : public RealizedFont {
  public:
    QtFont(const QFont& qfont, BYTE family, bool embolden);

    int TextWidth(std::string_view bytes) const override;
    void DrawText(Surface& surface, int x, int y, std::string_view bytes,
                  COLORREF colour) const override;

    // The layout of the bytes: decoded text split at tabs (each tab advances to the next tab
    // stop), other control characters dropped, every run measured and placed. The reference
    // stays valid until the next call.
    const TextLayout& LayOut(std::string_view bytes) const;

    QFont font;
    QFontMetrics metrics;
    int tab_width; // eight space widths, at least 1
    // A bold asked of a face without one: the glyphs' outlines are filled and stroked with a pen
    // this many pixels wide; 0 for a face drawn as it is.
    double embolden;
    // The face leans (italic or oblique): its ink reaches past the advance at the right and
    // before the origin at the left, and its text is measured by where the ink lies.
    bool slanted;

  private:
    // Strings laid out before, by their bytes: a page is measured twice (by the measuring
    // and the drawing pass) and drawn once, so each line is measured only once.
    mutable std::unordered_map<std::string, TextLayout> layouts_;
    // The layout of the last string too long to keep.
    mutable TextLayout scratch_;
};

} // namespace win16::host
