// The command line that the layer hands to WinMain, made from the process's arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16 {

// Joins arguments with one blank between them. An argument that is empty or holds a blank, a
// tab or a double quote is written in double quotes, each double quote in it doubled, so that
// the program can take the words apart again exactly as they were given.
std::string JoinCommandLine(const std::vector<std::string_view>& arguments);

} // namespace win16
