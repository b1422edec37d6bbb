// The three fonts of a page, all of one family and one height: normal for text lines, bold for
// titles, bold italic for authors.
#pragma once

#include "platform/win16.h"

class Fonts {
  public:
    HFONT NormalFont = 0;
    HFONT BoldFont = 0;
    HFONT ItalicFont = 0;

    // Makes the three fonts of the family named `family` (see FontFamily) and of the height
    // `height`, releasing any that they replace.
    void CreateFonts(const char* family, int height);

    // Releases the three fonts and leaves their handles at 0.
    void DeleteFonts();
};

// The font family value that a family name stands for (FF_DONTCARE for names not known).
BYTE FontFamily(const char* name);
