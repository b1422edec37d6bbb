// The four preferences kept in the "Versola" section of the user's profile.
#pragma once

#include <cstdint>

extern char DesiredFont[64];
extern std::int16_t desired_char_height;
extern std::int16_t XPos;
extern std::int16_t YPos;

// Loads the preferences into the globals; the first step of start-up.
void ReadPreferences();

// Saves them from the globals and the main window's rectangle; the first step of shut-down.
void WritePreferences();
