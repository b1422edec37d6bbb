// Reading the poem buffer: its bytes, whole characters, where lines begin, and the title kept
// for the later pages of a poem.
#include "display/page_drawing.h"

#include "collection/collection.h"
#include "display/display.h"
#include "display/last_fitting.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace {

// The width of the first `length` bytes of `title` in the bold font selected into hdc.
int TitleWidth(HDC hdc, int length) {
    return LOWORD(GetTextExtent(hdc, title, length));
}

// Puts `length` bytes of the text at text_at into `title`, then the ellipsis when asked, then
// the suffix; returns the length of the whole.
int ComposeTitle(int text_at, int length, bool shortened) {
    std::memcpy(title, collection.poem_buffer + text_at, length);
    if (shortened) {
        std::memcpy(title + length, kEllipsis, sizeof kEllipsis - 1);
        length += sizeof kEllipsis - 1;
    }
    std::memcpy(title + length, kTitleSuffix, sizeof kTitleSuffix);
    return length + static_cast<int>(sizeof kTitleSuffix) - 1;
}

// The first stretch of the buffer the line scans search; the next ones double it.
constexpr int kFirstStretch = 64;

// The position in the buffer of the first (last) byte of value ch among the `length` bytes
// from `from` on, or `none`.
int FirstOf(int from, int length, char ch, int none) {
    const void* found =
        std::memchr(collection.poem_buffer + from, ch, static_cast<std::size_t>(length));
    return found != nullptr
               ? static_cast<int>(static_cast<const char*>(found) - collection.poem_buffer)
               : none;
}
int LastOf(int from, int length, char ch, int none) {
    const void* found =
        memrchr(collection.poem_buffer + from, ch, static_cast<std::size_t>(length));
    return found != nullptr
               ? static_cast<int>(static_cast<const char*>(found) - collection.poem_buffer)
               : none;
}

} // namespace

// Reads the buffer as unsigned bytes, so that a byte of value 255 is a character like any other,
// and never past its end: a buffer left without a NUL ends at its last byte.
int BufferChar(int i) {
    if (i < 0 || i >= static_cast<int>(sizeof collection.poem_buffer))
        return 0;
    return static_cast<unsigned char>(collection.poem_buffer[i]);
}

// The cut rule of the layer's text rules: a cut never splits a UTF-8 character; bytes that are
// not UTF-8 (Windows-1252) are cut where the cut falls.
int CharacterBoundary(const char* text, int length, int next) {
    return static_cast<int>(
        win16::text::CutLength(std::string_view(text, static_cast<std::size_t>(length)),
                               static_cast<unsigned char>(next)));
}

// The first CR or NUL from i on. The buffer is searched with the library's scans in stretches
// that double from a short first one, so that the work follows the length of the line, not of
// the buffer: each row of a line turned over asks for its end, and a line may be as long as the
// buffer.
int LineEnd(int i) {
    constexpr int size = static_cast<int>(sizeof collection.poem_buffer);
    if (i < 0 || i >= size)
        return i;
    for (int from = i, stretch = kFirstStretch; from < size; from += stretch, stretch *= 2) {
        const int length = std::min(stretch, size - from);
        const int end =
            std::min(FirstOf(from, length, '\r', size), FirstOf(from, length, '\0', size));
        if (end < size)
            return end;
    }
    return size;
}

// A line ends in a CR (with the LF after it, if any), so a line begins after either of them:
// just after the last CR or LF before i, or at 0. Searched backwards in doubling stretches, as
// LineEnd searches forwards.
int LineStart(int i) {
    constexpr int size = static_cast<int>(sizeof collection.poem_buffer);
    for (int to = std::clamp(i, 0, size), stretch = kFirstStretch; to > 0;
         to -= stretch, stretch *= 2) {
        const int from = std::max(to - stretch, 0);
        const int end =
            std::max(LastOf(from, to - from, '\r', -1), LastOf(from, to - from, '\n', -1));
        if (end >= 0)
            return end + 1;
    }
    return 0;
}

bool IsBlank(int ch) {
    return ch == ' ' || ch == '\t';
}

// The whole text when it fits both the buffer and the page; otherwise the longest run of whole
// words that does, with the ellipsis, and only when not even the first word fits, as many whole
// characters as do. The widths grow with the words, so the longest run that fits is found by
// halving.
void SetTitle(HDC hdc, int text_at) {
    const int length = std::max(LineEnd(text_at) - text_at, 0);
    SelectObject(hdc, BoldFont);
    if (length <= kTitleLimit &&
        TitleWidth(hdc, ComposeTitle(text_at, length, false)) <= page_room_width)
        return;

    const char* text = collection.poem_buffer + text_at;
    int budget = std::min(length, kTitleLimit - static_cast<int>(sizeof kEllipsis - 1));
    budget = CharacterBoundary(text, budget, BufferChar(text_at + budget));
    // The ends of the words within the budget, each before a blank: the longest that fits wins.
    int word_ends[kTitleLimit];
    int count = 0;
    for (int k = 1; k <= budget && k < length; ++k) {
        if (IsBlank(BufferChar(text_at + k)) && !IsBlank(BufferChar(text_at + k - 1)))
            word_ends[count++] = k;
    }
    const int last = HalveToLastFitting(-1, count - 1, [&](int index) {
        return TitleWidth(hdc, ComposeTitle(text_at, word_ends[index], true)) <= page_room_width;
    });
    if (last >= 0) {
        ComposeTitle(text_at, word_ends[last], true);
        return;
    }

    const int low = HalveToLastFitting(0, budget, [&](int kept) {
        return TitleWidth(hdc, ComposeTitle(text_at, kept, true)) <= page_room_width;
    });
    ComposeTitle(text_at, CharacterBoundary(text, low, BufferChar(text_at + low)), true);
}
