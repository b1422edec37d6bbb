// The preferences: font family, text size and window position, in the "Versola" section of
// the user's profile.
#include "app/preferences.h"

#include "app/window.h"

#include <cstdio>

char DesiredFont[64];
std::int16_t desired_char_height = 18;
std::int16_t XPos = 0;
std::int16_t YPos = 0;

void ReadPreferences() {
    GetProfileString("Versola", "Font", "Swiss", DesiredFont, 64);
    desired_char_height = static_cast<std::int16_t>(GetProfileInt("Versola", "TextSize", 18));
    XPos = static_cast<std::int16_t>(GetProfileInt("Versola", "X", 0));
    YPos = static_cast<std::int16_t>(GetProfileInt("Versola", "Y", 0));
}

void WritePreferences() {
    char ProfileString[50];
    RECT Rect;

    // The four values go to the profile together, so that instances closing at the same time
    // never leave a mix of their values.
    BeginProfileBatch();
    std::snprintf(ProfileString, sizeof ProfileString, "%d", desired_char_height);
    WriteProfileString("Versola", "TextSize", ProfileString);
    WriteProfileString("Versola", "Font", DesiredFont);
    GetWindowRect(GlobalWindow, &Rect);
    std::snprintf(ProfileString, sizeof ProfileString, "%d", Rect.left);
    WriteProfileString("Versola", "X", ProfileString);
    std::snprintf(ProfileString, sizeof ProfileString, "%d", Rect.top);
    WriteProfileString("Versola", "Y", ProfileString);
    EndProfileBatch();
}
