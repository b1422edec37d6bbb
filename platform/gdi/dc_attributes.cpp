// The attributes of a device context: text colour, background colour and background mode.
#include "platform/gdi/device_context.h"

using namespace win16;
using namespace win16::gdi;

// Sets the colour of text drawn by TextOut; returns the previous one (0xFFFFFFFF for a bad
// context).
COLORREF SetTextColor(HDC hDC, COLORREF crColor) {
    DeviceContext* dc = DCArgument(hDC);
    if (!dc)
        return kInvalidColour;
    COLORREF previous = dc->text_colour;
    dc->text_colour = crColor & 0x00FFFFFF;
    return previous;
}

// Sets the colour behind text drawn in OPAQUE mode; returns the previous one (0xFFFFFFFF for a
// bad context).
COLORREF SetBkColor(HDC hDC, COLORREF crColor) {
    DeviceContext* dc = DCArgument(hDC);
    if (!dc)
        return kInvalidColour;
    COLORREF previous = dc->bk_colour;
    dc->bk_colour = crColor & 0x00FFFFFF;
    return previous;
}

// Sets TRANSPARENT (only the glyphs are drawn) or OPAQUE (the text's cell is first filled with
// the background colour); returns the previous mode, or 0 for a bad context or mode.
int SetBkMode(HDC hDC, int nBkMode) {
    DeviceContext* dc = DCArgument(hDC);
    if (!dc || (nBkMode != TRANSPARENT && nBkMode != OPAQUE))
        return 0;
    int previous = dc->bk_mode;
    dc->bk_mode = nBkMode;
    return previous;
}
