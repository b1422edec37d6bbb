// Fonts as the host realizes them: the layer asks for a logical font (the arguments of
// CreateFont) and gets a face at a pixel size behind this interface, which measures text and
// draws it into a surface. The host's font mapper decides which face meets a request.
#pragma once

#include "platform/host/surface.h"
#include "platform/win16.h"

#include <string>
#include <string_view>

namespace win16::host {

// What a program asks of a font.
struct FontRequest {
    // > 0: the character cell height (ascent + descent) in pixels; < 0: the em height, the
    // character height without internal leading; 0: the default, a cell of about 16 pixels.
    int height = 0;
    int weight = FW_NORMAL; // 1 to 1000; 0 is normal
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    BYTE pitch_and_family = DEFAULT_PITCH | FF_DONTCARE;
    std::string face; // UTF-8; empty or "Any" for no particular face
};

// Measures of a realized font, in pixels.
struct FontMeasures {
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int average_width = 0;
    int max_width = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool fixed_pitch = false;
    BYTE family = FF_DONTCARE; // the FF_ bits the face was chosen for
};

// A face at a pixel size, ready to measure and draw with; immutable once made. Text is given
// as bytes, read as text::DesktopText reads them. A tab advances to the next multiple of eight
// space widths from the start of the string; other control characters take no room and show
// nothing. Measuring and drawing place every character alike.
class RealizedFont {
  public:
    virtual ~RealizedFont() = default;

    const FontMeasures& Measures() const { return measures_; }

    // The name of the face chosen, without the foundry ("DejaVu Sans"), as UTF-8.
    const std::string& FaceName() const { return face_; }

    // The advance width of the text.
    virtual int TextWidth(std::string_view bytes) const = 0;

    // Draws the glyphs of the text (anti-aliased) in the colour, with the top-left corner of
    // the first character cell at (x, y); the rest of the surface is left as it was.
    virtual void DrawText(Surface& surface, int x, int y, std::string_view bytes,
                          COLORREF colour) const = 0;

  protected:
    // Set by the host that realized the font, once.
    FontMeasures measures_;
    std::string face_;
};

} // namespace win16::host
