// The handle table: slots with a generation per family (see handles.h).
#include "platform/core/handles.h"

#include "platform/core/layer_limits.h"
#include "platform/core/trace.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <string>

namespace win16 {
namespace {

constexpr int kSlotBits = 12;
constexpr HANDLE kSlotMask = (1u << kSlotBits) - 1;
constexpr int kGenerations = 1 << (16 - kSlotBits);
static_assert(kMaxLiveHandles == kSlotMask, "one slot per live handle, slot 0 unused");

enum class Family : BYTE { Instance, Window, Menu, Icon, Cursor, DeviceContext, Drawing, Memory };
constexpr std::size_t kFamilies = 8;

Family FamilyOf(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Instance:
        return Family::Instance;
    case ObjectKind::Window:
        return Family::Window;
    case ObjectKind::Menu:
        return Family::Menu;
    case ObjectKind::Icon:
        return Family::Icon;
    case ObjectKind::Cursor:
        return Family::Cursor;
    case ObjectKind::DeviceContext:
        return Family::DeviceContext;
    case ObjectKind::GlobalMemory:
        return Family::Memory;
    default:
        return Family::Drawing;
    }
}

struct Slot {
    ObjectKind kind = ObjectKind::None;
    BYTE generation = 0; // of the object it holds
    bool permanent = false;
    std::unique_ptr<HandleObject> object;
    // The generation the next object of each family gets here; kGenerations when the slot has
    // served all its generations of that family.
    std::array<BYTE, kFamilies> next_generation{};
};

struct Table {
    std::array<Slot, kSlotMask + 1> slots;
    std::deque<HANDLE> free_slots; // least recently freed first

    Table() { Restart(); }

    // Every slot that holds no permanent object free and fresh, in slot order.
    void Restart() {
        free_slots.clear();
        for (HANDLE s = 1; s <= kSlotMask; ++s) {
            if (slots[s].permanent)
                continue;
            slots[s].next_generation.fill(0);
            free_slots.push_back(s);
        }
    }
};

Table& TheTable() {
    static Table table;
    return table;
}

HANDLE SlotOf(HANDLE handle) {
    return handle & kSlotMask;
}

BYTE GenerationOf(HANDLE handle) {
    return static_cast<BYTE>(handle >> kSlotBits);
}

HANDLE MakeHandle(HANDLE slot, BYTE generation) {
    return static_cast<HANDLE>((generation << kSlotBits) | slot);
}

// The slot a live handle names, or null.
Slot* LiveSlot(HANDLE handle) {
    HANDLE s = SlotOf(handle);
    if (s == 0)
        return nullptr;
    Slot& slot = TheTable().slots[s];
    if (slot.kind == ObjectKind::None || slot.generation != GenerationOf(handle))
        return nullptr;
    return &slot;
}

// Gives every slot that has served all its generations of a family those generations again,
// once the family has used every handle it has; false when there was none to give back.
bool StartOver(std::size_t family) {
    bool any = false;
    for (Slot& slot : TheTable().slots) {
        if (slot.next_generation[family] == kGenerations) {
            slot.next_generation[family] = 0;
            any = true;
        }
    }
    return any;
}

HANDLE Allocate(ObjectKind kind, std::unique_ptr<HandleObject> object, bool permanent) {
    if (!object || kind == ObjectKind::None)
        return 0;
    const auto family = static_cast<std::size_t>(FamilyOf(kind));
    Table& table = TheTable();
    auto find_usable = [&] {
        return std::find_if(table.free_slots.begin(), table.free_slots.end(), [&](HANDLE s) {
            return table.slots[s].next_generation[family] < kGenerations;
        });
    };
    auto usable = find_usable();
    if (usable == table.free_slots.end() && StartOver(family)) {
        TraceLine("handle", "handle table: every " + std::string(KindName(kind)) +
                                " handle has been used; starting over");
        usable = find_usable();
    }
    if (usable == table.free_slots.end()) {
        TraceLine("handle", "handle table: no " + std::string(KindName(kind)) + " handle left");
        return 0;
    }
    HANDLE s = *usable;
    table.free_slots.erase(usable);
    Slot& slot = table.slots[s];
    slot.kind = kind;
    slot.generation = slot.next_generation[family];
    slot.permanent = permanent;
    slot.object = std::move(object);
    return MakeHandle(s, slot.generation);
}

// Empties a slot and hands its object back, so that the caller destroys it once the slot is
// free (a destructor that looks the handle up then finds nothing).
std::unique_ptr<HandleObject> Release(HANDLE s) {
    Table& table = TheTable();
    Slot& slot = table.slots[s];
    slot.next_generation[static_cast<std::size_t>(FamilyOf(slot.kind))] =
        static_cast<BYTE>(slot.generation + 1);
    slot.kind = ObjectKind::None;
    slot.permanent = false;
    table.free_slots.push_back(s);
    return std::move(slot.object);
}

} // namespace

HANDLE AllocateHandle(ObjectKind kind, std::unique_ptr<HandleObject> object) {
    return Allocate(kind, std::move(object), false);
}

HANDLE AllocatePermanentHandle(ObjectKind kind, std::unique_ptr<HandleObject> object) {
    return Allocate(kind, std::move(object), true);
}

ObjectKind HandleKind(HANDLE handle) {
    Slot* slot = LiveSlot(handle);
    return slot != nullptr ? slot->kind : ObjectKind::None;
}

HandleObject* LookupHandle(HANDLE handle, ObjectKind kind) {
    Slot* slot = LiveSlot(handle);
    if (slot == nullptr || slot->kind != kind)
        return nullptr;
    return slot->object.get();
}

void FreeHandle(HANDLE handle) {
    if (LiveSlot(handle) == nullptr)
        return;
    std::unique_ptr<HandleObject> doomed = Release(SlotOf(handle));
}

std::string_view KindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Instance:
        return "instance";
    case ObjectKind::Window:
        return "window";
    case ObjectKind::Menu:
        return "menu";
    case ObjectKind::Icon:
        return "icon";
    case ObjectKind::Cursor:
        return "cursor";
    case ObjectKind::DeviceContext:
        return "device context";
    case ObjectKind::Pen:
        return "pen";
    case ObjectKind::Brush:
        return "brush";
    case ObjectKind::Font:
        return "font";
    case ObjectKind::Bitmap:
        return "bitmap";
    case ObjectKind::GlobalMemory:
        return "global memory block";
    default:
        return "nothing";
    }
}

void TraceRefusedHandle(std::string_view call, HANDLE handle, std::string_view wanted) {
    if (!TraceEnabled("handle"))
        return;
    std::string reason;
    if (handle == 0) {
        reason = "no handle";
    } else if (ObjectKind kind = HandleKind(handle); kind != ObjectKind::None) {
        reason = "a " + std::string(KindName(kind)) + ", not a " + std::string(wanted);
    } else {
        // Issued before when some family's generation in its slot has passed the handle's.
        const Slot& slot = TheTable().slots[SlotOf(handle)];
        bool issued = SlotOf(handle) != 0 &&
                      std::any_of(slot.next_generation.begin(), slot.next_generation.end(),
                                  [&](BYTE next) { return GenerationOf(handle) < next; });
        reason = issued ? "freed" : "unknown";
    }
    char value[8];
    std::snprintf(value, sizeof value, "0x%04X", handle);
    TraceLine("handle", "handle " + std::string(call) + " " + value + ": " + reason);
}

std::vector<HANDLE> LiveHandles(ObjectKind kind) {
    std::vector<HANDLE> handles;
    const Table& table = TheTable();
    for (HANDLE s = 1; s <= kSlotMask; ++s)
        if (table.slots[s].kind == kind)
            handles.push_back(MakeHandle(s, table.slots[s].generation));
    return handles;
}

void ResetHandles() {
    Table& table = TheTable();
    std::vector<std::unique_ptr<HandleObject>> doomed;
    for (HANDLE s = 1; s <= kSlotMask; ++s)
        if (table.slots[s].kind != ObjectKind::None && !table.slots[s].permanent)
            doomed.push_back(Release(s));
    table.Restart();
    // Destroyed once the whole table is free, so that no destructor finds another object.
    doomed.clear();
}

} // namespace win16
