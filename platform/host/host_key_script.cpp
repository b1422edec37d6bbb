// Keys typed by a test script where no desktop can type them (a compositor without a seat):
// with WIN16_KEYS_FROM naming a FIFO, each line written to it names a key (space, escape,
// prior, next, apps or a letter), which the host reports as pressed and released in the window
// with the layer's focus, as the desktop reports a real key.
#include "platform/host/host_window.h"

#include <QSocketNotifier>

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace win16::host {
namespace {

struct NamedKey {
    const char* name;
    WPARAM vk;
    char16_t text;
};

constexpr NamedKey kNamedKeys[] = {
    {"space", VK_SPACE, u' '}, {"escape", VK_ESCAPE, 0x1B}, {"prior", VK_PRIOR, 0},
    {"next", VK_NEXT, 0},      {"apps", VK_APPS, 0},
};

// Presses and releases the named key in the focused window; unknown names are passed over.
void TypeKey(const std::string& name) {
    HWND target = ::GetFocus();
    if (target == 0 || FindHostWindow(target) == nullptr)
        return;
    for (const NamedKey& key : kNamedKeys)
        if (name == key.name) {
            QueueKeyDown(target, key.vk, false, false,
                         key.text != 0 ? std::u16string(1, key.text) : std::u16string());
            QueueKeyUp(target, key.vk, false);
            return;
        }
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        QueueKeyDown(target, static_cast<WPARAM>(std::toupper(c)), false, false,
                     std::u16string(1, static_cast<char16_t>(c)));
        QueueKeyUp(target, static_cast<WPARAM>(std::toupper(c)), false);
    }
}

// Reads what is written to the FIFO and types each whole line.
class KeyScript : public QObject {
  public:
    explicit KeyScript(int fd) : fd_(fd), notifier_(fd, QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    }

  private:
    void Read() {
        char bytes[256];
        ssize_t n = ::read(fd_, bytes, sizeof bytes);
        if (n <= 0)
            return;
        pending_.append(bytes, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            TypeKey(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
    }

    int fd_;
    QSocketNotifier notifier_;
    std::string pending_;
};

} // namespace

void StartKeyScript() {
    const char* path = std::getenv("WIN16_KEYS_FROM");
    if (path == nullptr || *path == '\0')
        return;
    // Read and write, so that the FIFO never reads as ended between two writers.
    int fd = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // Kept for the life of the process, as the application is.
    new KeyScript(fd);
}

} // namespace win16::host
