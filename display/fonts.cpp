// The three fonts of a page, all of the family named in DesiredFont and of the height
// desired_char_height: normal for text lines, bold for titles, bold italic for authors.
#include "display/display.h"

#include "app/preferences.h"

#include <cstring>

HFONT NormalFont = 0;
HFONT BoldFont = 0;
HFONT ItalicFont = 0;

namespace {

// The face name asked for; it names no real face, so the family decides.
const char TypeFace[] = "Any";

struct FamilyName {
    const char* name;
    BYTE family;
};

// Family names as the font-family commands write them; the first exact match decides.
constexpr FamilyName family_table[] = {
    {"Modern", FF_MODERN}, {"Script", FF_SCRIPT},         {"Swiss", FF_SWISS},
    {"Roman", FF_ROMAN},   {"Decorative", FF_DECORATIVE},
};

// Releases the font a handle holds, if any, and makes one in its place.
HFONT ReplaceFont(HFONT old_font, int weight, BYTE italic, BYTE pitch_and_family) {
    if (old_font != 0)
        DeleteObject(old_font);
    return CreateFont(desired_char_height, 0, 0, 0, weight, italic, 0, 0, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, pitch_and_family,
                      TypeFace);
}

} // namespace

// Looks a family name up in the family table: whole-string, case-sensitive comparisons.
BYTE FontFamily(const char* name) {
    for (const FamilyName& entry : family_table) {
        if (std::strcmp(name, entry.name) == 0)
            return entry.family;
    }
    return FF_DONTCARE;
}

// Makes the normal, bold italic and bold fonts, in that order, releasing those they replace.
void CreateFonts() {
    BYTE Font = FontFamily(DesiredFont);
    BYTE pitch_and_family = static_cast<BYTE>(Font | VARIABLE_PITCH);

    NormalFont = ReplaceFont(NormalFont, FW_NORMAL, 0, pitch_and_family);
    ItalicFont = ReplaceFont(ItalicFont, FW_BOLD, 1, pitch_and_family);
    BoldFont = ReplaceFont(BoldFont, FW_BOLD, 0, pitch_and_family);
}

// Releases the three fonts and leaves their handles at 0.
void DeleteFonts() {
    DeleteObject(NormalFont);
    NormalFont = 0;
    DeleteObject(BoldFont);
    BoldFont = 0;
    DeleteObject(ItalicFont);
    ItalicFont = 0;
}
