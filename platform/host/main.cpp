// The layer's entry point: makes the host application, takes the platform option -iconic, and
// runs the program's WinMain; its result is the exit code.
#include "platform/core/instance.h"
#include "platform/host/host.h"
#include "platform/win16.h"

#include <cstring>
#include <string>

int main(int argc, char** argv) {
    win16::host::StartApplication(argc, argv);
    int show = SW_SHOWNORMAL;
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-iconic") == 0) {
            show = SW_SHOWMINNOACTIVE;
            continue;
        }
        if (!command_line.empty())
            command_line += ' ';
        command_line += argv[i];
    }
    return WinMain(win16::ThisInstance(), 0, command_line.data(), show);
}
