// The form in which a program hands its resources (menus, dialog templates, icons) to the layer.
// The program defines ProgramResources(); LoadMenu, DialogBox and LoadIcon look names up there.
#pragma once

#include "platform/win16.h"

#include <span>

namespace win16 {

// One item of a menu template: a command item, a separator (flags MF_SEPARATOR) or a popup
// (flags MF_POPUP, with its items in `popup`).
struct MenuItemTemplate {
    UINT flags;
    UINT id;
    LPCSTR text;
    std::span<const MenuItemTemplate> popup;
};

struct MenuTemplate {
    LPCSTR name;
    std::span<const MenuItemTemplate> items;
};

// One control of a dialog template; position and size in dialog units.
struct DialogControlTemplate {
    LPCSTR control_class; // "STATIC", "BUTTON" or "EDIT"
    int id;
    LPCSTR text;
    int x, y, cx, cy;
    DWORD style;
};

struct DialogTemplate {
    LPCSTR name;
    DWORD style;
    int x, y, cx, cy;
    LPCSTR caption;
    std::span<const DialogControlTemplate> controls;
};

// A picture of an icon at one of the sizes a desktop shows (in its panel, task switcher or
// window list), as the bytes of a PNG file, side by side pixels square.
struct IconPicture {
    int side;
    std::span<const unsigned char> png;
};

// An icon in XPM form: 32 by 32 pixels, at most 16 colours, "None" for transparent pixels.
// When it is a window's class icon, the desktop is given the pictures as well, so that it
// need not scale the 32-pixel picture to other sizes. `larger` holds the same drawing made for
// screens with more device pixels to a pixel, one XPM array for each side (48 for a ratio of
// 1.5, 64 for 2), square; DrawIcon shows the one made for the device size.
struct IconTemplate {
    LPCSTR name;
    const char* const* xpm;
    std::span<const IconPicture> pictures{};
    std::span<const char* const* const> larger{};
};

struct ResourceScript {
    std::span<const MenuTemplate> menus;
    std::span<const DialogTemplate> dialogs;
    std::span<const IconTemplate> icons;
};

// Defined by the program: everything its resource files declare.
const ResourceScript& ProgramResources();

} // namespace win16
