// SelectObject: the pen, brush, font or bitmap a device context draws with.
#include "platform/gdi/device_context.h"

using namespace win16;
using namespace win16::gdi;

namespace {

// Puts the object into the selection and returns the handle of the object it held; 0 when that
// handle has since been deleted (it no longer names what the context holds). A stock font
// selected before it was first used holds no face yet, and is still the font held.
template <class Object, class Data>
HGDIOBJ Replace(Selection<Data>& selection, HGDIOBJ handle, Object& object) {
    Object* previous = Lookup<Object>(selection.handle);
    const bool held = previous && (previous->data == selection.data ||
                                   (previous->stock && selection.data == nullptr));
    HGDIOBJ result = held ? selection.handle : 0;
    selection.handle = handle;
    selection.data = object.data;
    return result;
}

} // namespace

// Selects a pen, brush, font or bitmap into the context and returns the object of that kind it
// held before. 0, an unknown handle, an object of another kind, or a bitmap for a window
// context change nothing and return 0.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject) {
    DeviceContext* dc = DCArgument(hDC);
    if (!dc)
        return 0;
    switch (HandleKind(hObject)) {
    case ObjectKind::Pen:
        return Replace(dc->pen, hObject, *Lookup<Pen>(hObject));
    case ObjectKind::Brush:
        return Replace(dc->brush, hObject, *Lookup<Brush>(hObject));
    case ObjectKind::Font:
        return Replace(dc->font, hObject, *Lookup<Font>(hObject));
    case ObjectKind::Bitmap:
        if (dc->window) {
            TraceRefusedHandle("SelectObject", hObject, "pen, brush or font");
            return 0;
        }
        return Replace(dc->bitmap, hObject, *Lookup<Bitmap>(hObject));
    default:
        TraceRefusedHandle("SelectObject", hObject, "drawing object");
        return 0;
    }
}
