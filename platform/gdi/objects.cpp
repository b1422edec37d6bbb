// Pens, brushes and stock objects in the handle table, and DeleteObject.
#include "platform/gdi/objects.h"
#include "platform/core/layer_limits.h"
#include "platform/host/host.h"

#include <algorithm>
#include <array>

namespace win16::gdi {
namespace {

constexpr int kStockCount = SYSTEM_FONT + 1;

std::array<HGDIOBJ, kStockCount>& StockTable() {
    static std::array<HGDIOBJ, kStockCount> table{};
    return table;
}

// Stores a new object; stock objects live as long as the process.
HGDIOBJ AddHandle(ObjectKind kind, std::unique_ptr<HandleObject> object, bool stock) {
    return stock ? AllocatePermanentHandle(kind, std::move(object))
                 : AllocateHandle(kind, std::move(object));
}

template <class Object, class Data> HGDIOBJ AddObject(Data data, bool stock) {
    using Stored = typename decltype(Object::data)::element_type;
    return AddHandle(Object::kKind,
                     std::make_unique<Object>(std::make_shared<Stored>(std::move(data)), stock),
                     stock);
}

// The system font, once the host can make fonts: its face is realized when the font is first
// used for text (RealizedStockFont), so that a context that writes none costs none.
HGDIOBJ AddSystemFont() {
    if (!host::CanRealizeFonts())
        return 0;
    return AddHandle(ObjectKind::Font, std::make_unique<Font>(nullptr, true), true);
}

} // namespace

const std::shared_ptr<const host::RealizedFont>& RealizedStockFont(Font& font) {
    if (!font.data) {
        host::FontRequest request;
        request.pitch_and_family = VARIABLE_PITCH | FF_SWISS;
        font.data = host::RealizeFont(request);
    }
    return font.data;
}

namespace {

// Makes the stock object of an index; 0 for an index that names none, or when it cannot be
// made yet (a font before the host runs).
HGDIOBJ MakeStockObject(int index) {
    switch (index) {
    case WHITE_BRUSH:
        return AddObject<Brush>(BrushStyle{false, RGB(255, 255, 255)}, true);
    case LTGRAY_BRUSH:
        return AddObject<Brush>(BrushStyle{false, RGB(192, 192, 192)}, true);
    case GRAY_BRUSH:
        return AddObject<Brush>(BrushStyle{false, RGB(128, 128, 128)}, true);
    case DKGRAY_BRUSH:
        return AddObject<Brush>(BrushStyle{false, RGB(64, 64, 64)}, true);
    case BLACK_BRUSH:
        return AddObject<Brush>(BrushStyle{false, RGB(0, 0, 0)}, true);
    case NULL_BRUSH:
        return AddObject<Brush>(BrushStyle{true, 0}, true);
    case WHITE_PEN:
        return AddObject<Pen>(PenStyle{false, 1, RGB(255, 255, 255)}, true);
    case BLACK_PEN:
        return AddObject<Pen>(PenStyle{false, 1, RGB(0, 0, 0)}, true);
    case NULL_PEN:
        return AddObject<Pen>(PenStyle{true, 1, 0}, true);
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
        return AddSystemFont();
    default:
        return 0;
    }
}

} // namespace

HGDIOBJ StockObject(int index) {
    if (index < 0 || index >= kStockCount)
        return 0;
    HGDIOBJ& slot = StockTable()[static_cast<std::size_t>(index)];
    if (slot == 0)
        slot = MakeStockObject(index);
    return slot;
}

HBITMAP DefaultBitmap() {
    static HBITMAP bitmap = 0;
    if (bitmap == 0)
        bitmap = AllocatePermanentHandle(
            ObjectKind::Bitmap,
            std::make_unique<Bitmap>(
                std::make_shared<host::Surface>(1, 1, host::PixelOf(RGB(0, 0, 0))), true));
    return bitmap;
}

} // namespace win16::gdi

using namespace win16;
using namespace win16::gdi;

// The stock pen, brush or font of the index; 0 for an index that names none.
HGDIOBJ GetStockObject(int nIndex) {
    return StockObject(nIndex);
}

// A pen of the style, width and colour. PS_NULL draws nothing; the other classic styles
// (dashes, inside frame) draw solid lines. A width below 1 is 1. 0 for an unknown style.
HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    constexpr int kLastStyle = 6; // PS_INSIDEFRAME
    if (nPenStyle < PS_SOLID || nPenStyle > kLastStyle)
        return 0;
    int width = nWidth < 1 ? 1 : std::min(nWidth, kMaxPenWidth);
    return AddObject<Pen>(PenStyle{nPenStyle == PS_NULL, width, crColor & 0x00FFFFFF}, false);
}

// A brush that fills with one colour.
HBRUSH CreateSolidBrush(COLORREF crColor) {
    return AddObject<Brush>(BrushStyle{false, crColor & 0x00FFFFFF}, false);
}

// Frees a pen, brush, font or bitmap. Stock objects and handles of other kinds are refused
// (FALSE). A context that still holds the object keeps using it until it selects another.
BOOL DeleteObject(HGDIOBJ hObject) {
    bool stock;
    switch (HandleKind(hObject)) {
    case ObjectKind::Pen:
        stock = Lookup<Pen>(hObject)->stock;
        break;
    case ObjectKind::Brush:
        stock = Lookup<Brush>(hObject)->stock;
        break;
    case ObjectKind::Font:
        stock = Lookup<Font>(hObject)->stock;
        break;
    case ObjectKind::Bitmap:
        stock = Lookup<Bitmap>(hObject)->stock;
        break;
    default:
        TraceRefusedHandle("DeleteObject", hObject, "drawing object");
        return FALSE;
    }
    if (stock)
        return FALSE;
    FreeHandle(hObject);
    return TRUE;
}
