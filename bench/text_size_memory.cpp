// Resident memory while the text size is stepped: the whole program (WinMain and its message
// loop, on the host of Qt) shows a poem of forty lines, and the Bigger and Smaller text commands
// are chosen from its popup menu (a right click, the menu answered on the host's own widget),
// one each time the program waits for input, sweeping the sizes from the smallest to the
// largest and back. Prints the resident set after the first 100 steps and after each further
// 1,000, and what the steps after the first 100 added. Arguments: the number of further steps
// (10,000), the font family ("Swiss"), and "alternate" to step one up and one down in turn.
#include "app/preferences.h"
#include "app/window.h"
#include "platform/core/instance.h"
#include "platform/host/host_events.h"
#include "platform/testing.h"
#include "resources/ids.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The resident set of this process, in KiB.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:"))
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// A folder of its own with a collection of one poem of forty lines, and a profile naming the
// family; the current folder while the program runs.
std::string MakeCollection(const char* family) {
    char folder[] = "/tmp/versola-text-size-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0)
        std::exit(1);
    std::ofstream data("versola.dat", std::ios::binary);
    data << "@T The Long Poem\r\n@A Anonymous\r\n";
    for (int k = 0; k < 38; ++k)
        data << "Line " << k << " of a poem that goes on for a while,\r\n";
    std::ofstream("versola.idx") << "1\n\n0\n";
    std::ofstream("win.ini") << "[Versola]\nFont=" << family << "\nTextSize=18\n";
    setenv("WININI", (std::string(folder) + "/win.ini").c_str(), 1);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    long further = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    const char* family = argc > 2 ? argv[2] : "Swiss";
    const bool alternate = argc > 3 && std::strcmp(argv[3], "alternate") == 0;
    const std::string folder = MakeCollection(family);
    int host_argc = 1;
    win16::testing::StartHost(host_argc, argv);
    win16::testing::SetWorkAreas({RECT{0, 0, 16384, 16384}});

    int direction = 1;
    win16::testing::SetAnswerThroughHost(true);
    win16::testing::SetMessageBoxAnswerer(
        [](const win16::testing::MessageBoxCall&) { return IDOK; });
    win16::testing::SetPopupMenuAnswerer(
        [&](HMENU, int, int) -> UINT { return direction > 0 ? IDM_BIGGER : IDM_SMALLER; });
    // The resident set depends on the size shown (the page's bitmap grows with the text), so
    // the two figures are taken at the same place of a sweep: at the smallest size, the first
    // time it is reached after the first 100 steps and after the further ones.
    long steps = 0;
    long first_step = -1;
    long first = 0;
    long last = 0;
    long peak = 0;
    int before = 0;
    win16::testing::SetIdleHook([&] {
        const bool bound = steps > 0 && desired_char_height == before;
        if (steps > 0 && (alternate || bound))
            direction = -direction; // a bound: back the other way
        const bool at_start = alternate ? direction > 0 : bound && direction > 0;
        const long resident = ResidentKiB();
        if (first_step >= 0)
            peak = std::max(peak, resident);
        if (first_step < 0 && steps >= 100 && at_start) {
            first_step = steps;
            first = resident;
            std::printf("after %ld steps, at size %d: %ld KiB\n", steps, desired_char_height,
                        first);
        } else if (first_step >= 0 && (steps - first_step) % 1000 == 0) {
            std::printf("after %ld more: %ld KiB (%+ld)\n", steps - first_step, resident,
                        resident - first);
        }
        if (first_step >= 0 && steps - first_step >= further && at_start) {
            last = resident;
            std::printf("after %ld more, at size %d: %ld KiB; the largest on the way %ld KiB\n",
                        steps - first_step, desired_char_height, last, peak);
            further = steps - first_step;
            PostMessage(GlobalWindow, WM_CLOSE, 0, 0);
            return;
        }
        before = desired_char_height;
        ++steps;
        win16::QueueMouse(GlobalWindow, WM_RBUTTONDOWN, 20, 20);
    });
    std::string line;
    WinMain(win16::ThisInstance(), 0, line.data(), SW_SHOWNORMAL);
    const long grown = last - first;
    std::printf(
        "%ld steps after the first 100 grew the resident set by %ld KiB (%.2f KiB a step)\n",
        further, grown, further > 0 ? static_cast<double>(grown) / further : 0.0);
    std::filesystem::remove_all(folder);
    return 0;
}
