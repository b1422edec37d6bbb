// The text of the Copy command: the whole poem, every page of it, as plain text.
#include "collection/clipboard_copy.h"

#include <cstring>

// Every "@" removes itself and the character after it and, unless that one is 'P', also the
// next one: "@T Rain" gives "Rain", "@P" an empty line. The text is read at most up to the end
// of its buffer, which a failed load may have left without a NUL.
std::string ClipboardText(const char* s, std::size_t size) {
    const std::size_t length = strnlen(s, size);
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; i++) {
        if (s[i] == '@') {
            i++;
            if (i < length && s[i] != 'P')
                i++;
        } else {
            text += s[i];
        }
    }
    return text;
}
