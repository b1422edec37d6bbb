// Global memory blocks, as the clipboard takes them.
#pragma once

#include "platform/core/handles.h"

#include <memory>

namespace win16 {

struct GlobalBlock : HandleObject {
    static constexpr ObjectKind kKind = ObjectKind::GlobalMemory;
    std::unique_ptr<BYTE[]> bytes;
    DWORD size = 0;
    int locks = 0;
    bool owned_by_clipboard = false;
};

inline GlobalBlock* FindBlock(HGLOBAL hMem) {
    return Lookup<GlobalBlock>(hMem);
}

// The block a caller of the interface named, or null (logged).
inline GlobalBlock* BlockArgument(HGLOBAL hMem, const char* call = __builtin_FUNCTION()) {
    return Argument<GlobalBlock>(hMem, call);
}

} // namespace win16
