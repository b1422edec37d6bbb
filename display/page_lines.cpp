// Reading the poem buffer one line at a time into the fixed line buffer, and keeping the title.
#include "display/page_drawing.h"

#include "collection/collection.h"
#include "display/display.h"

#include <cstring>

namespace {

// True for a byte that continues a UTF-8 sequence (10xxxxxx).
bool IsContinuationByte(int byte) {
    return (byte & 0xC0) == 0x80;
}

// The number of bytes of the UTF-8 sequence that a lead byte begins; 1 for any other byte.
int SequenceLength(int lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

// Reads the buffer as unsigned bytes, so that a byte of value 255 is a character like any other,
// and never past its end: a buffer left without a NUL ends at its last byte.
int BufferChar(int i) {
    if (i < 0 || i >= static_cast<int>(sizeof poem_buffer))
        return 0;
    return static_cast<unsigned char>(poem_buffer[i]);
}

// Walks back over at most three continuation bytes to the lead byte of the last character;
// when that character needs more bytes than the text holds, the cut goes before it. Text that
// is not UTF-8 (Windows-1252) is left as it is.
int CharacterBoundary(const char* text, int length, int next) {
    if (!IsContinuationByte(next))
        return length;
    int k = length;
    while (k > 0 && length - k < 3 && IsContinuationByte(static_cast<unsigned char>(text[k - 1])))
        k--;
    if (k == 0)
        return length;
    int lead = static_cast<unsigned char>(text[k - 1]);
    if (SequenceLength(lead) > length - (k - 1))
        return k - 1;
    return length;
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
