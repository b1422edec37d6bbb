// The layer's entry point: starts the host application, takes the platform option -iconic,
// and runs the program's WinMain with the instance and the other arguments as its command
// line; its result is the exit code. The layer owns main, not the host, because what it hands
// WinMain (the instance, the show state, the command line) is the layer's own; the host only
// takes its toolkit's options first.
#include "platform/core/command_line.h"
#include "platform/core/instance.h"
#include "platform/host/host.h"
#include "platform/win16.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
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
