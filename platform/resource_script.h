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

// An icon in XPM form: 32 by 32 pixels, at most 16 colours, "None" for transparent pixels.
struct IconTemplate {
    LPCSTR name;
    const char* const* xpm;
};

struct ResourceScript {
    std::span<const MenuTemplate> menus;
    std::span<const DialogTemplate> dialogs;
    std::span<const IconTemplate> icons;
};

// Defined by the program: everything its resource files declare.
const ResourceScript& ProgramResources();

} // namespace win16
