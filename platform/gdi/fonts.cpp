// CreateFont: a logical font realized by the host.
#include "platform/core/layer_limits.h"
#include "platform/gdi/objects.h"
#include "platform/host/host.h"
#include "platform/text.h"

#include <cstring>

using namespace win16;
using namespace win16::gdi;

// A logical font, realized at once by the host (host/host_font.h): the family bits,
// weight, italic, underline and strike-out flags and the height are honoured; a positive height
// is the character cell height and a negative one the em height, in pixels. Width,
// escapement, orientation, character set, precision and quality are accepted and not used.
// The face name is read up to its NUL or 32 bytes (the classic face name limit), whichever
// comes first. 0 while the host is not running or when the handle table is full.
HFONT CreateFont(int nHeight, int /*nWidth*/, int /*nEscapement*/, int /*nOrientation*/,
                 int fnWeight, BYTE fdwItalic, BYTE fdwUnderline, BYTE fdwStrikeOut,
                 BYTE /*fdwCharSet*/, BYTE /*fdwOutputPrecision*/, BYTE /*fdwClipPrecision*/,
                 BYTE /*fdwQuality*/, BYTE fdwPitchAndFamily, LPCSTR lpszFace) {
    host::FontRequest request;
    request.height = nHeight;
    request.weight = fnWeight;
    request.italic = fdwItalic != 0;
    request.underline = fdwUnderline != 0;
    request.strike_out = fdwStrikeOut != 0;
    request.pitch_and_family = fdwPitchAndFamily;
    if (lpszFace)
        request.face =
            text::DesktopText(std::string_view(lpszFace, strnlen(lpszFace, kMaxFaceName)));
    std::shared_ptr<const host::RealizedFont> realized = host::RealizeFont(request);
    if (!realized)
        return 0;
    return AllocateHandle(ObjectKind::Font, std::make_unique<Font>(std::move(realized), false));
}
