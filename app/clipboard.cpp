// The Copy command's clipboard data.
#include "app/clipboard.h"

#include "collection/clipboard_copy.h"
#include "collection/collection.h"

#include <cstdint>
#include <cstring>

// The block is as large as the text with its markup, plus its NUL, and zeroed: the text without
// the markup fills its start. The text is read at most up to the size of the poem buffer.
void CopyToClipboard(HWND handle, const char* s) {
    auto length = static_cast<std::int16_t>(strnlen(s, kPoemBufferSize));
    HGLOBAL hGlobalMemory =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(length) + 1);
    if (!hGlobalMemory)
        return;
    auto* lpGlobalMemory = static_cast<char*>(GlobalLock(hGlobalMemory));
    const std::string text = ClipboardText(s, kPoemBufferSize);
    std::memcpy(lpGlobalMemory, text.data(), text.size());
    GlobalUnlock(hGlobalMemory);
    OpenClipboard(handle);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, hGlobalMemory);
    CloseClipboard();
}
