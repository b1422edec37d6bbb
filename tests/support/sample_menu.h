// A popup menu shaped like the program's own, for the tests of how menus reach the host: a
// command, a separator, a submenu with a checked item, and a greyed command.
#pragma once

#include "platform/win16.h"
#include "resources/ids.h"

// Makes the menu; the caller may append more items and destroys it.
inline HMENU MakeSampleMenu() {
    HMENU fonts = CreatePopupMenu();
    AppendMenu(fonts, MF_STRING | MF_CHECKED, IDM_ROMAN, "Roman");
    AppendMenu(fonts, MF_STRING, IDM_SWISS, "Swiss");
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, IDM_NEXT, "Next poem/page\tSpace/PgDn");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_POPUP, fonts, "Font");
    AppendMenu(menu, MF_STRING | MF_GRAYED, IDM_COMPILE, "Compile index");
    return menu;
}
