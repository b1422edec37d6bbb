// GDI drawing objects (pens, brushes, fonts, bitmaps) in the layer's handle table.
//
// Each handle object holds its attributes through a shared pointer, and a device context that
// selects the object takes a share of its own. DeleteObject frees the handle at once, so the
// handle goes stale, while a device context that still holds the object keeps drawing with it
// until another object of that kind is selected or the context is deleted. Stock objects are
// made on first use, live as long as the process and cannot be deleted.
#pragma once

#include "platform/core/handles.h"
#include "platform/host/host_font.h"
#include "platform/host/surface.h"

#include <memory>

namespace win16::gdi {

struct PenStyle {
    bool null; // PS_NULL: draws nothing
    int width; // at least 1
    COLORREF colour;
};

struct BrushStyle {
    bool null; // NULL_BRUSH: fills nothing
    COLORREF colour;
};

// A handle object of kind K that shares its attributes of type Data.
template <class Data, ObjectKind K> struct GdiObject : HandleObject {
    static constexpr ObjectKind kKind = K;
    GdiObject(std::shared_ptr<Data> d, bool is_stock) : data(std::move(d)), stock(is_stock) {}
    std::shared_ptr<Data> data;
    bool stock;
};

using Pen = GdiObject<const PenStyle, ObjectKind::Pen>;
using Brush = GdiObject<const BrushStyle, ObjectKind::Brush>;
using Font = GdiObject<const host::RealizedFont, ObjectKind::Font>;
using Bitmap = GdiObject<host::Surface, ObjectKind::Bitmap>;

// The stock object for a GetStockObject index, made on first use; 0 for an unknown index.
HGDIOBJ StockObject(int index);

// The face of a stock font, realized on its first use (null only while the host cannot).
const std::shared_ptr<const host::RealizedFont>& RealizedStockFont(Font& font);

// The 1 by 1 bitmap that a new memory context holds until a bitmap is selected into it.
HBITMAP DefaultBitmap();

} // namespace win16::gdi
