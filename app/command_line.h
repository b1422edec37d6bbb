// The program's command line: an optional collection folder or data file, and the option that
// the desktop's launcher passes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The words of the command line as the layer wrote it: separated by blanks or tabs; within
// double quotes blanks and tabs belong to the word, and two double quotes stand for one.
std::vector<std::string> SplitCommandLine(std::string_view line);

// Chooses the collection before the main window is made: the folder or data file named on the
// command line, which is remembered; else, with "--launcher", the collection remembered while
// its data file exists, or else the user's collection folder; else the current folder. False,
// after a message, when the program cannot go on.
bool ReadCommandLine(const char* lpszCmdLine);
