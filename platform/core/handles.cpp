#include "platform/core/handles.h"

#include <array>

namespace win16 {
namespace {

struct Slot {
    ObjectKind kind = ObjectKind::None;
    std::unique_ptr<HandleObject> object;
};

constexpr int kSlots = 65536;

std::array<Slot, kSlots>& Slots() {
    static std::array<Slot, kSlots> slots;
    return slots;
}

HANDLE next_handle = 1;

} // namespace

HANDLE AllocateHandle(ObjectKind kind, std::unique_ptr<HandleObject> object) {
    if (!object || kind == ObjectKind::None)
        return 0;
    auto& slots = Slots();
    for (int tries = 0; tries < kSlots - 1; ++tries) {
        HANDLE h = next_handle;
        next_handle = next_handle == 0xFFFF ? 1 : static_cast<HANDLE>(next_handle + 1);
        if (slots[h].kind == ObjectKind::None) {
            slots[h].kind = kind;
            slots[h].object = std::move(object);
            return h;
        }
    }
    return 0;
}

ObjectKind HandleKind(HANDLE handle) {
    return Slots()[handle].kind;
}

HandleObject* LookupHandle(HANDLE handle, ObjectKind kind) {
    Slot& slot = Slots()[handle];
    if (handle == 0 || slot.kind != kind)
        return nullptr;
    return slot.object.get();
}

void FreeHandle(HANDLE handle) {
    if (handle == 0)
        return;
    Slot& slot = Slots()[handle];
    slot.kind = ObjectKind::None;
    // Destroy after the slot is marked free, so a destructor that looks the handle up finds
    // nothing.
    std::unique_ptr<HandleObject> doomed = std::move(slot.object);
}

} // namespace win16
