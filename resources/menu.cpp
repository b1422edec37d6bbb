// The menu "MENU_1": the right-button popup, also the "Versola Options" submenu of the system
// menu. The text after a tab is the key shown in the accelerator column.
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

using win16::MenuItemTemplate;

constexpr MenuItemTemplate kFontItems[] = {
    {MF_STRING, IDM_ROMAN, "Roman", {}},
    {MF_STRING, IDM_SWISS, "Swiss", {}},
    {MF_STRING, IDM_MODERN, "Modern", {}},
    {MF_STRING, IDM_ANY, "Any", {}},
};

constexpr MenuItemTemplate kMenu1Items[] = {
    {MF_STRING, IDM_NEXT, "Next poem/page\tSpace/PgDn", {}},
    {MF_STRING, IDM_PREVIOUS, "Previous page\tPgUp", {}},
    {MF_STRING, IDM_COPY, "Copy", {}},
    {MF_STRING, IDM_PREVIOUS_POEM, "Previous poem\tBackspace", {}},
    {MF_STRING, IDM_OPEN, "Open collection...\tCtrl+O", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, IDM_SEARCH, "Search\tS", {}},
    {MF_STRING, IDM_NEXT_MATCH, "Next match\tN", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_POPUP, 0, "Font", kFontItems},
    {MF_STRING, IDM_BIGGER, "Bigger text", {}},
    {MF_STRING, IDM_SMALLER, "Smaller text", {}},
    {MF_STRING, IDM_COMPILE, "Compile index", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, IDM_ABOUT, "About", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, IDM_EXIT, "Exit\tEsc", {}},
};

} // namespace

const win16::MenuTemplate kMenus[] = {
    {"MENU_1", kMenu1Items},
};
const std::span<const win16::MenuTemplate> kMenuTable = kMenus;
