// Menu records: items, separators and popups, as LoadMenu and AppendMenu build them.
#pragma once

#include "platform/core/handles.h"

#include <string>
#include <vector>

namespace win16 {

struct MenuItem {
    UINT flags = 0; // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_CHECKED ...
    UINT id = 0;
    std::string text; // bytes; the part after a tab is the accelerator column
    HMENU popup = 0;
};

struct MenuRecord : HandleObject {
    static constexpr ObjectKind kKind = ObjectKind::Menu;
    std::vector<MenuItem> items;
};

inline MenuRecord* FindMenu(HMENU hMenu) {
    return Lookup<MenuRecord>(hMenu);
}

// The record of the menu a caller of the interface named, or null (logged).
inline MenuRecord* MenuArgument(HMENU hMenu, const char* call = __builtin_FUNCTION()) {
    return Argument<MenuRecord>(hMenu, call);
}

// Destroys a menu and every popup it holds; false when the handle is no menu. Silent: for the
// layer's own menus, which the program may have destroyed already.
bool DestroyMenuRecord(HMENU hMenu);

// Opens a window's system menu at its client area's top-left corner and posts the item chosen
// as WM_SYSCOMMAND.
void TrackSystemMenu(HWND hWnd);

// Asks the user (or the test's answerer) for an item of the menu; the command, or 0.
UINT ChooseFromMenu(HMENU hMenu, int x, int y, HWND owner);

} // namespace win16
