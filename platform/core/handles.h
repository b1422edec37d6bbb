// The layer's one table of handles. Every object that the interface hands out by handle (windows,
// menus, icons, device contexts, pens, brushes, fonts, bitmaps, global memory) lives here under a
// 16-bit value. Values are handed out round-robin, so a freed handle is not reused soon and a stale
// one finds either nothing or an object of another kind; either way the lookup fails.
#pragma once

#include "platform/win16.h"

#include <memory>

namespace win16 {

enum class ObjectKind : BYTE {
    None,
    Instance,
    Window,
    Menu,
    Icon,
    Cursor,
    DeviceContext,
    Pen,
    Brush,
    Font,
    Bitmap,
    GlobalMemory,
};

// Base of every object held in the table; T::kKind names the kind of each concrete type.
struct HandleObject {
    virtual ~HandleObject() = default;
};

// Stores the object under a fresh handle and returns it; 0 when the table is full.
HANDLE AllocateHandle(ObjectKind kind, std::unique_ptr<HandleObject> object);

// The kind of object a handle stands for, or None for 0, an unknown or a freed handle.
ObjectKind HandleKind(HANDLE handle);

// The object behind a handle, or null when the handle is not of the given kind.
HandleObject* LookupHandle(HANDLE handle, ObjectKind kind);

// Removes the object and destroys it; an unknown handle is ignored.
void FreeHandle(HANDLE handle);

// Typed lookup: the object of type T (which names its kind as T::kKind), or null.
template <class T> T* Lookup(HANDLE handle) {
    return static_cast<T*>(LookupHandle(handle, T::kKind));
}

} // namespace win16
