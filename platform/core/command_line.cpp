// Joining the process's arguments into the one command line string that WinMain receives.
#include "platform/core/command_line.h"

namespace win16 {

std::string JoinCommandLine(const std::vector<std::string_view>& arguments) {
    std::string line;
    for (std::string_view argument : arguments) {
        if (!line.empty())
            line += ' ';
        if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) {
            line += argument;
            continue;
        }
        line += '"';
        for (char c : argument) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    return line;
}

} // namespace win16
