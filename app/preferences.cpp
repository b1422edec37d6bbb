// The preferences: font family, text size and window position, in the "Versola" section of
// the user's profile.
#include "app/preferences.h"

#include "display/display.h"

#include <algorithm>
#include <cstdio>

char DesiredFont[64];
std::int16_t desired_char_height = 18;
std::int16_t XPos = 0;
std::int16_t YPos = 0;

void ReadPreferences() {
    GetProfileString("Versola", "Font", "Swiss", DesiredFont, 64);
    // A size the size commands could never reach is brought within their range, and so saved.
    desired_char_height = static_cast<std::int16_t>(std::clamp(
        GetProfileInt("Versola", "TextSize", 18), kLowestHeight + 1, kHighestHeight - 1));
    XPos = static_cast<std::int16_t>(GetProfileInt("Versola", "X", 0));
    YPos = static_cast<std::int16_t>(GetProfileInt("Versola", "Y", 0));
}

void WritePreferences() {
    char ProfileString[50];

    // The four values go to the profile together, so that instances closing at the same time
    // never leave a mix of their values.
    BeginProfileBatch();
    std::snprintf(ProfileString, sizeof ProfileString, "%d", desired_char_height);
    WriteProfileString("Versola", "TextSize", ProfileString);
    WriteProfileString("Versola", "Font", DesiredFont);
    // The position the user gave the window, not one the program or the desktop moved it to.
    std::snprintf(ProfileString, sizeof ProfileString, "%d", XPos);
    WriteProfileString("Versola", "X", ProfileString);
    std::snprintf(ProfileString, sizeof ProfileString, "%d", YPos);
    WriteProfileString("Versola", "Y", ProfileString);
    EndProfileBatch();
}
