#include "platform/core/text_copy.h"

#include <algorithm>
#include <cstring>

namespace win16 {

int CopyTextOut(std::string_view text, LPSTR buffer, int size) {
    size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    // A continuation byte where the cut falls means a character would be split.
    while (count > 0 && count < text.size() &&
           (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80)
        --count;
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

} // namespace win16
