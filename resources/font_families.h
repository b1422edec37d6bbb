// The font families the program offers: the command that chooses each, its item in the "Font"
// popup, the family name the preferences keep, and the family bits the font mapper is asked for.
#pragma once

#include "platform/win16.h"
#include "resources/ids.h"

struct FontFamilyChoice {
    int id;                // the command that chooses it
    const char* menu_text; // its item in the "Font" popup, in this order; nullptr for none
    const char* name;      // its name, as the preferences keep it
    BYTE family;           // the family bits its fonts are made with
};

// "Any" names no family: the mapper's default face.
inline constexpr FontFamilyChoice kFontFamilies[] = {
    {IDM_ROMAN, "Roman", "Roman", FF_ROMAN},
    {IDM_SWISS, "Swiss", "Swiss", FF_SWISS},
    {IDM_MODERN, "Modern", "Modern", FF_MODERN},
    {IDM_SCRIPT, nullptr, "Script", FF_SCRIPT},
    {IDM_DECORATIVE, nullptr, "Decorative", FF_DECORATIVE},
    {IDM_ANY, "Any", "Any", FF_DONTCARE},
};

// The family a command chooses, or nullptr for a command that chooses none.
constexpr const FontFamilyChoice* FontFamilyForCommand(int id) {
    for (const FontFamilyChoice& choice : kFontFamilies) {
        if (choice.id == id)
            return &choice;
    }
    return nullptr;
}
