// The menu "MENU_1": the right-button popup, also the "Versola Options" submenu of the system
// menu. The text after a tab is the key shown in the accelerator column.
#include "resources/font_families.h"
#include "resources/ids.h"
#include "resources/resources.h"

#include <array>

namespace {

using win16::MenuItemTemplate;

// How many of the font families have an item in the "Font" popup.
constexpr std::size_t FamiliesInMenu() {
    std::size_t count = 0;
    for (const FontFamilyChoice& choice : kFontFamilies) {
        if (choice.menu_text != nullptr)
            ++count;
    }
    return count;
}

// The "Font" popup: the families that have an item, in the order of the family table.
constexpr auto kFontItems = [] {
    std::array<MenuItemTemplate, FamiliesInMenu()> items{};
    std::size_t k = 0;
    for (const FontFamilyChoice& choice : kFontFamilies) {
        if (choice.menu_text != nullptr)
            items[k++] = {MF_STRING, static_cast<UINT>(choice.id), choice.menu_text, {}};
    }
    return items;
}();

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
