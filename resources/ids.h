// The identifiers the resources give their menu commands and dialog controls, shared by the
// resources that declare them and the code that answers them.
#pragma once

// Commands of the menu "MENU_1" (and of the "Versola Options" submenu of the system menu).
constexpr int IDM_NEXT = 101;    // "Next poem/page"
constexpr int IDM_COMPILE = 102; // "Compile index"
constexpr int IDM_ABOUT = 103;   // "About"
constexpr int IDM_EXIT = 104;    // "Exit"
constexpr int IDM_BIGGER = 105;  // "Bigger text"
constexpr int IDM_SMALLER = 106; // "Smaller text"
constexpr int IDM_ROMAN = 107;   // the font families (resources/font_families.h)
constexpr int IDM_SWISS = 108;
constexpr int IDM_MODERN = 109;
constexpr int IDM_SCRIPT = 110;     // no menu item
constexpr int IDM_DECORATIVE = 111; // no menu item
constexpr int IDM_ANY = 112;
constexpr int IDM_PREVIOUS = 113;      // "Previous page"
constexpr int IDM_SEARCH = 114;        // "Search"
constexpr int IDM_NEXT_MATCH = 115;    // "Next match"
constexpr int IDM_COPY = 116;          // "Copy"
constexpr int IDM_PREVIOUS_POEM = 117; // "Previous poem"
constexpr int IDM_OPEN = 118;          // "Open collection..."

// Controls of the About box, "DIALOG_1".
constexpr int IDC_ABOUT_OK = 101;

// Controls of the Search dialog, "DIALOG_2".
constexpr int IDC_SEARCH_STRING = 101; // the edit field
constexpr int IDC_SEARCH_OK = 102;
constexpr int IDC_SEARCH_CANCEL = 103;
