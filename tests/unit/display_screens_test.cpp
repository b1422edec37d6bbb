// Pages on real screen sizes: every page's window inside the work area of its screen, every line
// of the poem shown once over the pages, in order and whole, and the copy of the poem unchanged.
#include "app/clipboard.h"
#include "app/poetry.h"
#include "display/page_drawing.h"
#include "display_fixture.h"
#include "tests/support/printers.h"

#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

struct Screen {
    const char* name;
    RECT work; // the screen less its panels
};

const Screen screens[] = {
    {"Screen1024x768", {0, 0, 1024, 768}},          {"Screen1280x1024", {0, 0, 1280, 1024}},
    {"Screen1366x768WithPanel", {0, 0, 1366, 736}}, {"Screen1920x1080", {0, 0, 1920, 1080}},
    {"Screen3840x2160", {0, 0, 3840, 2160}},
};

// The poem of that title from the sample collection, as a load puts it into the buffer.
std::string SamplePoem(const std::string& title) {
    std::ifstream file(std::string(VERSOLA_SOURCE_DIR) + "/samples/versola.dat", std::ios::binary);
    std::stringstream all;
    all << file.rdbuf();
    const std::string text = all.str();
    size_t begin = text.find("@T " + title + "\r\n");
    size_t end = text.find("\r\n#\r\n", begin);
    if (begin == std::string::npos || end == std::string::npos)
        return "";
    return text.substr(begin, end + 2 - begin);
}

std::string SixtyLines() {
    std::string poem = "@T Sixty lines\r\n@A Anonymous\r\n";
    for (int k = 1; k <= 60; ++k)
        poem += "This is line " + std::to_string(k) + " of sixty, of everyday length\r\n";
    return poem;
}

// More rows than a page is planned with at once, on the tallest screens.
std::string TwoHundredLines() {
    std::string poem = "@T Two hundred lines\r\n";
    for (int k = 1; k <= 200; ++k)
        poem += "Line " + std::to_string(k) + (k % 7 == 0 ? "\r\n\r\n" : "\r\n");
    return poem;
}

std::string LongLines() {
    std::string words;
    for (int k = 0; words.size() < 300; ++k)
        words += "word" + std::to_string(k) + " ";
    return "@T Long lines\r\n" + words.substr(0, 119) + "\r\nshort\r\n" + words.substr(0, 300) +
           "\r\n" + std::string(300, 'x') + "\r\nend\r\n";
}

struct Poem {
    const char* name;
    std::string text;
    const char* font;
    int size;
};

const Poem poems[] = {
    {"SixtyLines", SixtyLines(), "Swiss", 18},
    {"LightBrigadeAt39", SamplePoem("The Charge of the Light Brigade"), "Swiss", 39},
    {"LongLinesAt39InModern", LongLines(), "Modern", 39},
    {"LightBrigade", SamplePoem("The Charge of the Light Brigade"), "Swiss", 18},
    {"KublaKhanAt39", SamplePoem("Kubla Khan"), "Roman", 39},
    {"TwoHundredLinesAt8", TwoHundredLines(), "Swiss", 8},
};

// The text a poem's lines show, without their codes, blanks left out: comments and page-break
// lines show nothing.
std::string ShownText(const std::string& poem) {
    std::string shown;
    std::istringstream lines(poem);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with("@T") || line.starts_with("@A"))
            line = line.size() > 3 ? line.substr(3) : "";
        else if (line.starts_with("@"))
            continue;
        for (char ch : line)
            if (ch != ' ' && ch != '\t')
                shown += ch;
    }
    return shown;
}

struct DrawnText {
    int x;
    int y;
    int width;
    std::string text;
};

class DisplayScreens : public DisplayTest,
                       public ::testing::WithParamInterface<std::tuple<Screen, Poem>> {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        win16::testing::SetTextOutListener([this](HDC hdc, int x, int y, const std::string& text) {
            int width = LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
            drawn.push_back({x, y, width, text});
        });
    }
    void TearDown() override { win16::testing::SetTextOutListener(nullptr); }

    // The rows of the page just drawn: the white copy of a bold line, the continued title and
    // the continuation mark left out.
    std::vector<DrawnText> PageRows() const {
        std::vector<DrawnText> rows;
        for (const DrawnText& d : drawn) {
            const DrawnText* last = rows.empty() ? nullptr : &rows.back();
            if (last != nullptr && last->text == d.text && last->x - 1 == d.x && last->y - 1 == d.y)
                continue;
            rows.push_back(d);
        }
        if (Table().current_page > 0 && !rows.empty() && rows.front().text.ends_with(" (cont'd)"))
            rows.erase(rows.begin());
        if (Table().paging == 1 && !rows.empty() && rows.back().text == "(cont'd)")
            rows.pop_back();
        return rows;
    }

    // The clipboard text the Copy command gives for the poem in the buffer.
    std::string Copy() const {
        CopyToClipboard(hWnd, collection.poem_buffer);
        return win16::testing::ClipboardText();
    }

    std::vector<DrawnText> drawn;
};

// Pages through the whole poem as Space does and looks at every page as it is shown.
TEST_P(DisplayScreens, EveryLineIsShownOnceAndEveryPageFits) {
    const auto& [screen, poem] = GetParam();
    ASSERT_FALSE(poem.text.empty());
    win16::testing::SetWorkAreas({screen.work});
    std::strcpy(DesiredFont, poem.font);
    desired_char_height = static_cast<std::int16_t>(poem.size);
    RemakeFonts();
    LoadText(poem.text);
    const std::string copy_before = Copy();

    std::string shown;
    int page_count = 0;
    for (;;) {
        drawn.clear();
        window->Resize();
        ++page_count;
        RECT outer{};
        GetWindowRect(hWnd, &outer);
        EXPECT_GE(outer.left, screen.work.left) << "page " << Table().current_page;
        EXPECT_GE(outer.top, screen.work.top) << "page " << Table().current_page;
        EXPECT_LE(outer.right, screen.work.right) << "page " << Table().current_page;
        EXPECT_LE(outer.bottom, screen.work.bottom) << "page " << Table().current_page;

        // Whole rows, inside the page and clear of its frame.
        const RECT client = ClientArea();
        for (const DrawnText& row : PageRows()) {
            EXPECT_GE(row.x, 16) << row.text;
            EXPECT_LE(row.x + row.width, client.right - 16) << row.text;
            EXPECT_GE(row.y, 16) << row.text;
            EXPECT_LE(row.y + Shown().char_height, client.bottom - 16) << row.text;
            for (char ch : row.text)
                if (ch != ' ' && ch != '\t')
                    shown += ch;
        }
        if (Table().paging == 0 || page_count > 200)
            break;
        Table().current_page = Table().current_page + 1;
    }
    EXPECT_EQ(shown, ShownText(poem.text));
    EXPECT_EQ(Copy(), copy_before);
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayScreens,
                         ::testing::Combine(::testing::ValuesIn(screens),
                                            ::testing::ValuesIn(poems)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
