// Menus: records built from the program's resources or by AppendMenu, the windows' own system
// menus, and popups shown through the host.
#include "platform/core/menu_record.h"

#include "platform/core/layer_limits.h"
#include "platform/core/testing_state.h"
#include "platform/core/window_record.h"
#include "platform/host/host.h"
#include "platform/resource_script.h"
#include "platform/text.h"

#include <algorithm>
#include <strings.h>

namespace win16 {
namespace {

HMENU NewMenu() {
    return AllocateHandle(ObjectKind::Menu, std::make_unique<MenuRecord>());
}

// Builds a menu and its popups from a template; 0 when the table of handles is full.
HMENU BuildMenu(std::span<const MenuItemTemplate> items, int depth) {
    HMENU hMenu = NewMenu();
    if (hMenu == 0 || depth > kMaxMenuDepth)
        return hMenu;
    for (const MenuItemTemplate& t : items) {
        HMENU popup = (t.flags & MF_POPUP) ? BuildMenu(t.popup, depth + 1) : 0;
        AppendMenu(hMenu, t.flags, (t.flags & MF_POPUP) ? popup : t.id, t.text);
    }
    return hMenu;
}

// The system menu every captioned window starts with.
HMENU DefaultSystemMenu() {
    HMENU hMenu = NewMenu();
    AppendMenu(hMenu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(hMenu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(hMenu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(hMenu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(hMenu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(hMenu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return hMenu;
}

// Finds the item with a command, in the menu or its popups; the menu that holds it and its
// position, or null.
MenuRecord* FindItem(HMENU hMenu, UINT id, size_t* position, int depth = 0) {
    MenuRecord* menu = FindMenu(hMenu);
    if (menu == nullptr || depth > kMaxMenuDepth)
        return nullptr;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (!(item.flags & MF_POPUP) && !(item.flags & MF_SEPARATOR) && item.id == id) {
            *position = i;
            return menu;
        }
        if (item.flags & MF_POPUP)
            if (MenuRecord* found = FindItem(item.popup, id, position, depth + 1))
                return found;
    }
    return nullptr;
}

// The menu and position an item is named by, by position or by command.
MenuRecord* Locate(HMENU hMenu, UINT nPosition, UINT wFlags, size_t* position) {
    if (wFlags & MF_BYPOSITION) {
        MenuRecord* menu = FindMenu(hMenu);
        if (menu == nullptr || nPosition >= menu->items.size())
            return nullptr;
        *position = nPosition;
        return menu;
    }
    return FindItem(hMenu, nPosition, position);
}

// The items of a menu as the user sees them, popups with their own items.
std::vector<host::MenuItemLook> DescribeMenu(HMENU hMenu, int depth) {
    std::vector<host::MenuItemLook> looks;
    MenuRecord* menu = FindMenu(hMenu);
    if (menu == nullptr || depth > kMaxMenuDepth)
        return looks;
    for (const MenuItem& item : menu->items) {
        host::MenuItemLook look;
        if (item.flags & MF_SEPARATOR) {
            look.kind = host::MenuItemLook::Kind::Separator;
        } else {
            look.kind = (item.flags & MF_POPUP) ? host::MenuItemLook::Kind::Submenu
                                                : host::MenuItemLook::Kind::Command;
            look.text = text::DesktopText(item.text);
            look.id = item.id;
            look.enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
            look.checked = (item.flags & MF_CHECKED) != 0;
            if (item.flags & MF_POPUP)
                look.items = DescribeMenu(item.popup, depth + 1);
        }
        looks.push_back(std::move(look));
    }
    return looks;
}

} // namespace

bool DestroyMenuRecord(HMENU hMenu) {
    MenuRecord* menu = FindMenu(hMenu);
    if (menu == nullptr)
        return false;
    std::vector<MenuItem> items = std::move(menu->items);
    FreeHandle(hMenu);
    for (const MenuItem& item : items)
        if (item.flags & MF_POPUP)
            DestroyMenuRecord(item.popup);
    return true;
}

UINT ChooseFromMenu(HMENU hMenu, int x, int y, HWND owner) {
    if (FindMenu(hMenu) == nullptr)
        return 0;
    if (const auto& answerer = testing_state::PopupMenuAnswerer()) {
        if (!testing_state::AnswerThroughHost())
            return answerer(hMenu, x, y);
        host::ChooseInNextPopupMenu(answerer(hMenu, x, y));
    }
    // The host places the popup by its owner's window, in the owner's client coordinates: where
    // the desktop tells no program where its windows are (Wayland), only that is known.
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    return host::RunPopupMenu(DescribeMenu(hMenu, 0), x - origin.x, y - origin.y, owner);
}

namespace {

// Greys the system commands that the window's state and style leave nothing to do for, as the
// menu opens: Restore while the window is not iconic, Move and Size while it is, Minimize while
// it is or has no minimize box, Maximize without a maximize box, Size without a sizing border.
void SetSystemMenuStates(HMENU menu, const WindowRecord& w) {
    struct State {
        WPARAM command;
        bool grey;
    };
    const State states[] = {
        {SC_RESTORE, !w.iconic},
        {SC_MOVE, w.iconic},
        {SC_SIZE, w.iconic || !(w.style & WS_THICKFRAME)},
        {SC_MINIMIZE, w.iconic || !(w.style & WS_MINIMIZEBOX)},
        {SC_MAXIMIZE, !(w.style & WS_MAXIMIZEBOX)},
    };
    for (const State& state : states) {
        size_t position = 0;
        if (MenuRecord* record = FindItem(menu, state.command, &position))
            record->items[position].flags = (record->items[position].flags & ~MF_GRAYED) |
                                            (state.grey ? MF_GRAYED : MF_ENABLED);
    }
}

} // namespace

// Opens the system menu after setting its items' states and sending WM_INITMENU, in which the
// program may change them further.
void TrackSystemMenu(HWND hWnd) {
    HMENU menu = GetSystemMenu(hWnd, FALSE);
    WindowRecord* w = FindWindow(hWnd);
    if (w == nullptr)
        return;
    SetSystemMenuStates(menu, *w);
    SendMessage(hWnd, WM_INITMENU, menu, 0);
    if (FindWindow(hWnd) == nullptr || FindMenu(menu) == nullptr)
        return;
    POINT origin{0, 0};
    ClientToScreen(hWnd, &origin);
    UINT id = ChooseFromMenu(menu, origin.x, origin.y, hWnd);
    if (id != 0)
        PostMessage(hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(id), 0);
}

} // namespace win16

using namespace win16;

// Builds the named menu of the program's resources; 0 when there is none of that name.
HMENU LoadMenu(HINSTANCE, LPCSTR lpMenuName) {
    if (lpMenuName == nullptr || IS_INTRESOURCE(lpMenuName))
        return 0;
    for (const MenuTemplate& t : ProgramResources().menus)
        if (strcasecmp(t.name, lpMenuName) == 0)
            return BuildMenu(t.items, 0);
    return 0;
}

HMENU CreatePopupMenu() {
    return NewMenu();
}

// Destroys a menu and every popup it holds.
BOOL DestroyMenu(HMENU hMenu) {
    return MenuArgument(hMenu) != nullptr && DestroyMenuRecord(hMenu) ? TRUE : FALSE;
}

// The window's own editable copy of the system menu, made at the first call; with bRevert
// the copy is dropped and 0 returned.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    WindowRecord* w = WindowArgument(hWnd);
    if (w == nullptr)
        return 0;
    if (bRevert) {
        DestroyMenuRecord(w->system_menu);
        w->system_menu = 0;
        return 0;
    }
    if (FindMenu(w->system_menu) == nullptr)
        w->system_menu = DefaultSystemMenu();
    return w->system_menu;
}

// Adds an item, a separator or (MF_POPUP, wIDNewItem the popup's handle) a popup at the end.
BOOL AppendMenu(HMENU hMenu, UINT wFlags, UINT wIDNewItem, LPCSTR lpNewItem) {
    MenuRecord* menu = MenuArgument(hMenu);
    if (menu == nullptr || menu->items.size() >= kMaxMenuItems)
        return FALSE;
    MenuItem item;
    item.flags = wFlags & ~MF_BYPOSITION;
    if (wFlags & MF_SEPARATOR) {
        item.flags = MF_SEPARATOR;
    } else if (wFlags & MF_POPUP) {
        if (MenuArgument(wIDNewItem) == nullptr || wIDNewItem == hMenu)
            return FALSE;
        item.popup = wIDNewItem;
    } else {
        item.id = wIDNewItem;
    }
    if (!(wFlags & MF_SEPARATOR) && lpNewItem != nullptr && !IS_INTRESOURCE(lpNewItem))
        item.text = lpNewItem;
    menu->items.push_back(std::move(item));
    return TRUE;
}

// Removes an item; a popup item takes its popup with it.
BOOL DeleteMenu(HMENU hMenu, UINT nPosition, UINT wFlags) {
    size_t position = 0;
    MenuRecord* menu = MenuArgument(hMenu) ? Locate(hMenu, nPosition, wFlags, &position) : nullptr;
    if (menu == nullptr)
        return FALSE;
    MenuItem item = menu->items[position];
    menu->items.erase(menu->items.begin() + static_cast<std::ptrdiff_t>(position));
    if (item.flags & MF_POPUP)
        DestroyMenuRecord(item.popup);
    return TRUE;
}

int GetMenuItemCount(HMENU hMenu) {
    MenuRecord* menu = MenuArgument(hMenu);
    return menu != nullptr ? static_cast<int>(menu->items.size()) : -1;
}

// The command of the item at a position: 0 for a separator, -1 (0xFFFF) for a popup or none.
UINT GetMenuItemID(HMENU hMenu, int nPos) {
    MenuRecord* menu = MenuArgument(hMenu);
    if (menu == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= menu->items.size())
        return 0xFFFF;
    const MenuItem& item = menu->items[static_cast<size_t>(nPos)];
    if (item.flags & MF_POPUP)
        return 0xFFFF;
    return item.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    MenuRecord* menu = MenuArgument(hMenu);
    if (menu == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= menu->items.size())
        return 0;
    const MenuItem& item = menu->items[static_cast<size_t>(nPos)];
    return (item.flags & MF_POPUP) ? item.popup : 0;
}

// Copies an item's text, at most nMaxCount - 1 bytes cut at a character boundary, and a NUL;
// returns the bytes copied.
int GetMenuString(HMENU hMenu, UINT wIDItem, LPSTR lpString, int nMaxCount, UINT wFlag) {
    size_t position = 0;
    MenuRecord* menu = MenuArgument(hMenu) ? Locate(hMenu, wIDItem, wFlag, &position) : nullptr;
    if (menu == nullptr || lpString == nullptr || nMaxCount <= 0)
        return 0;
    return text::CopyTextOut(menu->items[position].text, lpString, nMaxCount);
}

// Shows a popup menu at (x, y) in screen coordinates and posts the item chosen to hWnd as
// WM_COMMAND; FALSE for an unknown menu or window.
BOOL TrackPopupMenu(HMENU hMenu, UINT, int x, int y, int, HWND hWnd, const RECT*) {
    if (MenuArgument(hMenu) == nullptr || WindowArgument(hWnd) == nullptr)
        return FALSE;
    UINT id = ChooseFromMenu(hMenu, x, y, hWnd);
    if (id != 0)
        PostMessage(hWnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
    return TRUE;
}

int EnableMenuItem(HMENU hMenu, UINT wIDEnableItem, UINT wEnable) {
    size_t position = 0;
    MenuRecord* menu =
        MenuArgument(hMenu) ? Locate(hMenu, wIDEnableItem, wEnable, &position) : nullptr;
    if (menu == nullptr)
        return -1;
    MenuItem& item = menu->items[position];
    int previous = static_cast<int>(item.flags & (MF_GRAYED | MF_DISABLED));
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (wEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT GetMenuState(HMENU hMenu, UINT wId, UINT wFlags) {
    size_t position = 0;
    MenuRecord* menu = MenuArgument(hMenu) ? Locate(hMenu, wId, wFlags, &position) : nullptr;
    if (menu == nullptr)
        return 0xFFFF;
    return menu->items[position].flags &
           (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
}
