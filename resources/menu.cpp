// The menu "MENU_1": the right-button popup, also the "Versola Options" submenu of the system
// menu. The text after a tab is the key shown in the accelerator column.
#include "resources/resources.h"

namespace {

using win16::MenuItemTemplate;

constexpr MenuItemTemplate kFontItems[] = {
    {MF_STRING, 107, "Roman", {}},
    {MF_STRING, 108, "Swiss", {}},
    {MF_STRING, 109, "Modern", {}},
    {MF_STRING, 112, "Any", {}},
};

constexpr MenuItemTemplate kMenu1Items[] = {
    {MF_STRING, 101, "Next poem/page\tSpace/PgDn", {}},
    {MF_STRING, 113, "Previous page\tPgUp", {}},
    {MF_STRING, 116, "Copy", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, 114, "Search\tS", {}},
    {MF_STRING, 115, "Next match\tN", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_POPUP, 0, "Font", kFontItems},
    {MF_STRING, 105, "Bigger text", {}},
    {MF_STRING, 106, "Smaller text", {}},
    {MF_STRING, 102, "Compile index", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, 103, "About", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, 104, "Exit\tEsc", {}},
};

} // namespace

const win16::MenuTemplate kMenus[] = {
    {"MENU_1", kMenu1Items},
};
const std::span<const win16::MenuTemplate> kMenuTable = kMenus;
