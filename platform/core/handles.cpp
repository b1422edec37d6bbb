// The handle table: slots with a generation per family (see handles.h).
#include "platform/core/handles.h"

#include "platform/core/layer_limits.h"
#include "platform/core/trace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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
    std::uint64_t freed_at = 0; // when the slot was last freed, on the table's own clock
};

// A free slot as a family's queue holds it: the slot, and when it was freed. The entry stands
// only while the slot is still free since then.
struct FreeEntry {
    HANDLE slot;
    std::uint64_t freed_at;
};

// A family's queue of free slots: a ring of fixed size, so that freeing and taking handles, as
// every paint does, never allocates. It holds at most twice the table's slots and one more: a
// queue grown past twice the slots loses its lapsed entries at once. The ring is left unset
// (only entries that were pushed are read), so that its pages cost nothing until they are used.
class FreeQueue {
  public:
    static constexpr std::size_t kCapacity = 2 * (kSlotMask + 1) + 1;

    FreeQueue() : ring_(new FreeEntry[kCapacity]) {}

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }

    // Adds an entry at the back; a full queue (which Queue never lets happen) keeps what it has.
    void push_back(const FreeEntry& entry) {
        if (size_ < kCapacity)
            ring_[(head_ + size_++) % kCapacity] = entry;
    }

    // Takes the entry at the front off the queue and gives it.
    FreeEntry pop_front() {
        const FreeEntry entry = ring_[head_];
        head_ = (head_ + 1) % kCapacity;
        --size_;
        return entry;
    }

    // Empties the queue.
    void clear() { head_ = size_ = 0; }

    // Empties the queue and fills it with the entries that fill(push) pushes, then puts them in
    // the order their slots were freed (they lie at the start of the ring, most often in order).
    template <class Fill> void Refill(Fill fill) {
        head_ = size_ = 0;
        fill([this](const FreeEntry& entry) { push_back(entry); });
        FreeEntry* const first = ring_.get();
        const auto earlier = [](const FreeEntry& a, const FreeEntry& b) {
            return a.freed_at < b.freed_at;
        };
        if (!std::is_sorted(first, first + size_, earlier))
            std::sort(first, first + size_, earlier);
    }

    // Drops the entries for which lapsed(entry) holds, keeping the order of the others.
    template <class Lapsed> void erase_if(Lapsed lapsed) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < size_; ++k) {
            const FreeEntry entry = ring_[(head_ + k) % kCapacity];
            if (!lapsed(entry))
                ring_[(head_ + kept++) % kCapacity] = entry;
        }
        size_ = kept;
    }

  private:
    std::unique_ptr<FreeEntry[]> ring_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

struct Table {
    std::array<Slot, kSlotMask + 1> slots;
    // For each family, the free slots that can still give it a generation, least recently
    // freed first. A slot is queued for every family it can serve when it is freed; its entries
    // in the other queues lapse when one family takes it, and are dropped when met.
    std::array<FreeQueue, kFamilies> free_slots;
    std::uint64_t clock = 0;
    // The slots freed when the table was last started come before every slot freed since, in
    // slot order: rather than queued for every family, they are looked at in place, from each
    // family's next one on (past the last slot once a family's queue holds them again).
    std::uint64_t started_at = 0;
    std::array<HANDLE, kFamilies> next_started{};

    Table() { Restart(); }

    // Every slot that holds no permanent object free and fresh, in slot order.
    void Restart() {
        for (HANDLE s = 1; s <= kSlotMask; ++s) {
            if (!slots[s].permanent) {
                slots[s].next_generation.fill(0);
                slots[s].freed_at = ++clock;
            }
        }
        started_at = clock;
        for (std::size_t family = 0; family < kFamilies; ++family) {
            free_slots[family].clear();
            next_started[family] = 1;
        }
    }

    // True while an entry still names a free slot that the family can take.
    bool Stands(const FreeEntry& entry, std::size_t family) const {
        const Slot& slot = slots[entry.slot];
        return slot.kind == ObjectKind::None && !slot.permanent &&
               slot.freed_at == entry.freed_at && slot.next_generation[family] < kGenerations;
    }

    // Queues a slot just freed for every family it can still serve; a queue grown well past
    // the table's size loses its lapsed entries, so that no queue grows without end.
    void Queue(HANDLE s) {
        Slot& slot = slots[s];
        slot.freed_at = ++clock;
        for (std::size_t family = 0; family < kFamilies; ++family) {
            if (slot.next_generation[family] >= kGenerations)
                continue;
            FreeQueue& queue = free_slots[family];
            queue.push_back({s, slot.freed_at});
            if (queue.size() > 2 * slots.size())
                queue.erase_if([&](const FreeEntry& e) { return !Stands(e, family); });
        }
    }

    // Makes a family's queue anew from the free slots it can take, least recently freed first.
    void Requeue(std::size_t family) {
        next_started[family] = kSlotMask + 1;
        free_slots[family].Refill([&](auto push) {
            for (HANDLE s = 1; s <= kSlotMask; ++s) {
                const Slot& slot = slots[s];
                if (slot.kind == ObjectKind::None && !slot.permanent &&
                    slot.next_generation[family] < kGenerations)
                    push(FreeEntry{s, slot.freed_at});
            }
        });
    }

    // The least recently freed slot that the family can take: one still free since the table
    // started, or else the first standing entry of its queue, taken off it; 0 when there is
    // none. Lapsed entries met on the way are dropped.
    HANDLE TakeFree(std::size_t family) {
        while (next_started[family] <= kSlotMask) {
            const HANDLE s = next_started[family]++;
            const Slot& slot = slots[s];
            if (slot.kind == ObjectKind::None && !slot.permanent && slot.freed_at <= started_at &&
                slot.next_generation[family] < kGenerations)
                return s;
        }
        FreeQueue& queue = free_slots[family];
        while (!queue.empty()) {
            const FreeEntry entry = queue.pop_front();
            if (Stands(entry, family))
                return entry.slot;
        }
        return 0;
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
    Table& table = TheTable();
    bool any = false;
    for (Slot& slot : table.slots) {
        if (slot.next_generation[family] == kGenerations) {
            slot.next_generation[family] = 0;
            any = true;
        }
    }
    if (any)
        table.Requeue(family);
    return any;
}

HANDLE Allocate(ObjectKind kind, std::unique_ptr<HandleObject> object, bool permanent) {
    if (!object || kind == ObjectKind::None)
        return 0;
    const auto family = static_cast<std::size_t>(FamilyOf(kind));
    Table& table = TheTable();
    HANDLE s = table.TakeFree(family);
    if (s == 0 && StartOver(family)) {
        TraceLine("handle", "handle table: every " + std::string(KindName(kind)) +
                                " handle has been used; starting over");
        s = table.TakeFree(family);
    }
    if (s == 0) {
        TraceLine("handle", "handle table: no " + std::string(KindName(kind)) + " handle left");
        return 0;
    }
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
    table.Queue(s);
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
