// What a screen reader finds of the page, through the toolkit's accessibility: the window is a
// frame holding the page as a document named by the poem, described by its page number when
// it has more than one, its title in bold and its author in italics, each character where its
// line is drawn.
#include "display_fixture.h"
#include "platform/host/host_window.h"

#include <QAccessible>
#include <QAccessibleInterface>

namespace {

// The page document of a window, through the frame that holds it.
QAccessibleInterface* PageDocument(HWND hWnd) {
    QAccessibleInterface* frame =
        QAccessible::queryAccessibleInterface(win16::host::FindHostWindow(hWnd));
    if (frame == nullptr || frame->role() != QAccessible::Window || frame->childCount() != 1)
        return nullptr;
    return frame->child(0);
}

// The text attributes of the run at an offset.
QString AttributesAt(QAccessibleInterface* document, int offset) {
    int start = 0;
    int end = 0;
    return document->textInterface()->attributes(offset, &start, &end);
}

struct ReaderCase {
    const char* name;
    std::string poem;
    int page;
    const char* document_name;
    const char* description;
    int bold_line;   // the line in bold, -1 for none
    int italic_line; // the line in italics, -1 for none
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

const ReaderCase reader_cases[] = {
    {"TitleAndAuthorOfAOnePagePoem", "@T Rain\r\n@A Anonymous\r\nSoft rain\r\n", 0, "Rain", "", 0,
     1},
    {"TheFirstOfTwoPages", "@T Snow\r\nWhite fields,\r\n@P\r\nwhite sky.\r\n", 0, "Snow",
     "page 1 of 2", 0, -1},
    {"TheSecondKeepsThePoemsName", "@T Snow\r\nWhite fields,\r\n@P\r\nwhite sky.\r\n", 1, "Snow",
     "page 2 of 2", 0, -1},
    {"NoTitleNamesByTheFirstLine", "\r\nOne line\r\nTwo lines\r\n", 0, "One line", "", -1, -1},
    {"ATitleBelowTheFirstLineStillNames", "A line\r\n@T Late\r\n", 0, "Late", "", 1, -1},
};

class DisplayReader : public DisplayTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(DisplayReader, NamesDescribesAndStylesThePage) {
    const ReaderCase& c = GetParam();
    FitPage(c.poem, c.page);
    QAccessibleInterface* document = PageDocument(hWnd);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->role(), QAccessible::Document);
    EXPECT_EQ(document->text(QAccessible::Name).toStdString(), c.document_name);
    EXPECT_EQ(document->text(QAccessible::Description).toStdString(), c.description);
    QAccessibleTextInterface* text = document->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, -1).toStdString(), Shown().page_text);
    EXPECT_EQ(text->cursorPosition(), 0);
    QString all = text->text(0, -1);
    int line_start = 0;
    for (int line = 0; line_start < all.size(); ++line) {
        QString expected = line == c.bold_line     ? QStringLiteral("font-weight:700;")
                           : line == c.italic_line ? QStringLiteral("font-style:italic;")
                                                   : QString();
        EXPECT_EQ(AttributesAt(document, line_start).toStdString(), expected.toStdString())
            << "line " << line;
        line_start = static_cast<int>(all.indexOf(u'\n', line_start)) + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, DisplayReader, ::testing::ValuesIn(reader_cases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) {
                             return std::string(info.param.name);
                         });

// Each character is where its line is drawn: the title's first character at the left of the
// title, centred in the page, the characters in order along it, and the point inside a
// character is that character.
TEST_F(DisplayTest, CharactersAreWhereTheirLinesAreDrawn) {
    FitPage("@T Rain\r\nSoft rain on the roof,\r\n", 0);
    QAccessibleInterface* document = PageDocument(hWnd);
    ASSERT_NE(document, nullptr);
    QAccessibleTextInterface* text = document->textInterface();
    int title_width = TextWidth(WindowFonts().BoldFont, "Rain");
    QRect window = document->rect();
    QRect first = text->characterRect(0);
    QRect last = text->characterRect(3);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.left() - window.left(), (ClientArea().right - title_width) / 2);
    EXPECT_EQ(last.right() + 1 - first.left(), title_width);
    EXPECT_LT(first.left(), text->characterRect(1).left());
    int line_two = static_cast<int>(std::strlen("Rain\n"));
    QRect second = text->characterRect(line_two + 2);
    EXPECT_GT(second.top(), first.top());
    EXPECT_EQ(text->offsetAtPoint(second.center()), line_two + 2);
    EXPECT_TRUE(text->characterRect(-1).isEmpty());
    EXPECT_TRUE(text->characterRect(text->characterCount()).isEmpty());
}

} // namespace
