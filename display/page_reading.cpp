// The page as a screen reader reads it: the text of the page, line by line, as the layout lays
// it out.
#include "display/page_layout.h"

#include <cstring>

namespace {

// How the two continuation marks read: as the word they shorten.
constexpr char kTitleSuffixRead[] = " (continued)";
constexpr char kContinuationMarkRead[] = "(continued)";

// Appends as much of a text as fits whole; the buffer always ends in a NUL.
void Append(Page* page, const char* text, int length) {
    int used = page->page_text_length;
    int room = kPageTextSize - 1 - used;
    if (length > room)
        length = CharacterBoundary(text, room, static_cast<unsigned char>(text[room]));
    std::memcpy(page->page_text + used, text, static_cast<std::size_t>(length));
    page->page_text_length = used + length;
    page->page_text[used + length] = 0;
}

void Append(Page* page, const char* text) {
    Append(page, text, static_cast<int>(std::strlen(text)));
}

} // namespace

// The suffix of a continued title reads as a word.
void AddPageTitle(Page* page, const char* continued_title) {
    int length = static_cast<int>(std::strlen(continued_title));
    int suffix = static_cast<int>(sizeof kTitleSuffix) - 1;
    if (length >= suffix && std::strcmp(continued_title + length - suffix, kTitleSuffix) == 0) {
        Append(page, continued_title, length - suffix);
        Append(page, kTitleSuffixRead);
    } else {
        Append(page, continued_title);
    }
    Append(page, "\n");
}

// A row that turns a line over goes on at the end of the line it continues, after a blank where
// the line had one at the break. Its text is the layout's `line`.
void AddPageRow(Page* page, const PageLayout& layout, const Row& row) {
    int used = page->page_text_length;
    if (row.turnover && used > 0 && page->page_text[used - 1] == '\n') {
        page->page_text_length = used - 1;
        page->page_text[used - 1] = 0;
        if (IsBlank(layout.BufferChar(row.start - 1)))
            Append(page, " ");
    }
    // A stanza break (a row of blanks, or none) reads as an empty line.
    if (!row.blank)
        Append(page, layout.line);
    Append(page, "\n");
}

void AddPageEnd(Page* page) {
    Append(page, kContinuationMarkRead);
    Append(page, "\n");
}
