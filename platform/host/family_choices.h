// The font mapper's choice for each font family a request may name: fontconfig's generic name
// for it, and faces to try, in order, when fontconfig gives for it a face that cannot draw Latin
// text (on this kind of system "fantasy" is a dingbats face) or merely the default sans-serif
// face. The table is the layer's own; a program's families are checked against it by its tests.
#pragma once

#include "platform/win16.h"

namespace win16::host {

struct FamilyChoice {
    BYTE family;              // the family bits of a request
    const char* generic;      // fontconfig's generic name
    const char* fallbacks[4]; // faces to try; nullptr after the last
};

inline constexpr FamilyChoice kFamilyChoices[] = {
    {FF_ROMAN, "serif", {"DejaVu Serif", "Nimbus Roman", "C059"}},
    {FF_SWISS, "sans-serif", {}},
    {FF_MODERN, "monospace", {"DejaVu Sans Mono", "Nimbus Mono PS", "Noto Mono"}},
    {FF_SCRIPT, "cursive", {"Z003", "URW Chancery L"}},
    {FF_DECORATIVE, "fantasy", {"URW Gothic", "URW Bookman", "P052", "C059"}},
};

// The choice for the family and pitch bits of a request: a family of the table takes its own;
// any other (FF_DONTCARE among them) takes the monospace choice for a fixed pitch and the
// sans-serif one otherwise.
constexpr const FamilyChoice& FamilyChoiceFor(BYTE family, BYTE pitch) {
    for (const FamilyChoice& choice : kFamilyChoices) {
        if (choice.family == family)
            return choice;
    }
    return FamilyChoiceFor(pitch == FIXED_PITCH ? FF_MODERN : FF_SWISS, 0);
}

} // namespace win16::host
