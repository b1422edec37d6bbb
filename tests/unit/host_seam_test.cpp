// What the layer hands its host, seen from the fake host: message boxes opened and answered
// while the layer runs its own queue, popup menus as a plain description of their items, and
// every text as desktop text (UTF-8, each stray byte as its Windows-1252 character).
#include "platform/testing.h"
#include "platform/win16.h"
#include "resources/ids.h"
#include "tests/support/fake_host.h"
#include "tests/support/printers.h"
#include "tests/support/sample_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace win16::host {

// A menu item by its kind, text, command and states, for failure messages.
void PrintTo(const MenuItemLook& item, std::ostream* os) {
    *os << "{" << static_cast<int>(item.kind) << " \"" << item.text << "\" " << item.id
        << (item.enabled ? "" : " disabled") << (item.checked ? " checked" : "") << " "
        << ::testing::PrintToString(item.items) << "}";
}

} // namespace win16::host

namespace {

using win16::host::MenuItemLook;

WPARAM last_command = 0;

LRESULT OwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND)
        last_command = wParam;
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

class HostSeam : public ::testing::Test {
  protected:
    void SetUp() override {
        last_command = 0;
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "SeamOwner";
        RegisterClass(&wc);
        window = CreateWindow("SeamOwner", "Caf\xE9 \xC3\xA9t\xC3\xA9", WS_VISIBLE | WS_SYSMENU, 0,
                              0, 100, 80, 0, 0, 0, nullptr);
        ASSERT_NE(window, 0);
    }

    fake_host::Session host;
    HWND window = 0;
};

struct BoxCase {
    const char* name;
    UINT style;
    int host_answer; // what the box gives: a button, or -1 for none
    int result;      // what MessageBox returns
};

class HostMessageBox : public HostSeam, public ::testing::WithParamInterface<BoxCase> {};

// The box's button is MessageBox's result; a box closed without a button answers Cancel when
// it has several buttons, and its one button otherwise.
TEST_P(HostMessageBox, ReturnsTheButtonOrTheAnswerOfNoButton) {
    const BoxCase& c = GetParam();
    host.AnswerBoxesWith(c.host_answer);
    EXPECT_EQ(MessageBox(window, "Poetry data file caf\xE9.dat not found", nullptr, c.style),
              c.result);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].owner, window);
    EXPECT_EQ(host.boxes[0].text, "Poetry data file café.dat not found");
    EXPECT_EQ(host.boxes[0].caption, "Error");
    EXPECT_EQ(host.boxes[0].style, c.style);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostMessageBox,
                         ::testing::Values(BoxCase{"Ok", MB_OK | MB_ICONEXCLAMATION, IDOK, IDOK},
                                           BoxCase{"OkClosed", MB_OK, -1, IDOK},
                                           BoxCase{"Cancel", MB_OKCANCEL, IDCANCEL, IDCANCEL},
                                           BoxCase{"OkCancelClosed", MB_OKCANCEL, -1, IDCANCEL},
                                           BoxCase{"No", MB_YESNO, IDNO, IDNO},
                                           BoxCase{"YesNoClosed", MB_YESNO, -1, IDCANCEL},
                                           BoxCase{"Retry", MB_RETRYCANCEL | MB_ICONQUESTION,
                                                   IDRETRY, IDRETRY}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the box is open the layer's queue runs: a message posted before is handled, and a quit
// takes the box down and stays pending for the program's own loop.
TEST_F(HostSeam, AQuitWhileABoxIsOpenEndsTheBoxAndStaysPending) {
    host.AnswerBoxesWith(0);
    PostMessage(window, WM_COMMAND, 42, 0);
    PostQuitMessage(3);
    EXPECT_EQ(MessageBox(window, "text", "Notification", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(last_command, 42u);
    MSG msg{};
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 3);
}

MenuItemLook Command(const char* text, UINT id, bool enabled = true, bool checked = false) {
    MenuItemLook item;
    item.text = text;
    item.id = id;
    item.enabled = enabled;
    item.checked = checked;
    return item;
}

MenuItemLook Separator() {
    MenuItemLook item;
    item.kind = MenuItemLook::Kind::Separator;
    return item;
}

// The host is shown the items as they are, in order, with their states, and the command it
// gives back is posted to the window.
TEST_F(HostSeam, APopupMenuIsDescribedItemByItem) {
    HMENU menu = MakeSampleMenu();
    AppendMenu(menu, MF_STRING, IDM_ABOUT, "\xC0 propos");
    host.ChooseFromMenus(IDM_SWISS);
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 5, 6, 0, window, nullptr));

    MenuItemLook font_menu;
    font_menu.kind = MenuItemLook::Kind::Submenu;
    font_menu.text = "Font";
    font_menu.items = {Command("Roman", IDM_ROMAN, true, true), Command("Swiss", IDM_SWISS)};
    const std::vector<MenuItemLook> expected = {
        Command("Next poem/page\tSpace/PgDn", IDM_NEXT), Separator(), font_menu,
        Command("Compile index", IDM_COMPILE, false), Command("À propos", IDM_ABOUT)};
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.menus[0], expected);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_COMMAND);
    EXPECT_EQ(msg.wParam, IDM_SWISS);
    DestroyMenu(menu);
}

// The host places a popup by its owner's window: it is given the point in the owner's client
// coordinates, the only ones a desktop that never says where windows are (Wayland) can place
// it by.
TEST_F(HostSeam, APopupMenuOpensAtItsPointInTheOwnersClientArea) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, IDM_NEXT, "Next poem/page");
    MoveWindow(window, 300, 200, 100, 80, FALSE);
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 320, 230, 0, window, nullptr));
    MoveWindow(window, 40, 10, 100, 80, FALSE);
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 320, 230, 0, window, nullptr));
    ASSERT_EQ(host.menu_points.size(), 2u);
    EXPECT_EQ(host.menu_points[0].x, 20);
    EXPECT_EQ(host.menu_points[0].y, 30);
    EXPECT_EQ(host.menu_points[1].x, 280);
    EXPECT_EQ(host.menu_points[1].y, 220);
    DestroyMenu(menu);
}

// The system menu the host is shown greys what the window's state leaves nothing to do for:
// Restore while it is normal; Move and Minimize while it is iconic. The window has no sizing
// border and no maximize box, so Size and Maximize are grey in both.
TEST_F(HostSeam, TheSystemMenuShowsItsItemsStatesByTheWindowsState) {
    HWND hWnd = CreateWindow("SeamOwner", "Box", WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                             100, 80, 0, 0, 0, nullptr);
    struct Case {
        int show;
        std::vector<bool> enabled; // Restore, Move, Size, Minimize, Maximize, Close
    };
    const Case cases[] = {
        {SW_SHOWNORMAL, {false, true, false, true, false, true}},
        {SW_MINIMIZE, {true, false, false, false, false, true}},
        {SW_RESTORE, {false, true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        ShowWindow(hWnd, c.show);
        host.menus.clear();
        SendMessage(hWnd, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
        ASSERT_EQ(host.menus.size(), 1u) << c.show;
        std::vector<bool> enabled;
        for (const MenuItemLook& item : host.menus[0])
            if (item.kind == MenuItemLook::Kind::Command)
                enabled.push_back(item.enabled);
        EXPECT_EQ(enabled, c.enabled) << c.show;
    }
}

// An iconic window's picture is withheld from the desktop until the window has been painted
// again after its restore, so that a restore never shows the page it had before.
TEST_F(HostSeam, AnIconicWindowsPictureIsWithheldUntilItIsPaintedAgain) {
    EXPECT_TRUE(host.PictureShown(window));
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_FALSE(host.PictureShown(window));
    ShowWindow(window, SW_RESTORE);
    EXPECT_FALSE(host.PictureShown(window)) << "restored, not yet painted";
    UpdateWindow(window);
    EXPECT_TRUE(host.PictureShown(window));
}

// The accessible text reaches the desktop decoded, every time it is given, and reads back as
// the bytes given, cut at a character boundary.
TEST_F(HostSeam, TheAccessibleTextIsDesktopTextToldAtEveryChange) {
    ASSERT_TRUE(SetWindowAccessibleText(window, "Caf\xE9\n\xC3\xA9t\xC3\xA9\n"));
    EXPECT_EQ(host.AccessibleText(window), "Café\nété\n");
    SetWindowAccessibleText(window, "Caf\xE9\n\xC3\xA9t\xC3\xA9\n");
    EXPECT_EQ(host.AccessibleTextChanges(window), 2) << "the same text again is told again";
    char bytes[7];
    EXPECT_EQ(GetWindowAccessibleText(window, bytes, sizeof bytes), 5);
    EXPECT_STREQ(bytes, "Caf\xE9\n");
    EXPECT_FALSE(SetWindowAccessibleText(0x7777, "x"));
}

// A page for a screen reader reaches the desktop whole: its text, name and description
// decoded, each line's style and place; lines beyond the count given, or a count below zero,
// are none; no page, or no window, is refused.
TEST_F(HostSeam, TheAccessiblePageReachesTheDesktopWhole) {
    const ACCESSIBLELINE lines[] = {
        {ALS_BOLD, {10, 20, 50, 38}}, {ALS_ITALIC | ALS_BOLD, {5, 40, 4, 58}}, {0, {0, 0, 0, 0}}};
    ACCESSIBLEPAGE page = {"Caf\xE9\nby me\n", "Caf\xE9", "page 1 of 2", lines, 2};
    ASSERT_TRUE(SetWindowAccessiblePage(window, &page));
    win16::host::AccessiblePage told = host.AccessiblePageOf(window);
    EXPECT_EQ(told.text, "Café\nby me\n");
    EXPECT_EQ(told.name, "Café");
    EXPECT_EQ(told.description, "page 1 of 2");
    ASSERT_EQ(told.lines.size(), 2u);
    EXPECT_TRUE(told.lines[0].bold && !told.lines[0].italic);
    EXPECT_EQ(std::vector<int>({told.lines[0].left, told.lines[0].top, told.lines[0].width,
                                told.lines[0].height}),
              std::vector<int>({10, 20, 40, 18}));
    EXPECT_TRUE(told.lines[1].bold && told.lines[1].italic);
    EXPECT_EQ(told.lines[1].width, 0) << "a rectangle turned inside out is empty";

    page = {"x\n", nullptr, nullptr, lines, -3};
    ASSERT_TRUE(SetWindowAccessiblePage(window, &page));
    told = host.AccessiblePageOf(window);
    EXPECT_TRUE(told.name.empty() && told.description.empty() && told.lines.empty());
    SetWindowAccessibleText(window, "y\n");
    EXPECT_TRUE(host.AccessiblePageOf(window).name.empty());
    EXPECT_EQ(host.AccessibleTextChanges(window), 3);

    EXPECT_FALSE(SetWindowAccessiblePage(window, nullptr));
    EXPECT_FALSE(SetWindowAccessiblePage(0x7777, &page));
    EXPECT_EQ(host.AccessibleTextChanges(window), 3);
}

// One step of a program's use of the clipboard.
enum class ClipboardStep { Open, Empty, SetFirst, SetSecond, Close };

struct ClipboardCase {
    const char* name;
    std::vector<ClipboardStep> steps;
    std::vector<std::string> handed; // the texts the desktop's clipboard is given, in order
};

const ClipboardCase kClipboardCases[] = {
    {"EmptiedThenSet",
     {ClipboardStep::Open, ClipboardStep::Empty, ClipboardStep::SetFirst, ClipboardStep::Close},
     {"first"}},
    {"SetWithoutEmptying",
     {ClipboardStep::Open, ClipboardStep::SetFirst, ClipboardStep::Close},
     {"first"}},
    {"SetTwice",
     {ClipboardStep::Open, ClipboardStep::Empty, ClipboardStep::SetFirst, ClipboardStep::SetSecond,
      ClipboardStep::Close},
     {"second"}},
    {"OnlyEmptied", {ClipboardStep::Open, ClipboardStep::Empty, ClipboardStep::Close}, {""}},
    {"OpenedAndClosed", {ClipboardStep::Open, ClipboardStep::Close}, {}},
    {"NotClosed", {ClipboardStep::Open, ClipboardStep::Empty, ClipboardStep::SetFirst}, {}},
    {"TwoOpenings",
     {ClipboardStep::Open, ClipboardStep::Empty, ClipboardStep::SetFirst, ClipboardStep::Close,
      ClipboardStep::Open, ClipboardStep::Empty, ClipboardStep::SetSecond, ClipboardStep::Close},
     {"first", "second"}},
};

class HostClipboard : public HostSeam, public ::testing::WithParamInterface<ClipboardCase> {};

// A block of CF_TEXT bytes with CR LF line ends.
HGLOBAL TextBlock(const char* text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::strlen(text) + 1);
    std::strcpy(static_cast<char*>(GlobalLock(block)), text);
    GlobalUnlock(block);
    return block;
}

// The desktop's clipboard is given what the program left on it once the program closes it,
// one text per opening: never the empty text of EmptyClipboard just before the new one, which
// a clipboard manager keeping a copy of every new selection would keep instead of the copy.
TEST_P(HostClipboard, TheDesktopGetsTheLastTextWhenTheClipboardCloses) {
    for (ClipboardStep step : GetParam().steps) {
        switch (step) {
        case ClipboardStep::Open:
            ASSERT_TRUE(OpenClipboard(window));
            break;
        case ClipboardStep::Empty:
            ASSERT_TRUE(EmptyClipboard());
            break;
        case ClipboardStep::SetFirst:
            ASSERT_NE(SetClipboardData(CF_TEXT, TextBlock("first\r\n")), 0);
            break;
        case ClipboardStep::SetSecond:
            ASSERT_NE(SetClipboardData(CF_TEXT, TextBlock("second\r\n")), 0);
            break;
        case ClipboardStep::Close:
            ASSERT_TRUE(CloseClipboard());
            break;
        }
    }
    std::vector<std::string> handed;
    for (const std::string& text : GetParam().handed)
        handed.push_back(text.empty() ? text : text + "\n");
    EXPECT_EQ(host.clipboard_texts, handed);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostClipboard, ::testing::ValuesIn(kClipboardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A window's caption reaches the desktop decoded: Windows-1252 and UTF-8 bytes alike.
TEST_F(HostSeam, TheCaptionIsDesktopText) {
    EXPECT_EQ(host.Caption(window), "Café été");
}

} // namespace
