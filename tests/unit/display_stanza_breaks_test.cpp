// Where the layout breaks a poem that its room cannot hold on one page: never leaving one line of
// a stanza of three or more alone at the foot or the head of a page when the room allows another
// break, losing no line and keeping their order, for stanzas of many shapes in rooms of many
// heights; and the poem of four-line stanzas at size 39 on an 800 by 600 screen.
#include "display_fixture.h"
#include "page_engine_fixture.h"

#include <cstdio>
#include <numeric>
#include <sstream>
#include <vector>

namespace {

// A poem of stanzas of these numbers of lines, each line naming its stanza and its place there.
std::string StanzaPoem(const std::vector<int>& shape) {
    std::string poem = "@T Stanzas\r\n";
    for (std::size_t s = 0; s < shape.size(); ++s) {
        if (s > 0)
            poem += "\r\n";
        for (int k = 1; k <= shape[s]; ++k) {
            char line[64];
            std::snprintf(line, sizeof line, "Stanza %02zu line %d\r\n", s + 1, k);
            poem += line;
        }
    }
    return poem;
}

// A line of the poem as a page shows it: its stanza (from 1) and its place in the stanza.
struct ShownLine {
    int stanza;
    int line;
};

// The lines of the poem a page shows, in order (the title, blanks and the mark are left out).
std::vector<ShownLine> LinesOf(const Page& page) {
    std::vector<ShownLine> lines;
    for (int r = 0; r < page.row_count; ++r) {
        const PageRow& row = page.rows[r];
        if (row.kind != RowKind::Text || row.turnover)
            continue;
        const std::string text(page.row_text + row.text_at, static_cast<std::size_t>(row.length));
        ShownLine shown{};
        if (std::sscanf(text.c_str(), "Stanza %d line %d", &shown.stanza, &shown.line) == 2)
            lines.push_back(shown);
    }
    return lines;
}

// What is wrong with the pages of a poem of this shape, as each showed its lines: a line lost
// or out of order, a page without a line, or one line of a stanza of three or more alone at the
// foot or the head of a page; empty when nothing is.
std::string Faults(const std::vector<int>& shape,
                   const std::vector<std::vector<ShownLine>>& pages) {
    std::ostringstream faults;
    ShownLine expected{1, 1};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<ShownLine>& lines = pages[p];
        if (lines.empty()) {
            faults << "page " << p << " shows no line; ";
            continue;
        }
        for (const ShownLine& l : lines) {
            if (l.stanza != expected.stanza || l.line != expected.line)
                faults << "page " << p << " shows " << l.stanza << "." << l.line << " for "
                       << expected.stanza << "." << expected.line << "; ";
            expected = l.line < shape[l.stanza - 1] ? ShownLine{l.stanza, l.line + 1}
                                                    : ShownLine{l.stanza + 1, 1};
        }
        auto on_page = [&lines](int stanza) {
            return std::count_if(lines.begin(), lines.end(),
                                 [stanza](const ShownLine& l) { return l.stanza == stanza; });
        };
        const ShownLine first = lines.front(), last = lines.back();
        if (first.line > 1 && shape[first.stanza - 1] >= 3 && on_page(first.stanza) == 1)
            faults << "page " << p << " begins with stanza " << first.stanza << "'s last line "
                   << "alone; ";
        if (last.line < shape[last.stanza - 1] && shape[last.stanza - 1] >= 3 &&
            on_page(last.stanza) == 1)
            faults << "page " << p << " ends with stanza " << last.stanza << "'s first line "
                   << "alone; ";
    }
    if (expected.stanza != static_cast<int>(shape.size()) + 1)
        faults << "the poem stops before stanza " << expected.stanza << "." << expected.line;
    return faults.str();
}

// The pages as stanza.line numbers, the pages parted by bars, for a failure's message.
std::string Listed(const std::vector<std::vector<ShownLine>>& pages) {
    std::ostringstream out;
    for (const std::vector<ShownLine>& lines : pages) {
        for (const ShownLine& l : lines)
            out << l.stanza << "." << l.line << " ";
        out << "| ";
    }
    return out.str();
}

struct StanzaCase {
    const char* name;
    std::vector<int> shape;
};

void PrintTo(const StanzaCase& c, std::ostream* os) {
    *os << c.name;
}

const StanzaCase stanza_cases[] = {
    {"FourLineStanzas", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
    {"ThreeLineStanzas", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {"FiveLineStanzas", {5, 5, 5, 5, 5, 5}},
    {"GrowingStanzas", {2, 3, 4, 5, 6, 7}},
    {"ShrinkingStanzas", {7, 6, 5, 4, 3, 2}},
    {"SingleLines", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"Couplets", {2, 2, 2, 2, 2, 2, 2, 2}},
    {"OneLongStanza", {23}},
    {"LongBetweenShort", {3, 11, 3, 9, 3}},
    {"LoneLinesBetweenLongOnes", {7, 1, 7, 1, 7}},
};

// The table is laid out by the page engine alone, in rooms from 8 lines (four lines of the
// poem under the continued title, above the mark) to 16.
class DisplayStanzaBreaks : public PageEngineTest,
                            public ::testing::WithParamInterface<StanzaCase> {
  protected:
    // The lines each page shows, paging on until the poem ends.
    std::vector<std::vector<ShownLine>> Pages(const std::string& text, int room_lines) {
        const int line = FontHeight(fonts.NormalFont);
        const PageRoom room{16384, room_lines * line};
        const PoemText poem{text.data(), static_cast<int>(text.size())};
        PageTable table;
        auto page = std::make_unique<Page>();
        std::vector<std::vector<ShownLine>> pages;
        for (;;) {
            *page = LayOutPage(hdc, poem, table.Start(), room, fonts);
            table.Record(*page);
            pages.push_back(LinesOf(*page));
            EXPECT_LE(page->height, room.height) << "room of " << room_lines << " lines";
            if (page->paging == 0 || table.current_page + 1 >= kMaxPages)
                return pages;
            table.current_page = table.current_page + 1;
        }
    }
};

TEST_P(DisplayStanzaBreaks, NoStanzaLineAloneAtAPageEdge) {
    const StanzaCase& c = GetParam();
    const std::string poem = StanzaPoem(c.shape);
    const int total = std::accumulate(c.shape.begin(), c.shape.end(), 0);
    for (int room_lines = 8; room_lines <= 16; ++room_lines) {
        const std::vector<std::vector<ShownLine>> pages = Pages(poem, room_lines);
        ASSERT_LT(pages.size(), static_cast<std::size_t>(kMaxPages)) << "too many pages";
        EXPECT_GT(pages.size(), 1u) << "a poem of " << total << " lines in " << room_lines;
        EXPECT_EQ(Faults(c.shape, pages), "")
            << "room of " << room_lines << " lines: " << Listed(pages);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DisplayStanzaBreaks, ::testing::ValuesIn(stanza_cases),
                         ::testing::PrintToStringParamName());

} // namespace

// The poem of four-line stanzas at size 39 on an 800 by 600 screen, paged through in the window:
// no page begins or ends with a single line of a stanza.
TEST_F(DisplayTest, FourLineStanzasAtSize39On800By600) {
    win16::testing::SetWorkAreas({RECT{0, 0, 800, 600}});
    desired_char_height = 39;
    RemakeFonts();
    XPos = 0;
    YPos = 0;
    const std::vector<int> shape(12, 4);
    LoadText(StanzaPoem(shape));
    std::vector<std::vector<ShownLine>> pages;
    window->Resize();
    for (;;) {
        pages.push_back(LinesOf(Shown()));
        if (Table().paging == 0)
            break;
        ASSERT_LT(pages.size(), 20u);
        Table().current_page = Table().current_page + 1;
        window->Resize();
    }
    EXPECT_GT(pages.size(), 2u);
    EXPECT_EQ(Faults(shape, pages), "") << Listed(pages);
}
