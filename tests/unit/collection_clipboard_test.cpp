// The Copy command: what each kind of line of the poem buffer becomes on the clipboard, the
// CF_TEXT bytes handed over (and the collection's clipboard text, which they are), and a buffer
// that a failed load left without its NUL.
#include "app/clipboard.h"
#include "collection/clipboard_copy.h"
#include "collection_fixture.h"
#include "platform/core/trace.h"

#include <gmock/gmock.h>

namespace {

LRESULT OwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

// A window to open the clipboard with, as the main window does for the Copy command; made at
// the first call of each test.
HWND ClipboardOwner() {
    static HWND owner = 0;
    if (!IsWindow(owner)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "ClipboardOwner";
        RegisterClass(&wc);
        owner =
            CreateWindow("ClipboardOwner", "Owner", WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr);
    }
    return owner;
}

// Puts text into the poem buffer as a load does, followed by its NUL.
void LoadText(const std::string& text) {
    ASSERT_LT(text.size(), sizeof collection.poem_buffer);
    std::memset(collection.poem_buffer, 'z', sizeof collection.poem_buffer);
    std::memcpy(collection.poem_buffer, text.data(), text.size());
    collection.poem_buffer[text.size()] = '\0';
}

// Some text another program put on the clipboard before the copy.
void PutOtherText() {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 6);
    std::memcpy(GlobalLock(block), "older", 5);
    GlobalUnlock(block);
    OpenClipboard(0);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    ASSERT_EQ(win16::testing::ClipboardText(), "older");
}

struct CopyCase {
    const char* name;
    std::string buffer; // the poem buffer up to its NUL
    std::string text;   // the CF_TEXT bytes
    std::string pasted; // what another program pastes (UTF-8, LF line ends)
};

const CopyCase kCopyCases[] = {
    {"TitleLine", "@T Rain\r\nx\r\n", "Rain\r\nx\r\n", "Rain\nx\n"},
    {"AuthorLine", "@A Anonymous\r\n", "Anonymous\r\n", "Anonymous\n"},
    {"PageBreakLine", "a\r\n@P\r\nb\r\n", "a\r\n\r\nb\r\n", "a\n\nb\n"},
    {"CommentLine", "@c note\r\nb\r\n", "note\r\nb\r\n", "note\nb\n"},
    {"SmallPIsAComment", "@p note\r\n", "note\r\n", "note\n"},
    {"AtSignAloneVanishesWithItsLineEnd", "a\r\n@\r\nb\r\n", "a\r\nb\r\n", "a\nb\n"},
    {"TwoCharacterTitleLeavesALoneLineFeed", "a\r\n@T\r\nb\r\n", "a\r\n\nb\r\n", "a\n\nb\n"},
    {"TwoCharacterAuthorLeavesALoneLineFeed", "@A\r\n", "\n", "\n"},
    {"ThreeCharacterTitleGivesAnEmptyLine", "@T \r\nb\r\n", "\r\nb\r\n", "\nb\n"},
    {"TextRightAfterThePageBreakCode", "@Pnext\r\n", "next\r\n", "next\n"},
    {"AtSignInsideATextLine", "x@yz\r\n", "x\r\n", "x\n"},
    {"AtSignAndPInsideATextLine", "x@Py\r\n", "xy\r\n", "xy\n"},
    {"AtSignAsTheMarkupLetter", "@@ab\r\n", "b\r\n", "b\n"},
    {"AtSignLast", "ab@", "ab", "ab"},
    {"AtSignAndLetterLast", "ab@T", "ab", "ab"},
    {"AtSignAndPLast", "ab@P", "ab", "ab"},
    {"OtherLinesUnchanged", "one\r\n\r\n  two\t!\r\nlast", "one\r\n\r\n  two\t!\r\nlast",
     "one\n\n  two\t!\nlast"},
    {"TwoPagesCopyWhole", "@T Snow\r\nWhite fields,\r\n@P\r\nwhite sky.\r\n",
     "Snow\r\nWhite fields,\r\n\r\nwhite sky.\r\n", "Snow\nWhite fields,\n\nwhite sky.\n"},
    {"Utf8Text", "@T \xC3\x89t\xC3\xA9\r\n", "\xC3\x89t\xC3\xA9\r\n", "\xC3\x89t\xC3\xA9\n"},
    {"Windows1252Text", "@T caf\xE9\r\n", "caf\xE9\r\n", "caf\xC3\xA9\n"},
    // The markup removal of "@ élan" takes the first byte of "é" with it: that stray byte is one
    // character of its own, and the UTF-8 text after it copies as written.
    {"MarkupRemovalSplitsACharacter", "@ \xC3\xA9lan\r\n\xC3\xA9t\xC3\xA9 caf\xC3\xA9\r\n",
     "\xA9lan\r\n\xC3\xA9t\xC3\xA9 caf\xC3\xA9\r\n",
     "\xC2\xA9lan\n\xC3\xA9t\xC3\xA9 caf\xC3\xA9\n"},
    {"Windows1252LineInAUtf8Poem", "@T \xC3\x89t\xC3\xA9\r\ncaf\xE9\r\n",
     "\xC3\x89t\xC3\xA9\r\ncaf\xE9\r\n", "\xC3\x89t\xC3\xA9\ncaf\xC3\xA9\n"},
    {"EmptyBuffer", "", "", ""},
};

class ClipboardCopy : public CollectionTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(ClipboardCopy, PutsThePoemWithoutItsMarkupOnTheClipboard) {
    const CopyCase& c = GetParam();
    PutOtherText();
    LoadText(c.buffer);
    CopyToClipboard(ClipboardOwner(), collection.poem_buffer);
    EXPECT_EQ(win16::testing::ClipboardText(), c.pasted);
    EXPECT_EQ(std::string(collection.poem_buffer), c.buffer) << "the poem buffer is only read";
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipboardCopy, ::testing::ValuesIn(kCopyCases));

// The collection's clipboard text, with no window and no clipboard: the CF_TEXT bytes.
class ClipboardTextOfBuffer : public ::testing::TestWithParam<CopyCase> {};

TEST_P(ClipboardTextOfBuffer, IsTheTextWithoutItsMarkup) {
    const CopyCase& c = GetParam();
    EXPECT_EQ(ClipboardText(c.buffer.c_str(), c.buffer.size() + 1), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipboardTextOfBuffer, ::testing::ValuesIn(kCopyCases));

// A buffer without a NUL is read up to its size, and a code cut by its end ends the text.
TEST(ClipboardTextOfBuffer, StopsAtTheEndOfABufferWithoutItsNul) {
    const char buffer[] = {'a', 'b', '@', 'T', 'c', 'd'};
    EXPECT_EQ(ClipboardText(buffer, sizeof buffer), "abd");
    EXPECT_EQ(ClipboardText(buffer, 3), "ab");
    EXPECT_EQ(ClipboardText(buffer + 4, 2), "cd");
}

// The desktop shows CR LF and a lone LF alike, so the CF_TEXT bytes are matched on the trace of
// the clipboard channel, in a process that has it switched on from the start.
TEST(ClipboardCopyBytes, HandsOverTheTextWithCrLfLineEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("WIN16_TRACE", "clipboard", 1);
    std::string expected;
    for (const CopyCase& c : kCopyCases)
        expected += "clipboard " + win16::TraceQuote(c.text) + "\n";
    auto copies = [] {
        for (const CopyCase& c : kCopyCases) {
            LoadText(c.buffer);
            CopyToClipboard(ClipboardOwner(), collection.poem_buffer);
        }
        std::exit(0);
    };
    EXPECT_EXIT(copies(), ::testing::ExitedWithCode(0), ::testing::HasSubstr(expected));
}

using ClipboardExample = CollectionExampleTest;
using ClipboardBuffer = CollectionTest;

// Loaded from the data file, the first poem of the two-poem example.
TEST_F(ClipboardExample, TheFirstPoemCopiesAsPlainLines) {
    ASSERT_EQ(LoadPoem(collection.data_filename, 0), 1);
    CopyToClipboard(ClipboardOwner(), collection.poem_buffer);
    EXPECT_EQ(win16::testing::ClipboardText(),
              "Rain\nAnonymous\nSoft rain on the roof,\n\nsoft rain on the sea.\n");
    ASSERT_EQ(LoadPoem(collection.data_filename, 75), 1);
    CopyToClipboard(ClipboardOwner(), collection.poem_buffer);
    EXPECT_EQ(win16::testing::ClipboardText(), "Snow\nWhite fields,\n\nwhite sky.\n");
    EXPECT_TRUE(boxes.empty());
}

// A buffer that holds no NUL is copied up to its end and never read beyond it.
TEST_F(ClipboardBuffer, ABufferWithoutNulIsCopiedUpToItsEnd) {
    struct Case {
        const char* name;
        std::string tail; // the last bytes of the full buffer
        std::string pasted_tail;
    };
    const Case cases[] = {
        {"text", "end", "end"},
        {"AtSignLast", "end@", "end"},
        {"AtSignAndLetterLast", "end@T", "end"},
        {"LineEndLast", "end\r\n", "end\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t head = sizeof collection.poem_buffer - c.tail.size();
        std::memset(collection.poem_buffer, 'x', head);
        std::memcpy(collection.poem_buffer + head, c.tail.data(), c.tail.size());
        CopyToClipboard(ClipboardOwner(), collection.poem_buffer);
        EXPECT_EQ(win16::testing::ClipboardText(), std::string(head, 'x') + c.pasted_tail);
    }
}

// A window that is gone cannot open the clipboard: the copy changes nothing and says nothing.
TEST_F(ClipboardBuffer, ACopyThatCannotOpenTheClipboardLeavesItAsItWas) {
    PutOtherText();
    ClipboardOwner();
    HWND gone = CreateWindow("ClipboardOwner", "Gone", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(gone, 0);
    DestroyWindow(gone);
    LoadText("@T Rain\r\n");
    CopyToClipboard(gone, collection.poem_buffer);
    EXPECT_EQ(win16::testing::ClipboardText(), "older");
    EXPECT_TRUE(boxes.empty());
}

} // namespace
