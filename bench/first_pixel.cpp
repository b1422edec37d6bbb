// Times programs from exec to the first pixel of their text on an X display, as the user sees
// it: the display's Damage extension reports every change to a window's pixels, and at each
// report the window's pixels are read back and searched for text (dark pixels inside the
// window, past a border the program's own frame may take). The programs run by turns, one run
// of each per round, after a first round that only warms the caches. After its first pixel each
// program is left to run until it has been idle for a while (its deferred work done), and its
// peak resident set size is read before it is ended.
// Usage: first_pixel <runs> <name> <inset> <folder> <command...> [-- <name> <inset> ...]
// Prints one line per program: the median, fastest and slowest time in ms, and the median and
// largest peak RSS in MB. Needs DISPLAY naming a display with no window manager.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Dark pixels inside the inset window that count as text on the screen; a line of text at any
// usual size has several hundred.
constexpr int kTextPixels = 40;

// A channel value at or below which a pixel is dark: black text and its anti-aliased core.
constexpr unsigned kDark = 0x50;

// How long a program gets to show its text, and to fall idle after it.
constexpr auto kShowLimit = std::chrono::seconds(20);
constexpr auto kIdleLimit = std::chrono::seconds(3);
constexpr auto kIdleStep = std::chrono::milliseconds(50);
constexpr int kIdleSteps = 4; // steps without CPU time that count as idle

struct Program {
    std::string name;
    int inset = 0;
    std::string folder;
    std::vector<std::string> command;
    std::vector<double> ms;
    std::vector<double> peak_mb;
};

// X errors are expected here (a window gone between its report and the read of its pixels,
// a damage object for a window that is no drawable) and change nothing.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// Whether the window is on the screen with at least kTextPixels dark pixels inside the
// rectangle inset by `inset` pixels from its edges.
bool ShowsText(Display* display, Window window, int inset) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.c_class != InputOutput) {
        return false;
    }
    const int w = attributes.width - 2 * inset;
    const int h = attributes.height - 2 * inset;
    if (w <= 0 || h <= 0) {
        return false;
    }
    XImage* image = XGetImage(display, window, inset, inset, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    // Read straight from the image's bytes where they are 32-bit pixels (a check must be quick:
    // a report that comes while one runs is seen only after it), else pixel by pixel.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                        image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                        image->blue_mask == 0xFF;
    int dark = 0;
    for (int y = 0; y < h && dark < kTextPixels; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            image->data + std::ptrdiff_t{y} * image->bytes_per_line);
        for (int x = 0; x < w && dark < kTextPixels; ++x) {
            const unsigned long pixel = direct ? row[x] : XGetPixel(image, x, y);
            const unsigned r = (pixel & image->red_mask) >> __builtin_ctzl(image->red_mask);
            const unsigned g = (pixel & image->green_mask) >> __builtin_ctzl(image->green_mask);
            const unsigned b = (pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask);
            if (r <= kDark && g <= kDark && b <= kDark) {
                ++dark;
            }
        }
    }
    XDestroyImage(image);
    return dark >= kTextPixels;
}

// Starts the command in its folder, its output and errors to /dev/null.
pid_t Start(const Program& program) {
    std::vector<char*> argv;
    for (const std::string& word : program.command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (chdir(program.folder.c_str()) != 0) {
            _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The CPU time the process has used, in clock ticks; -1 when it is gone.
long CpuTicks(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return -1;
    }
    char text[1024];
    const size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[n] = '\0';
    const char* after_name = std::strrchr(text, ')');
    if (after_name == nullptr) {
        return -1;
    }
    long utime = 0;
    long stime = 0;
    // Fields 14 and 15 (utime, stime), counted from the state, field 3.
    if (std::sscanf(after_name + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime,
                    &stime) != 2) {
        return -1;
    }
    return utime + stime;
}

// The process's peak resident set size in MB, or 0.
double PeakMb(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return 0;
    }
    char line[256];
    double mb = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        long kb = 0;
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) {
            mb = static_cast<double>(kb) / 1024.0;
        }
    }
    std::fclose(file);
    return mb;
}

// Waits until the process has used no CPU time for kIdleSteps steps, or kIdleLimit passed.
void WaitIdle(pid_t pid) {
    const auto until = Clock::now() + kIdleLimit;
    long last = CpuTicks(pid);
    int still = 0;
    while (still < kIdleSteps && Clock::now() < until && last >= 0) {
        std::this_thread::sleep_for(kIdleStep);
        const long now = CpuTicks(pid);
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

// Handles the events queued on the display: damage objects for new top-level windows, and for
// each change of a window's pixels a look at them. Returns true once text is on the screen.
bool TakeEvents(Display* display, int damage_event, int inset, std::map<Window, Damage>* damages) {
    bool shown = false;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            const Window window = event.xcreatewindow.window;
            (*damages)[window] = XDamageCreate(display, window, XDamageReportNonEmpty);
            XSync(display, False);
            // Pixels drawn before the damage object was made are looked at now.
            shown = shown || ShowsText(display, window, inset);
        } else if (event.type == MapNotify) {
            shown = shown || ShowsText(display, event.xmap.window, inset);
        } else if (event.type == damage_event) {
            const auto* notify = reinterpret_cast<XDamageNotifyEvent*>(&event);
            XDamageSubtract(display, notify->damage, None, None);
            shown = shown || ShowsText(display, notify->drawable, inset);
        }
    }
    return shown;
}

// One run of the program: the time from its start to its first text on the screen in ms (or -1
// when it showed none in time), and its peak RSS once idle.
void RunOnce(Display* display, int damage_event, Program& program, bool keep) {
    std::map<Window, Damage> damages;
    XSync(display, True); // events of earlier runs are dropped
    const auto start = Clock::now();
    const pid_t pid = Start(program);
    const int fd = ConnectionNumber(display);
    double ms = -1;
    while (Clock::now() - start < kShowLimit) {
        pollfd wait = {fd, POLLIN, 0};
        const bool ready = XPending(display) > 0 || poll(&wait, 1, 100) > 0;
        const auto seen = Clock::now();
        if (ready && TakeEvents(display, damage_event, program.inset, &damages)) {
            ms = std::chrono::duration<double, std::milli>(seen - start).count();
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before it showed its text\n", program.name.c_str());
            std::exit(1);
        }
    }
    double peak = 0;
    if (ms >= 0) {
        WaitIdle(pid);
        peak = PeakMb(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    for (const auto& [window, damage] : damages) {
        XDamageDestroy(display, damage);
    }
    XSync(display, True);
    if (ms < 0) {
        std::fprintf(stderr, "%s showed no text within %lld s\n", program.name.c_str(),
                     static_cast<long long>(kShowLimit.count()));
        std::exit(1);
    }
    if (keep) {
        program.ms.push_back(ms);
        program.peak_mb.push_back(peak);
    }
}

// The median of the values.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The programs named after the run count, separated by "--".
std::vector<Program> ReadPrograms(int argc, char** argv) {
    std::vector<Program> programs;
    int k = 2;
    while (k < argc) {
        Program program;
        if (k + 3 >= argc) {
            break;
        }
        program.name = argv[k];
        program.inset = std::atoi(argv[k + 1]);
        program.folder = argv[k + 2];
        for (k += 3; k < argc && std::strcmp(argv[k], "--") != 0; ++k) {
            program.command.push_back(argv[k]);
        }
        ++k;
        programs.push_back(program);
    }
    return programs;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    std::vector<Program> programs = ReadPrograms(argc, argv);
    if (runs < 1 || programs.empty() || programs.back().command.empty()) {
        std::fprintf(stderr,
                     "usage: first_pixel <runs> <name> <inset> <folder> <command...> [-- ...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damage_event = 0;
    int damage_error = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fprintf(stderr, "first_pixel: no X display with the Damage extension\n");
        return 2;
    }
    damage_event += XDamageNotify;
    XSetErrorHandler(IgnoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    for (int round = 0; round <= runs; ++round) {
        for (Program& program : programs) {
            RunOnce(display, damage_event, program, round > 0);
        }
    }
    for (const Program& program : programs) {
        std::printf("%-16s median %7.1f  min %7.1f  max %7.1f ms   peak RSS %6.1f MB (max %.1f)\n",
                    program.name.c_str(), Median(program.ms),
                    *std::min_element(program.ms.begin(), program.ms.end()),
                    *std::max_element(program.ms.begin(), program.ms.end()),
                    Median(program.peak_mb),
                    *std::max_element(program.peak_mb.begin(), program.peak_mb.end()));
    }
    XCloseDisplay(display);
    return 0;
}
