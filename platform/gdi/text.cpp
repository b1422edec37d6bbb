// Text output and measurement in a device context's font.
#include "platform/text.h"
#include "platform/core/testing_state.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/pen_raster.h"

#include <algorithm>
#include <string_view>

using namespace win16;
using namespace win16::gdi;

namespace {

// The bytes of a string argument; a null string or a negative count is empty.
std::string_view Bytes(LPCSTR text, int count) {
    if (!text || count <= 0)
        return {};
    return std::string_view(text, static_cast<std::size_t>(count));
}

// The face of the context's font, or null: a stock font is realized here, on its first use.
const host::RealizedFont* FontOf(DeviceContext& dc) {
    if (!dc.font.data) {
        if (Font* stock = Lookup<Font>(dc.font.handle); stock && stock->stock)
            dc.font.data = RealizedStockFont(*stock);
    }
    return dc.font.data.get();
}

int CellHeight(const host::RealizedFont& font) {
    const host::FontMeasures& m = font.Measures();
    return m.ascent + m.descent;
}

} // namespace

// Draws nCount bytes of text in the context's font and text colour with the top-left corner of
// the first character cell at (x, y). In OPAQUE mode the cell of the whole string (its extent
// by the cell height) is filled with the background colour first. FALSE for a bad context or
// one whose window has gone.
BOOL TextOut(HDC hDC, int x, int y, LPCSTR lpString, int nCount) {
    DeviceContext* dc = DCArgument(hDC);
    host::Surface* surface = dc ? TargetOf(*dc) : nullptr;
    const host::RealizedFont* face = surface ? FontOf(*dc) : nullptr;
    if (!face)
        return FALSE;
    const std::string_view bytes = Bytes(lpString, nCount);
    const host::RealizedFont& font = *face;
    if (dc->bk_mode == OPAQUE) {
        int width = font.TextWidth(bytes);
        FillClipped(*surface, x, y, static_cast<long long>(x) + width,
                    static_cast<long long>(y) + CellHeight(font), dc->bk_colour);
    }
    font.DrawText(*surface, x, y, bytes, dc->text_colour);
    TargetChanged(*dc);
    testing_state::TextDrawn(hDC, x, y, bytes.data(), static_cast<int>(bytes.size()));
    return TRUE;
}

// The size of nCount bytes of text in the context's font: the width in the low word (at most
// 0xFFFF), the cell height in the high word; 0 for a bad context.
DWORD GetTextExtent(HDC hDC, LPCSTR lpString, int nCount) {
    DeviceContext* dc = DCArgument(hDC);
    const host::RealizedFont* face = dc ? FontOf(*dc) : nullptr;
    if (!face)
        return 0;
    const host::RealizedFont& font = *face;
    int width = std::clamp(font.TextWidth(Bytes(lpString, nCount)), 0, 0xFFFF);
    int height = std::clamp(CellHeight(font), 0, 0xFFFF);
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(height)));
}

// The measures of the context's font; tmHeight is the cell, ascent plus descent.
// tmPitchAndFamily holds the family bits and, as classic fonts report it, the low bit set
// for a variable-pitch face.
BOOL GetTextMetrics(HDC hDC, TEXTMETRIC* lpMetrics) {
    DeviceContext* dc = DCArgument(hDC);
    const host::RealizedFont* face = dc ? FontOf(*dc) : nullptr;
    if (!face || !lpMetrics)
        return FALSE;
    const host::FontMeasures& m = face->Measures();
    TEXTMETRIC tm{};
    tm.tmHeight = m.ascent + m.descent;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internal_leading;
    tm.tmExternalLeading = m.external_leading;
    tm.tmAveCharWidth = m.average_width;
    tm.tmMaxCharWidth = m.max_width;
    tm.tmWeight = m.weight;
    tm.tmItalic = m.italic ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmPitchAndFamily = static_cast<BYTE>(m.family | (m.fixed_pitch ? 0 : 1));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    *lpMetrics = tm;
    return TRUE;
}

// Copies the name of the context's face into the buffer: at most nCount - 1 bytes, cut at a
// character boundary, and a NUL. Returns the number of bytes copied before the NUL, 0 for a
// bad context or buffer.
int GetTextFace(HDC hDC, int nCount, LPSTR lpFaceName) {
    DeviceContext* dc = DCArgument(hDC);
    const host::RealizedFont* face = dc ? FontOf(*dc) : nullptr;
    if (!face || !lpFaceName || nCount <= 0)
        return 0;
    return text::CopyTextOut(face->FaceName(), lpFaceName, nCount);
}
