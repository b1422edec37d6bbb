// The preferences: font family, text size, window position and the collection opened last, in
// the "Versola" section of the user's profile.
#include "app/preferences.h"

#include "display/display.h"
#include "platform/win16.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

char DesiredFont[64];
std::int16_t desired_char_height = 18;
std::int16_t XPos = 0;
std::int16_t YPos = 0;
char remembered_collection[kRememberedSize];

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

    // The values go to the profile together, so that instances closing at the same time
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
    if (remembered_collection[0] != '\0')
        WriteProfileString("Versola", "Collection", remembered_collection);
    EndProfileBatch();
}

std::string RememberedCollection() {
    char path[kRememberedSize];
    GetProfileString("Versola", "Collection", "", path, kRememberedSize);
    return path;
}

void RememberCollection(const std::string& data_file) {
    std::error_code error;
    const std::string path = std::filesystem::absolute(data_file, error).lexically_normal();
    struct stat info;
    if (!error && path.size() < kRememberedSize && stat(path.c_str(), &info) == 0)
        std::strcpy(remembered_collection, path.c_str());
}
