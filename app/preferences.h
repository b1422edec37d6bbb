// The preferences kept in the "Versola" section of the user's profile: font family, text size,
// window position, and the collection opened last.
#pragma once

#include <cstdint>
#include <string>

extern char DesiredFont[64];
extern std::int16_t desired_char_height;
extern std::int16_t XPos;
extern std::int16_t YPos;

// The collection to remember, as the absolute path of its data file: the one the command line
// or the Open collection dialog opened last, or the remembered one the launcher opened; empty
// when this run opened none of them, and then the profile keeps the one it has.
constexpr int kRememberedSize = 4096;
extern char remembered_collection[kRememberedSize];

// Loads the preferences into the globals; the first step of start-up.
void ReadPreferences();

// Saves them from the globals and the main window's rectangle; the first step of shut-down.
void WritePreferences();

// The data file of the collection remembered in the profile, or empty when none is; read
// before the collection is chosen, so before ReadPreferences.
std::string RememberedCollection();

// Remembers the collection whose data file has this name, as the data file's absolute path, to
// be written with the other preferences; one whose data file is missing, or whose path is too
// long to remember, is not remembered.
void RememberCollection(const std::string& data_file);
