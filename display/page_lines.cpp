// Reading the text of a page: its bytes, whole characters, where lines begin, and the title
// kept for the later pages of a poem.
#include "display/last_fitting.h"
#include "display/page_layout.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace {

// The width of the first `length` bytes of `title` in the bold font selected into hdc.
int TitleWidth(const PageLayout& layout, int length) {
    return LOWORD(GetTextExtent(layout.hdc, layout.title, length));
}

// Puts `length` bytes of the text at text_at into `title`, then the ellipsis when asked, then
// the suffix; returns the length of the whole.
int ComposeTitle(PageLayout& layout, int text_at, int length, bool shortened) {
    char* title = layout.title;
    std::memcpy(title, layout.text + text_at, length);
    if (shortened) {
        std::memcpy(title + length, kEllipsis, sizeof kEllipsis - 1);
        length += sizeof kEllipsis - 1;
    }
    std::memcpy(title + length, kTitleSuffix, sizeof kTitleSuffix);
    return length + static_cast<int>(sizeof kTitleSuffix) - 1;
}

// The first stretch of the text the line scans search; the next ones double it.
constexpr int kFirstStretch = 64;

// The position in the text of the first (last) byte of value ch among the `length` bytes
// from `from` on, or `none`.
int FirstOf(const char* text, int from, int length, char ch, int none) {
    const void* found = std::memchr(text + from, ch, static_cast<std::size_t>(length));
    return found != nullptr ? static_cast<int>(static_cast<const char*>(found) - text) : none;
}
int LastOf(const char* text, int from, int length, char ch, int none) {
    const void* found = memrchr(text + from, ch, static_cast<std::size_t>(length));
    return found != nullptr ? static_cast<int>(static_cast<const char*>(found) - text) : none;
}

} // namespace

// The normal font's cell height is the height of every line of the page.
PageLayout::PageLayout(HDC hdc, const PoemText& text, const PageRoom& room, const Fonts& fonts)
    : hdc(hdc), text(text.bytes), size(std::clamp(text.size, 0, kPoemBufferSize)),
      page_room_width(room.width), page_room_height(room.height), fonts(fonts),
      char_height(0), line{}, title{} {
    TEXTMETRIC tm;
    SelectObject(hdc, fonts.NormalFont);
    GetTextMetrics(hdc, &tm);
    char_height = tm.tmHeight;
}

// Reads the text as unsigned bytes, so that a byte of value 255 is a character like any other,
// and never past its end: a text without a NUL ends at its last byte.
int PageLayout::BufferChar(int i) const {
    if (i < 0 || i >= size)
        return 0;
    return static_cast<unsigned char>(text[i]);
}

// The cut rule of the layer's text rules: a cut never splits a UTF-8 character; bytes that are
// not UTF-8 (Windows-1252) are cut where the cut falls.
int CharacterBoundary(const char* text, int length, int next) {
    return static_cast<int>(
        win16::text::CutLength(std::string_view(text, static_cast<std::size_t>(length)),
                               static_cast<unsigned char>(next)));
}

// The first CR or NUL from i on. The text is searched with the library's scans in stretches
// that double from a short first one, so that the work follows the length of the line, not of
// the text: each row of a line turned over asks for its end, and a line may be as long as the
// text.
int PageLayout::LineEnd(int i) const {
    if (i < 0 || i >= size)
        return i;
    for (int from = i, stretch = kFirstStretch; from < size; from += stretch, stretch *= 2) {
        const int length = std::min(stretch, size - from);
        const int end = std::min(FirstOf(text, from, length, '\r', size),
                                 FirstOf(text, from, length, '\0', size));
        if (end < size)
            return end;
    }
    return size;
}

// A line ends in a CR (with the LF after it, if any), so a line begins after either of them:
// just after the last CR or LF before i, or at 0. Searched backwards in doubling stretches, as
// LineEnd searches forwards.
int PageLayout::LineStart(int i) const {
    for (int to = std::clamp(i, 0, size), stretch = kFirstStretch; to > 0;
         to -= stretch, stretch *= 2) {
        const int from = std::max(to - stretch, 0);
        const int end = std::max(LastOf(text, from, to - from, '\r', -1),
                                 LastOf(text, from, to - from, '\n', -1));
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
void PageLayout::SetTitle(int text_at) {
    const int length = std::max(LineEnd(text_at) - text_at, 0);
    SelectObject(hdc, fonts.BoldFont);
    if (length <= kTitleLimit &&
        TitleWidth(*this, ComposeTitle(*this, text_at, length, false)) <= page_room_width)
        return;

    const char* at = text + text_at;
    int budget = std::min(length, kTitleLimit - static_cast<int>(sizeof kEllipsis - 1));
    budget = CharacterBoundary(at, budget, BufferChar(text_at + budget));
    // The ends of the words within the budget, each before a blank: the longest that fits wins.
    int word_ends[kTitleLimit];
    int count = 0;
    for (int k = 1; k <= budget && k < length; ++k) {
        if (IsBlank(BufferChar(text_at + k)) && !IsBlank(BufferChar(text_at + k - 1)))
            word_ends[count++] = k;
    }
    const int last = HalveToLastFitting(-1, count - 1, [&](int index) {
        return TitleWidth(*this, ComposeTitle(*this, text_at, word_ends[index], true)) <=
               page_room_width;
    });
    if (last >= 0) {
        ComposeTitle(*this, text_at, word_ends[last], true);
        return;
    }

    const int low = HalveToLastFitting(0, budget, [&](int kept) {
        return TitleWidth(*this, ComposeTitle(*this, text_at, kept, true)) <= page_room_width;
    });
    ComposeTitle(*this, text_at, CharacterBoundary(at, low, BufferChar(text_at + low)), true);
}
