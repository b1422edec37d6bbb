// The layer's entry point: answers "--help" and "--version" on the terminal, starts the host
// application, takes the platform option -iconic, and runs the program's WinMain with the
// instance and the other arguments as its command line; its result is the exit code. The layer
// owns main, not the host, because what it hands WinMain (the instance, the show state, the
// command line) is the layer's own; the host only takes its toolkit's options first.
#include "platform/core/command_line.h"
#include "platform/core/instance.h"
#include "platform/host/host.h"
#include "platform/win16.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's text for "--help" or "--version" among the options (the arguments before a
// "--"), or null when neither is there.
const char* TerminalAnswer(int argc, char** argv) {
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return ProgramHelpText();
        if (std::strcmp(argv[i], "--version") == 0)
            return ProgramVersionText();
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (const char* answer = TerminalAnswer(argc, argv)) {
        std::fputs(answer, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    win16::host::SetDesktopFileName(WIN16_DESKTOP_FILE_NAME);
    win16::host::StartApplication(argc, argv, false);
    int show = SW_SHOWNORMAL;
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-iconic") == 0) {
            show = SW_SHOWMINNOACTIVE;
            continue;
        }
        arguments.emplace_back(argv[i]);
    }
    std::string command_line = win16::JoinCommandLine(arguments);
    return WinMain(win16::ThisInstance(), 0, command_line.data(), show);
}
