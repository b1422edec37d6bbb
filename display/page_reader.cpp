// The poem as a screen reader is told of it: its name and page count from laying it out, and
// the style and place of each line of the page shown.
#include "display/page_reader.h"

#include <algorithm>
#include <cstring>

namespace {

// Appends as much of a row's text to a name as fits whole.
void AppendName(char* name, const char* text, int length) {
    int used = static_cast<int>(std::strlen(name));
    int room = kLineLimit - used;
    if (length > room)
        length = CharacterBoundary(text, room, static_cast<unsigned char>(text[room]));
    std::memcpy(name + used, text, static_cast<std::size_t>(length));
    name[used + length] = 0;
}

// The name a first page gives: its first title, else its first line that is not blank, with the
// rows that turn that line over.
void NameFrom(const Page& page, char* name) {
    name[0] = 0;
    for (RowKind wanted : {RowKind::Title, RowKind::Text}) {
        bool taking = false;
        for (int k = 0; k < page.row_count; ++k) {
            const PageRow& row = page.rows[k];
            const char* text = page.row_text + row.text_at;
            if (taking && row.turnover) {
                AppendName(name, " ", 1);
                AppendName(name, text, row.length);
            } else if (taking) {
                return;
            } else if (row.kind == wanted && !row.turnover &&
                       std::strspn(text, " \t") < static_cast<std::size_t>(row.length)) {
                AppendName(name, text, row.length);
                taking = true;
            }
        }
        if (taking)
            return;
    }
}

// The place of a text `width` wide at x, y on a line `height` high.
RECT Place(int x, int y, int width, int height) {
    return RECT{x, y, x + width, y + height};
}

} // namespace

PoemReading ReadPoem(HDC hdc, const PoemText& text, const PageRoom& room, const Fonts& fonts) {
    PoemReading reading{};
    PageStart start = {0, -1, kMaxPages > 1};
    for (int k = 0;; ++k) {
        Page page = LayOutPage(hdc, text, start, room, fonts);
        if (k == 0)
            NameFrom(page, reading.name);
        reading.page_count = k + 1;
        if (page.paging == 0 || k + 1 >= kMaxPages)
            break;
        start = {page.next_start, page.title_at, k + 2 < kMaxPages};
    }
    return reading;
}

int ReaderLines(const Page& page, const PageFrame& frame, ACCESSIBLELINE* lines, int capacity) {
    int count = 0;
    auto add = [&](UINT style, const RECT& place) {
        if (count < capacity)
            lines[count++] = {style, place};
    };
    int y = (frame.height - frame.block_height) / 2;
    if (page.continued_title[0] != 0) {
        add(ALS_BOLD, Place(CentreLine(frame.width, page.continued_width), y, page.continued_width,
                            page.char_height));
        y = y + 2 * page.char_height;
    }
    for (int k = 0; k < page.row_count; ++k, y = y + page.char_height) {
        const PageRow& row = page.rows[k];
        RECT place = Place(RowLeft(row, frame), y, row.width, page.char_height);
        if (row.turnover && count > 0 && count <= capacity) {
            RECT& line = lines[count - 1].rc;
            line = {std::min(line.left, place.left), line.top, std::max(line.right, place.right),
                    place.bottom};
            continue;
        }
        UINT style = row.kind == RowKind::Title ? ALS_BOLD : 0;
        add(row.kind == RowKind::Author ? ALS_ITALIC : style, place);
    }
    if (page.paging != 0)
        add(0, Place(CentreLine(frame.width, page.mark_width), y + page.char_height,
                     page.mark_width, page.char_height));
    return std::min(count, capacity);
}
