// Menu records: the program's menu from its resources, the windows' system menus and their
// editing, and the commands that popups post.
#include "platform/testing.h"
#include "platform/win16.h"
#include "resources/ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compares menus as flat lists of command and text, read back through the public menu calls, and
// follows a chosen command to the window that gets it. An answerer set by the test stands in for
// the user picking an item. The window procedure notes the program's own commands in two globals,
// and as choices are posted, a test must run the message loop before it reads them.
struct Item {
    UINT id; // 0xFFFF for a popup, 0 for a separator
    std::string text;
};

std::vector<Item> ItemsOf(HMENU menu) {
    std::vector<Item> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Cleared for each item, so that an entry without text, such as a separator, does not keep
        // the text of the item before it.
        char text[80] = "";
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.push_back({GetMenuItemID(menu, i), text});
    }
    return items;
}

// Stays in the namespace of Item, where argument-dependent lookup finds it when EXPECT_EQ compares
// whole vectors.
bool operator==(const Item& a, const Item& b) {
    return a.id == b.id && a.text == b.text;
}

void PrintTo(const Item& item, std::ostream* os) {
    *os << item.id << " \"" << item.text << '"';
}

WPARAM last_command = 0;
UINT last_message = 0;

LRESULT CommandProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The system's own commands start at SC_SIZE, so a smaller WM_SYSCOMMAND value is an item the
    // program added. The others must go on to DefWindowProc, which acts on them.
    bool own_command = msg == WM_COMMAND || (msg == WM_SYSCOMMAND && wParam < SC_SIZE);
    if (own_command) {
        last_message = msg;
        last_command = wParam;
        return 0;
    }
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

HWND MakeWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = CommandProc;
    wc.lpszClassName = "MenuOwner";
    RegisterClass(&wc);
    return CreateWindow("MenuOwner", "Owner", WS_VISIBLE | WS_SYSMENU, 0, 0, 100, 100, 0, 0, 0,
                        nullptr);
}

// Returns once the queue is empty, where GetMessage would wait; messages posted during a dispatch
// are taken in the same run.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

TEST(Menus, TheProgramMenuHoldsItsItemsInOrder) {
    HMENU menu = LoadMenu(0, "MENU_1");
    ASSERT_NE(menu, 0);
    std::vector<Item> expected = {
        {IDM_NEXT, "Next poem/page\tSpace/PgDn"},
        {IDM_PREVIOUS, "Previous page\tPgUp"},
        {IDM_COPY, "Copy"},
        {IDM_PREVIOUS_POEM, "Previous poem\tBackspace"},
        {IDM_OPEN, "Open collection...\tCtrl+O"},
        {0, ""},
        {IDM_SEARCH, "Search\tS"},
        {IDM_NEXT_MATCH, "Next match\tN"},
        {0, ""},
        {0xFFFF, "Font"},
        {IDM_BIGGER, "Bigger text"},
        {IDM_SMALLER, "Smaller text"},
        {IDM_COMPILE, "Compile index"},
        {0, ""},
        {IDM_ABOUT, "About"},
        {0, ""},
        {IDM_EXIT, "Exit\tEsc"},
    };
    EXPECT_EQ(ItemsOf(menu), expected);
    std::vector<Item> fonts = {
        {IDM_ROMAN, "Roman"}, {IDM_SWISS, "Swiss"}, {IDM_MODERN, "Modern"}, {IDM_ANY, "Any"}};
    // Positions count separators too: five commands, a separator, two commands and another
    // separator put Font at 9.
    EXPECT_EQ(ItemsOf(GetSubMenu(menu, 9)), fonts);
    EXPECT_EQ(LoadMenu(0, "NO_SUCH_MENU"), 0);
}

TEST(Menus, SystemMenuIsTheWindowsOwnEditableCopy) {
    HWND hWnd = MakeWindow();
    HMENU system = GetSystemMenu(hWnd, FALSE);
    ASSERT_NE(system, 0);
    EXPECT_EQ(GetSystemMenu(hWnd, FALSE), system) << "the same copy every time";
    std::vector<UINT> ids;
    for (const Item& item : ItemsOf(system))
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0,
                                      SC_CLOSE}));

    HMENU popup = LoadMenu(0, "MENU_1");
    EXPECT_TRUE(DeleteMenu(system, SC_SIZE, MF_BYCOMMAND));
    EXPECT_TRUE(DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND)) << "already gone";
    EXPECT_TRUE(AppendMenu(system, MF_SEPARATOR, 0, nullptr));
    // With MF_POPUP the id argument carries the popup's handle. The system menu owns the popup
    // from here on, so the test does not destroy it.
    EXPECT_TRUE(AppendMenu(system, MF_POPUP, popup, "Versola Options"));
    ids.clear();
    for (const Item& item : ItemsOf(system))
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_MINIMIZE, 0, SC_CLOSE, 0, 0xFFFF}));
    EXPECT_EQ(GetSubMenu(system, 6), popup);

    // The popup goes with the window.
    DestroyWindow(hWnd);
    // -1 marks a handle that no longer names a menu; an empty menu would give 0.
    EXPECT_EQ(GetMenuItemCount(popup), -1);
    EXPECT_EQ(GetMenuItemCount(system), -1);
}

// EnableMenuItem greys and enables by command (in popups too) or by position and answers the
// state before; GetMenuState reads the flags; a missing item answers -1.
TEST(Menus, ItemsAreGreyedAndEnabledByCommandOrPosition) {
    HMENU popup = LoadMenu(0, "MENU_1");
    ASSERT_NE(popup, 0);
    // MF_ENABLED is 0, so a result of 0 means the item was found and was enabled; failure is -1.
    EXPECT_EQ(EnableMenuItem(popup, IDM_COPY, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(popup, IDM_COPY, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(popup, IDM_COPY, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(popup, IDM_COPY, MF_BYCOMMAND), MF_ENABLED);
    // The font family items are in the "Font" submenu, the tenth item.
    EXPECT_EQ(EnableMenuItem(popup, IDM_SWISS, MF_GRAYED), MF_ENABLED);
    // Swiss is at position 1 of the submenu, so this reads the nested item that the call on the
    // outer menu changed.
    EXPECT_EQ(GetMenuState(GetSubMenu(popup, 9), 1, MF_BYPOSITION), MF_GRAYED);
    EXPECT_EQ(GetMenuState(popup, 9, MF_BYPOSITION), MF_POPUP);
    EXPECT_EQ(GetMenuState(popup, 5, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(EnableMenuItem(popup, 999, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(popup, 99, MF_BYPOSITION), 0xFFFF);
    EXPECT_EQ(GetMenuState(0, IDM_COPY, MF_BYCOMMAND), 0xFFFF);
    DestroyMenu(popup);
}

TEST(Menus, ChoicesArriveAsCommandsOrSystemCommands) {
    HWND hWnd = MakeWindow();
    HMENU popup = LoadMenu(0, "MENU_1");
    HMENU system = GetSystemMenu(hWnd, FALSE);
    AppendMenu(system, MF_POPUP, popup, "Versola Options");
    std::vector<HMENU> shown;
    win16::testing::SetPopupMenuAnswerer([&shown](HMENU menu, int, int) -> UINT {
        shown.push_back(menu);
        return IDM_SWISS;
    });

    TrackPopupMenu(popup, 0, 10, 10, 0, hWnd, nullptr);
    Pump();
    EXPECT_EQ(last_message, WM_COMMAND);
    EXPECT_EQ(last_command, IDM_SWISS);

    // Alt+Space opens the window's system menu; its choices are system commands.
    last_message = 0;
    // Bit 29 of lParam says that Alt is held. CommandProc passes the key to DefWindowProc; the
    // answerer picks IDM_SWISS again, and as it is below SC_SIZE, CommandProc records it.
    PostMessage(hWnd, WM_SYSKEYDOWN, VK_SPACE, 1 << 29);
    Pump();
    Pump();
    EXPECT_EQ(last_message, WM_SYSCOMMAND);
    EXPECT_EQ(last_command, IDM_SWISS);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], system);
    // The answerer refers to the local vector, so it is removed before that vector goes.
    win16::testing::SetPopupMenuAnswerer(nullptr);
}

TEST(Menus, BadHandlesAndArgumentsFailHarmlessly) {
    HMENU menu = CreatePopupMenu();
    EXPECT_FALSE(AppendMenu(0, MF_STRING, 1, "x"));
    EXPECT_FALSE(AppendMenu(menu, MF_POPUP, 0x7777, "no such popup"));
    // A menu holding itself would give a walk through its submenus no end.
    EXPECT_FALSE(AppendMenu(menu, MF_POPUP, menu, "itself"));
    EXPECT_FALSE(DeleteMenu(menu, 5, MF_BYPOSITION));
    EXPECT_EQ(GetSubMenu(menu, -1), 0);
    char text[4] = "abc";
    EXPECT_EQ(GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION), 0);
    AppendMenu(menu, MF_STRING, 9, "a long item text");
    // Four bytes hold three characters and the terminating zero, which the returned length leaves
    // out.
    EXPECT_EQ(GetMenuString(menu, 9, text, sizeof text, MF_BYCOMMAND), 3);
    EXPECT_STREQ(text, "a l");
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, 0, nullptr));
}

} // namespace
