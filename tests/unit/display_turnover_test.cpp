// Lines wider than the screen allows are turned over as poetry books set them: broken after the
// last word that fits, inside a word only when it alone is too wide, the rest set flush right.
#include "app/poetry.h"
#include "display/page_drawing.h"
#include "display_fixture.h"

#include <random>
#include <sstream>
#include <vector>

namespace {

// A narrow screen: the text block may be at most 400 - 8 - 60 pixels wide (the frame reckoned
// with until the desktop gives the window one, and the page margins).
constexpr RECT kNarrow = {0, 0, 400, 2000};
constexpr int kRoom = 400 - 8 - 60;

struct TurnoverCase {
    const char* name;
    std::string line;
    const char* font;
    int size;
};

void PrintTo(const TurnoverCase& c, std::ostream* os) {
    *os << c.name;
}

const TurnoverCase turnover_cases[] = {
    {"Words", "The woods are lovely, dark and deep, but I have promises to keep, and miles to go",
     "Swiss", 18},
    {"WordsInABigFont", "Shall I compare thee to a summer's day? Thou art more lovely", "Roman",
     39},
    {"OneWordTooWide", "Supercalifragilisticexpialidocious-and-then-some-more-of-it", "Modern", 39},
    {"WordTooWideAmongWords", "a Supercalifragilisticexpialidocious-word-without-an-end b",
     "Modern", 30},
    {"DoubleBlanks", "one  two   three    four     five      six       seven        eight", "Swiss",
     24},
    {"Utf8Words",
     "\xC3\xA9t\xC3\xA9 \xC3\xA0 la for\xC3\xAAt, o\xC3\xB9 les \xC5\x93ufs sont "
     "\xC3\xA9t\xC3\xA9s, d\xC3\xA9j\xC3\xA0 l\xC3\xA0",
     "Roman", 30},
};

std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

class DisplayTurnover : public DisplayTest, public ::testing::WithParamInterface<TurnoverCase> {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        win16::testing::SetWorkAreas({kNarrow});
        std::strcpy(DesiredFont, GetParam().font);
        desired_char_height = static_cast<std::int16_t>(GetParam().size);
        RemakeFonts();
    }
};

// Row by row: each fits its room; a row ends after a whole word unless that word alone is wider
// than the room, and then only as late as the room allows; the next word would not have fitted.
TEST_P(DisplayTurnover, BreaksAfterTheLastWordThatFits) {
    const TurnoverCase& c = GetParam();
    FitPage(c.line + "\r\n", 0);
    ASSERT_EQ(Fit().page_room_width, kRoom);
    HDC hdc = GetDC(hWnd);
    PageLayout layout = Layout(hdc);
    const char* line = layout.line;
    std::vector<std::string> rows;
    Row row{};
    for (int i = 0; layout.BufferChar(i) != 0; i = row.next) {
        layout.ReadRow(i, &row);
        const int room = kRoom - (row.turnover ? layout.TurnoverIndent() : 0);
        EXPECT_EQ(row.turnover, !rows.empty());
        EXPECT_LE(row.width, room) << line;
        EXPECT_EQ(row.width, TextWidth(WindowFonts().NormalFont, line));
        const std::string rest(collection.poem_buffer + row.next,
                               std::strcspn(collection.poem_buffer + row.next, "\r"));
        if (!rest.empty()) {
            // What follows the row would not have fitted on it: the blanks and the next word,
            // or the next character when the row ends inside a word.
            const bool inside_word = collection.poem_buffer[row.next - 1] != ' ';
            const size_t more = inside_word ? 1 : WordsOf(rest)[0].size();
            const std::string longer(collection.poem_buffer + row.start,
                                     row.next + more - row.start);
            EXPECT_GT(TextWidth(WindowFonts().NormalFont, longer), room) << line;
            if (inside_word) {
                EXPECT_EQ(std::string(line).find(' '), std::string::npos)
                    << "a row that ends inside a word holds only that word: " << line;
            }
        }
        rows.push_back(line);
    }
    ReleaseDC(hWnd, hdc);
    EXPECT_GT(rows.size(), 1u);

    // Nothing lost and nothing doubled: the rows hold the line's characters in order, blanks
    // aside, and where no word is too wide for a row, its words whole.
    std::string row_words;
    for (const std::string& r : rows)
        row_words += r + " ";
    std::string letters_of_rows, letters_of_line;
    for (char ch : row_words) {
        if (ch != ' ')
            letters_of_rows += ch;
    }
    for (char ch : c.line) {
        if (ch != ' ')
            letters_of_line += ch;
    }
    EXPECT_EQ(letters_of_rows, letters_of_line);
    if (c.line.find("Supercal") == std::string::npos) {
        EXPECT_EQ(WordsOf(row_words), WordsOf(c.line));
    }
}

// On the page the first row is centred on its own; the rows that turn the line over end at the
// right edge of the text block and start at least the indent in from its left edge.
TEST_P(DisplayTurnover, TurnoverRowsAreSetFlushRight) {
    const TurnoverCase& c = GetParam();
    struct Drawn {
        int x;
        int width;
    };
    std::vector<Drawn> drawn;
    win16::testing::SetTextOutListener([&](HDC hdc, int x, int, const std::string& text) {
        drawn.push_back(
            {x, LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())))});
    });
    FitPage(c.line + "\r\n", 0);
    win16::testing::SetTextOutListener(nullptr);
    ASSERT_GT(drawn.size(), 1u);
    const int width = Fit().poem_width + 60;
    EXPECT_EQ(drawn[0].x, CentreLine(width, drawn[0].width));
    for (size_t k = 1; k < drawn.size(); ++k) {
        EXPECT_EQ(drawn[k].x + drawn[k].width, 30 + Fit().poem_width) << "row " << k;
        EXPECT_GE(drawn[k].x, 30 + TurnoverIndent()) << "row " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Narrow, DisplayTurnover, ::testing::ValuesIn(turnover_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A random line of words of a few letters and some far longer, between runs of blanks; some
// words are of two-byte characters.
std::string RandomLine(std::mt19937& random) {
    std::string text;
    const int words = 1 + static_cast<int>(random() % 40);
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            text.append(1 + random() % 3, random() % 4 == 0 ? '\t' : ' ');
        const int letters = 1 + static_cast<int>(random() % (random() % 8 == 0 ? 70 : 9));
        const bool accented = random() % 6 == 0;
        for (int k = 0; k < letters; ++k) {
            if (accented)
                text += "\xC3\xA9";
            else
                text += static_cast<char>('a' + random() % 26);
        }
    }
    return text;
}

// In rooms from one pixel wide to wide, every row of a random line is the longest that fits: it
// fits its room (unless one character alone is too wide), and the blanks and word after it, or
// the next letter when it ends inside a word, would not have fitted, unless the row is as long as
// a row can be.
TEST_F(DisplayTest, EveryRowIsTheLongestThatFitsInRoomsOfEveryWidth) {
    std::mt19937 random(20261220);
    HDC hdc = GetDC(hWnd);
    for (int round = 0; round < 400; ++round) {
        const std::string text = RandomLine(random);
        LoadText(text + "\r\n");
        Fit().page_room_width = 1 + static_cast<int>(random() % 400);
        PageLayout layout = Layout(hdc);
        Row row{};
        for (int i = 0; layout.BufferChar(i) != 0; i = row.next) {
            layout.ReadRow(i, &row);
            const std::string kept(layout.line);
            const int room =
                std::max(Fit().page_room_width - (row.turnover ? layout.TurnoverIndent() : 0), 1);
            const bool one_character = kept.size() == 1 || kept == "\xC3\xA9";
            if (!one_character) {
                EXPECT_LE(row.width, room) << "room " << Fit().page_room_width << ": " << text;
            }
            const std::string rest(collection.poem_buffer + row.next,
                                   std::strcspn(collection.poem_buffer + row.next, "\r"));
            if (rest.empty())
                continue;
            // A row cut by characters drops no blanks: what follows it may even begin with one.
            const bool cut = !IsBlank(layout.BufferChar(row.next - 1)) || IsBlank(rest[0]);
            if (cut && static_cast<unsigned char>(rest[0]) >= 0x80)
                continue; // a cut inside a word of two-byte letters is found by halving alone
            const std::size_t more = cut ? 1 : std::min(rest.find_first_of(" \t"), rest.size());
            const std::string longer(collection.poem_buffer + i, row.next + more - i);
            if (longer.size() > static_cast<std::size_t>(kLineLimit))
                continue;
            SelectObject(hdc, WindowFonts().NormalFont);
            EXPECT_GT(LOWORD(GetTextExtent(hdc, longer.c_str(), static_cast<int>(longer.size()))),
                      room)
                << "room " << Fit().page_room_width << ", row \"" << kept << "\" of: " << text;
        }
    }
    ReleaseDC(hWnd, hdc);
}

// Title, author and text lines are turned over each in its own font, and a title's later rows
// keep the bold style with its white copy.
TEST_F(DisplayTest, TurnoverRowsKeepTheStyleOfTheirLine) {
    win16::testing::SetWorkAreas({kNarrow});
    const std::string words = "A title of a good many words that cannot fit";
    std::vector<std::string> drawn;
    win16::testing::SetTextOutListener(
        [&](HDC, int, int, const std::string& text) { drawn.push_back(text); });
    FitPage("@T " + words + "\r\n@A " + words + "\r\n", 0);
    win16::testing::SetTextOutListener(nullptr);
    // Every title row is drawn twice (black, then the white copy); author rows once.
    std::string title_rows, author_rows;
    size_t k = 0;
    for (; k + 1 < drawn.size() && drawn[k] == drawn[k + 1]; k += 2)
        title_rows += drawn[k] + " ";
    for (; k < drawn.size(); ++k)
        author_rows += drawn[k] + " ";
    EXPECT_EQ(title_rows, words + " ");
    EXPECT_EQ(author_rows, words + " ");
    EXPECT_GT(title_rows.size(), 0u);
}

struct RunningTitleCase {
    const char* name;
    std::string title;
};

void PrintTo(const RunningTitleCase& c, std::ostream* os) {
    *os << c.name;
}

const RunningTitleCase running_title_cases[] = {
    {"FitsAsItIs", "Rain"},
    {"Words", "The Charge of the Light Brigade at Balaclava, Told Again"},
    {"OneLongWord", std::string(60, 'w')},
};

class DisplayRunningTitle : public DisplayTest,
                            public ::testing::WithParamInterface<RunningTitleCase> {};

// The continued title of a later page is shortened to fit the page's width: after the last whole
// word that leaves room for the ellipsis, inside the word only when it has no blank.
TEST_P(DisplayRunningTitle, FitsThePage) {
    const RunningTitleCase& c = GetParam();
    win16::testing::SetWorkAreas({kNarrow});
    FitPage("@T " + c.title + "\r\none\r\n@P\r\ntwo\r\n", 1);
    const std::string continued = Shown().title;
    EXPECT_LE(TextWidth(WindowFonts().BoldFont, continued), kRoom);
    if (TextWidth(WindowFonts().BoldFont, c.title + " (cont'd)") <= kRoom) {
        EXPECT_EQ(continued, c.title + " (cont'd)");
        return;
    }
    const std::string end = "... (cont'd)";
    ASSERT_TRUE(continued.ends_with(end)) << continued;
    const std::string kept = continued.substr(0, continued.size() - end.size());
    ASSERT_TRUE(c.title.starts_with(kept)) << continued;
    const std::string rest = c.title.substr(kept.size());
    const bool has_blank = c.title.find(' ') != std::string::npos;
    if (has_blank) {
        ASSERT_EQ(rest[0], ' ') << "shortened inside a word: " << continued;
        const std::string next_word = rest.substr(0, rest.find(' ', 1));
        EXPECT_GT(TextWidth(WindowFonts().BoldFont, kept + next_word + end), kRoom);
    } else {
        EXPECT_GT(TextWidth(WindowFonts().BoldFont, kept + rest.substr(0, 1) + end), kRoom);
    }
}

INSTANTIATE_TEST_SUITE_P(Narrow, DisplayRunningTitle, ::testing::ValuesIn(running_title_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
