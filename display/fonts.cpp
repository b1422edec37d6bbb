// The three fonts of a page, all of one family and one height: normal for text lines, bold for
// titles, bold italic for authors.
#include "display/fonts.h"

#include "resources/font_families.h"

#include <cstring>

namespace {

// The face name asked for; it names no real face, so the family decides.
const char TypeFace[] = "Any";

// Releases the font a handle holds, if any, and makes one in its place.
HFONT ReplaceFont(HFONT old_font, int height, int weight, BYTE italic, BYTE pitch_and_family) {
    if (old_font != 0)
        DeleteObject(old_font);
    return CreateFont(height, 0, 0, 0, weight, italic, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, pitch_and_family, TypeFace);
}

} // namespace

// Looks a family name up in the program's families: whole-string, case-sensitive comparisons.
BYTE FontFamily(const char* name) {
    for (const FontFamilyChoice& choice : kFontFamilies) {
        if (std::strcmp(name, choice.name) == 0)
            return choice.family;
    }
    return FF_DONTCARE;
}

// Makes the normal, bold italic and bold fonts, in that order, releasing those they replace.
void Fonts::CreateFonts(const char* family, int height) {
    BYTE Font = FontFamily(family);
    BYTE pitch_and_family = static_cast<BYTE>(Font | VARIABLE_PITCH);

    NormalFont = ReplaceFont(NormalFont, height, FW_NORMAL, 0, pitch_and_family);
    ItalicFont = ReplaceFont(ItalicFont, height, FW_BOLD, 1, pitch_and_family);
    BoldFont = ReplaceFont(BoldFont, height, FW_BOLD, 0, pitch_and_family);
}

void Fonts::DeleteFonts() {
    DeleteObject(NormalFont);
    NormalFont = 0;
    DeleteObject(BoldFont);
    BoldFont = 0;
    DeleteObject(ItalicFont);
    ItalicFont = 0;
}
