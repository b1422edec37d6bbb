// The Copy command: the whole poem, every page of it, as plain text on the clipboard.
#include "collection/clipboard_copy.h"

#include "collection/collection.h"

#include <cstdint>
#include <cstring>

// Every "@" removes itself and the character after it and, unless that one is 'P', also the
// next one: "@T Rain" gives "Rain", "@P" an empty line. The text is read at most up to the end
// of the poem buffer, which a failed load may have left without a NUL.
void CopyToClipboard(HWND handle, const char* s) {
    auto length = static_cast<std::int16_t>(strnlen(s, sizeof poem_buffer));
    HGLOBAL hGlobalMemory =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(length) + 1);
    if (!hGlobalMemory)
        return;
    auto* lpGlobalMemory = static_cast<char*>(GlobalLock(hGlobalMemory));
    std::int16_t j = 0;
    for (std::int16_t i = 0; i < length; i++) {
        if (s[i] == '@') {
            i++;
            if (i < length && s[i] != 'P')
                i++;
        } else {
            lpGlobalMemory[j++] = s[i];
        }
    }
    GlobalUnlock(hGlobalMemory);
    OpenClipboard(handle);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, hGlobalMemory);
    CloseClipboard();
}
