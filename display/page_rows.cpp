// The rows of a page: each line of the text by its kind, and a line too wide for the page or too
// long for `line` turned over onto further rows, as poetry books set it.
#include "display/last_fitting.h"
#include "display/page_layout.h"

#include <algorithm>
#include <cstring>

namespace {

// The kind of the line that begins at position begin: its first two characters decide.
RowKind KindOf(const PageLayout& layout, int begin) {
    if (layout.BufferChar(begin) != '@')
        return RowKind::Text;
    switch (layout.BufferChar(begin + 1)) {
    case 'T':
        return RowKind::Title;
    case 'A':
        return RowKind::Author;
    case 'P':
        return RowKind::PageBreak;
    default:
        return RowKind::Comment;
    }
}

// Where the line after the one that ends at `end` begins: past its CR and the LF after it. The
// LF is not skipped blindly, so that a stray CR can never step over the NUL.
int PastLineEnd(const PageLayout& layout, int end) {
    if (layout.BufferChar(end) != '\r')
        return end;
    return layout.BufferChar(end + 1) == '\n' ? end + 2 : end + 1;
}

// The width of the first `length` bytes of `line` in the font selected into hdc.
int LineWidth(const PageLayout& layout, int length) {
    return LOWORD(GetTextExtent(layout.hdc, layout.line, length));
}

// The position of the first blank in `line` from `from` on, or `end` when none comes before it.
int NextBlank(const char* line, int from, int end) {
    if (from >= end)
        return end;
    const auto size = static_cast<std::size_t>(end - from);
    int next = end;
    for (char blank : {' ', '\t'}) {
        const void* found = std::memchr(line + from, blank, size);
        if (found != nullptr)
            next = std::min(next, static_cast<int>(static_cast<const char*>(found) - line));
    }
    return next;
}

// The length of the longest run of whole words at the start of the `take` bytes in `line` that
// fits `room`, without the blanks after it; 0 when not even the first word fits. A word ends
// before a blank, or at the end of the bytes taken when `blank_after` says a blank follows them.
// The widths grow with the words; the word ends are found only as far as the search looks.
int FitWords(const PageLayout& layout, int take, int room, bool blank_after) {
    const char* line = layout.line;
    int ends[kLineLimit + 1];
    int count = 0;
    int scanned = 0;
    // True when the line has a word end with this index, finding the ends up to it: at each
    // next blank, and at the end of the bytes taken.
    auto has_end = [&](int index) {
        while (count <= index && scanned < take) {
            const int s = NextBlank(line, scanned + 1, take);
            scanned = s;
            bool blank_next = s < take || blank_after;
            if (blank_next && !IsBlank(static_cast<unsigned char>(line[s - 1])))
                ends[count++] = s;
        }
        return index < count;
    };
    // A word end the line does not have fits nothing, as the ends after the last one that fits.
    const int last = GallopToLastFitting(-1, take - 1, [&](int index) {
        return has_end(index) && LineWidth(layout, ends[index]) <= room;
    });
    return last >= 0 ? ends[last] : 0;
}

// True when the first `length` bytes of `line` are all ASCII, so that the widths of its
// prefixes grow with their length.
bool AllAscii(const char* line, int length) {
    for (int k = 0; k < length; ++k) {
        if (static_cast<unsigned char>(line[k]) >= 0x80)
            return false;
    }
    return true;
}

// The length of the longest run of whole characters at the start of the `take` bytes in `line`
// that fits `room`; at least the first character, so that every row takes something. A prefix
// that cuts a UTF-8 character may measure wider than a longer one, so such a line is searched by
// halving alone, as the width of each prefix then decides.
int FitCharacters(const PageLayout& layout, int take, int room) {
    const char* line = layout.line;
    auto fits = [&](int length) { return LineWidth(layout, length) <= room; };
    int low = AllAscii(line, take) ? GallopToLastFitting(0, take, fits)
                                   : HalveToLastFitting(0, take, fits);
    low = CharacterBoundary(line, low, static_cast<unsigned char>(line[low]));
    if (low == 0) {
        low = 1;
        while (low < take && (static_cast<unsigned char>(line[low]) & 0xC0) == 0x80)
            low++;
    }
    return low;
}

// True when the bytes from begin to end are all blanks.
bool AllBlanks(const PageLayout& layout, int begin, int end) {
    for (int k = begin; k < end; ++k) {
        if (!IsBlank(layout.BufferChar(k)))
            return false;
    }
    return true;
}

} // namespace

HFONT PageLayout::RowFont(RowKind kind) const {
    switch (kind) {
    case RowKind::Text:
        return fonts.NormalFont;
    case RowKind::Title:
        return fonts.BoldFont;
    case RowKind::Author:
        return fonts.ItalicFont;
    default:
        return 0;
    }
}

// Two lines' height, and never more than a quarter of the room, so that a narrow page still
// leaves most of its width to the words.
int PageLayout::TurnoverIndent() const {
    return std::max(std::min(2 * char_height, page_room_width / 4), 0);
}

void PageLayout::ShowRow(const Row& row) {
    if (row.shown_at < 0) {
        std::strcpy(line, " ");
        return;
    }
    std::memcpy(line, text + row.shown_at, static_cast<std::size_t>(row.shown));
    line[row.shown] = 0;
}

// The row of a whole line keeps everything the line holds, blanks included; only a line that
// must be broken loses the blanks at its breaks. Rows of page-break and comment lines, and the
// end of the buffer, hold no text.
void PageLayout::ReadRow(int i, Row* row) {
    *row = Row{RowKind::End, i, i, i, false, false, 0, i, 0};
    line[0] = 0;
    if (BufferChar(i) == 0)
        return;

    const int begin = LineStart(i);
    const int end = LineEnd(i);
    const int after = PastLineEnd(*this, end);
    row->kind = KindOf(*this, begin);
    row->turnover = begin != i;
    row->next = after;
    row->text_at = begin;
    if (row->kind == RowKind::Title || row->kind == RowKind::Author)
        row->text_at = begin + std::min(3, end - begin);
    if (!row->turnover && (row->kind == RowKind::PageBreak || row->kind == RowKind::Comment))
        return;

    HFONT font = RowFont(row->kind);
    SelectObject(hdc, font);
    if (!row->turnover && end == begin) {
        // An empty line is one blank, measured as such.
        std::strcpy(line, " ");
        row->shown_at = -1;
        row->shown = 1;
        row->blank = true;
        row->width = LineWidth(*this, 1);
        return;
    }
    row->blank = !row->turnover && row->kind == RowKind::Text && AllBlanks(*this, begin, end);

    const int from = row->turnover ? i : row->text_at;
    const int length = end - from;
    int take = std::min(length, kLineLimit);
    if (take < length)
        take = CharacterBoundary(text + from, take, BufferChar(from + take));
    std::memcpy(line, text + from, take);
    line[take] = 0;
    row->shown_at = from;
    row->shown = take;
    const int room = std::max(page_room_width - (row->turnover ? TurnoverIndent() : 0), 1);
    if (take == length) {
        row->width = LineWidth(*this, take);
        if (row->width <= room)
            return;
    }

    // Too wide or too long: break after the last word that fits, else inside the word.
    int kept = FitWords(*this, take, room, take < length && IsBlank(BufferChar(from + take)));
    int next = from + kept;
    if (kept > 0) {
        while (IsBlank(BufferChar(next)))
            next++;
    } else {
        kept = FitCharacters(*this, take, room);
        next = from + kept;
    }
    line[kept] = 0;
    row->shown = kept;
    row->width = LineWidth(*this, kept);
    row->next = next >= end ? after : next;
}
