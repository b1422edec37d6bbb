// The font mapper: turns a logical font request (the arguments of CreateFont) into a real face
// at a pixel size, and measures text in it. Nothing here names Qt.
//
// The family bits of the pitch-and-family byte choose one of fontconfig's generic families
// (roman: serif, swiss: sans-serif, modern: monospace, script: cursive, decorative: fantasy,
// don't care: the default, sans-serif; a fixed pitch with don't care asks for monospace). A face
// name that names an installed face is honoured; "Any" and unknown names are no face, and the
// family bits decide. A face that cannot draw Latin text (a symbol or dingbats face) is never
// chosen: the family then falls back to another face of its kind (for decorative, a display
// face such as URW Gothic), as it does when fontconfig offers only the default sans-serif face
// for a family other than swiss. A bold asked of a face that has none is drawn overstruck.
//
// A positive height is matched by searching the pixel size whose integer ascent + descent is
// closest to it (on a tie, the smaller); the cell can then differ from the request by at most
// one pixel for ordinary faces.
#pragma once

#include "platform/win16.h"

#include <memory>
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
    std::string face; // empty or "Any" for no particular face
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

// A face at a pixel size, ready to measure and draw with. Immutable once made.
class RealizedFont;

// The face and pixel size that best meet the request; null while no host application runs.
// Results are cached, so equal requests share one realized font.
std::shared_ptr<const RealizedFont> RealizeFont(const FontRequest& request);

const FontMeasures& MeasuresOf(const RealizedFont& font);

// The name of the face chosen, without the foundry ("DejaVu Sans").
const std::string& FaceNameOf(const RealizedFont& font);

// The advance width of the text (bytes, decoded as for display). A tab advances to the next
// multiple of eight space widths from the start of the string; other control characters take
// no room and show nothing.
int TextWidth(const RealizedFont& font, std::string_view bytes);

} // namespace win16::host
