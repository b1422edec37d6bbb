// The page as a screen reader reads it: the text of the page on show, line by line, as the
// drawing pass lays it out.
#include "display/page_drawing.h"

#include "display/display.h"

#include <cstring>

char page_text[kPageTextSize];

namespace {

// How the two continuation marks read: as the word they shorten.
constexpr char kTitleSuffixRead[] = " (continued)";
constexpr char kContinuationMarkRead[] = "(continued)";

// Appends as much of a text as fits whole; the buffer always ends in a NUL.
void Append(const char* text, int length) {
    int used = static_cast<int>(std::strlen(page_text));
    int room = kPageTextSize - 1 - used;
    if (length > room)
        length = CharacterBoundary(text, room, static_cast<unsigned char>(text[room]));
    std::memcpy(page_text + used, text, static_cast<std::size_t>(length));
    page_text[used + length] = 0;
}

void Append(const char* text) {
    Append(text, static_cast<int>(std::strlen(text)));
}

} // namespace

void ClearPageText() {
    page_text[0] = 0;
}

// The suffix of a continued title reads as a word.
void AddPageTitle(const char* continued_title) {
    int length = static_cast<int>(std::strlen(continued_title));
    int suffix = static_cast<int>(sizeof kTitleSuffix) - 1;
    if (length >= suffix && std::strcmp(continued_title + length - suffix, kTitleSuffix) == 0) {
        Append(continued_title, length - suffix);
        Append(kTitleSuffixRead);
    } else {
        Append(continued_title);
    }
    Append("\n");
}

// A row that turns a line over goes on at the end of the line it continues, after a blank where
// the line had one at the break.
void AddPageRow(const Row& row, const char* text) {
    int used = static_cast<int>(std::strlen(page_text));
    if (row.turnover && used > 0 && page_text[used - 1] == '\n') {
        page_text[used - 1] = 0;
        if (IsBlank(BufferChar(row.start - 1)))
            Append(" ");
    }
    // A stanza break (a row of blanks, or none) reads as an empty line.
    if (!row.blank)
        Append(text);
    Append("\n");
}

void AddPageEnd() {
    Append(kContinuationMarkRead);
    Append("\n");
}
