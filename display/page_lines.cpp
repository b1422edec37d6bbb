// Reading the poem buffer one line at a time into the fixed line buffer, and keeping the title.
#include "display/page_drawing.h"

#include "collection/collection.h"
#include "display/display.h"
#include "platform/text.h"

#include <cstring>

// Reads the buffer as unsigned bytes, so that a byte of value 255 is a character like any other,
// and never past its end: a buffer left without a NUL ends at its last byte.
int BufferChar(int i) {
    if (i < 0 || i >= static_cast<int>(sizeof poem_buffer))
        return 0;
    return static_cast<unsigned char>(poem_buffer[i]);
}

// The cut rule of the layer's text rules: a cut never splits a UTF-8 character; bytes that are
// not UTF-8 (Windows-1252) are cut where the cut falls.
int CharacterBoundary(const char* text, int length, int next) {
    return static_cast<int>(
        win16::text::CutLength(std::string_view(text, static_cast<std::size_t>(length)),
                               static_cast<unsigned char>(next)));
}

// Copies up to the CR or the NUL that ends the line. A CR is passed together with the LF that
// follows it; the LF is not skipped blindly, so that a stray CR can never step over the NUL.
int CopyLine(int* i, int* ch) {
    int j = 0;
    *ch = BufferChar(*i);
    while (*ch != '\r' && *ch != 0 && j < kLineLimit) {
        line[j] = static_cast<char>(*ch);
        j++;
        (*i)++;
        *ch = BufferChar(*i);
    }
    if (*ch != '\r' && *ch != 0) {
        // Too long for `line`: keep what fits, whole characters only, and drop the rest of it.
        j = CharacterBoundary(line, j, *ch);
        while (*ch != '\r' && *ch != 0) {
            (*i)++;
            *ch = BufferChar(*i);
        }
    }
    if (*ch == '\r') {
        *ch = -1;
        (*i)++;
        if (BufferChar(*i) == '\n')
            (*i)++;
        if (j == 0) {
            line[0] = ' ';
            j = 1;
        }
    }
    line[j] = 0;
    return j;
}

// The text is at most what `line` holds after its three markup characters; only its first
// kTitleLimit bytes, cut at a whole character, fit in `title` with the suffix.
void SetTitle(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    if (length > kTitleLimit)
        length =
            CharacterBoundary(text, kTitleLimit, static_cast<unsigned char>(text[kTitleLimit]));
    std::memcpy(title, text, length);
    std::memcpy(title + length, kTitleSuffix, sizeof kTitleSuffix);
}
