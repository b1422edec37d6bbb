// Global memory: blocks by handle, locked for a pointer, freed by handle.
#include "platform/core/global_memory.h"
#include "platform/core/layer_limits.h"

#include <cstring>
#include <new>

using namespace win16;

// Allocates a block (zero-filled with GMEM_ZEROINIT); 0 when it cannot be had.
HGLOBAL GlobalAlloc(UINT wFlags, DWORD dwBytes) {
    if (dwBytes > kMaxGlobalBlock)
        return 0;
    auto block = std::make_unique<GlobalBlock>();
    block->bytes.reset(new (std::nothrow) BYTE[dwBytes == 0 ? 1 : dwBytes]);
    if (!block->bytes)
        return 0;
    if (wFlags & GMEM_ZEROINIT)
        std::memset(block->bytes.get(), 0, dwBytes == 0 ? 1 : dwBytes);
    block->size = dwBytes;
    return AllocateHandle(ObjectKind::GlobalMemory, std::move(block));
}

// The block's address; null for an unknown handle.
void* GlobalLock(HGLOBAL hMem) {
    GlobalBlock* block = BlockArgument(hMem);
    if (block == nullptr)
        return nullptr;
    ++block->locks;
    return block->bytes.get();
}

// Ends one lock; FALSE when the block is no longer locked.
BOOL GlobalUnlock(HGLOBAL hMem) {
    GlobalBlock* block = BlockArgument(hMem);
    if (block == nullptr || block->locks == 0)
        return FALSE;
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

// Frees a block; returns 0 when freed, the handle when it could not be (unknown, or the
// clipboard's).
HGLOBAL GlobalFree(HGLOBAL hMem) {
    GlobalBlock* block = BlockArgument(hMem);
    if (block == nullptr || block->owned_by_clipboard)
        return hMem;
    FreeHandle(hMem);
    return 0;
}
