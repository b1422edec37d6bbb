// The layer's one table of handles. Every object that the interface hands out by handle (windows,
// menus, icons, cursors, device contexts, pens, brushes, fonts, bitmaps, global memory, the
// instance) lives here under a 16-bit value.
//
// A handle is a slot and a generation: the low 12 bits name one of 4095 slots (slot 0 is never
// used, so no handle is 0), the high 4 bits count how many objects of the same family held that
// slot before. Freeing an object advances its slot's generation for its family, so the old
// handle no longer matches, and a slot that has served all 16 generations of a family serves
// that family no more. Free slots are reused least recently freed first. So a freed handle is
// never taken for a newer object while its family has handles it has not used: 65,520 objects
// of the family (windows, menus, memory blocks, device contexts, or drawing objects). Only a
// process that makes more than that many of one family (the program makes a bitmap and five
// device contexts for every page it shows) starts that family's handles over; the "handle"
// trace channel says when.
//
// Families are the kinds that one call may take in place of each other: pens, brushes, fonts
// and bitmaps (SelectObject and DeleteObject take any of them) are one; every other kind is a
// family of its own, and a handle of one family is never mistaken for an object of another,
// since every lookup names the kind it wants.
#pragma once

#include "platform/win16.h"

#include <memory>
#include <string_view>
#include <vector>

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

// Stores the object under a fresh handle and returns it; 0 when every slot holds a live object
// (also logged on the "handle" trace channel).
HANDLE AllocateHandle(ObjectKind kind, std::unique_ptr<HandleObject> object);

// The same for an object that lives as long as the process (the instance, stock objects, the
// program's icons): a reset of the layer for the next test keeps it.
HANDLE AllocatePermanentHandle(ObjectKind kind, std::unique_ptr<HandleObject> object);

// The kind of object a handle stands for, or None for 0, an unknown or a freed handle.
ObjectKind HandleKind(HANDLE handle);

// The object behind a handle, or null when the handle is not a live object of the given kind.
// Silent: for the layer's own checks of handles it keeps.
HandleObject* LookupHandle(HANDLE handle, ObjectKind kind);

// Removes the object and destroys it; an unknown handle is ignored.
void FreeHandle(HANDLE handle);

// Logs on the "handle" trace channel that a call was given a handle that is no live object of
// the kind it wants: 0, an unknown handle, a freed one, or an object of another kind. `call`
// names the call, `wanted` the kind it takes ("window", "drawing object" ...).
void TraceRefusedHandle(std::string_view call, HANDLE handle, std::string_view wanted);

// The name of a kind of object, as traces print it ("device context").
std::string_view KindName(ObjectKind kind);

// The live handles of a kind, in slot order.
std::vector<HANDLE> LiveHandles(ObjectKind kind);

// Frees every object that is not permanent and makes the table as a new process finds it (a
// reset of the layer between tests).
void ResetHandles();

// Typed lookup: the object of type T (which names its kind as T::kKind), or null. Silent.
template <class T> T* Lookup(HANDLE handle) {
    return static_cast<T*>(LookupHandle(handle, T::kKind));
}

// The object of type T that a caller of the interface named, or null; a handle that names none
// is logged with the name of the call (by default the function that asks).
template <class T> T* Argument(HANDLE handle, const char* call = __builtin_FUNCTION()) {
    T* object = Lookup<T>(handle);
    if (object == nullptr)
        TraceRefusedHandle(call, handle, KindName(T::kKind));
    return object;
}

} // namespace win16
