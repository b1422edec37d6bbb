// The host application: one QApplication, and the waits of the layer's message loop on it.
#include "platform/host/fixed_size.h"
#include "platform/host/host.h"
#include "platform/host/host_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace win16::host {
namespace {

// The size from which a block of memory is mapped from the system for itself.
constexpr int kMappedBlock = 128 * 1024;

// A message the toolkit gave while it opened the display, with the name of its category.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage> held_messages;
QtMessageHandler handler_before = nullptr;
const char* program_name = "";

// Says in one line why no display could be opened, and ends the process: the toolkit cannot go
// on from where it found that out.
[[noreturn]] void ReportNoDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 != nullptr && *x11 != 0) {
        std::fprintf(stderr, "%s: cannot open the display %s\n", program_name, x11);
    } else if (wayland != nullptr && *wayland != 0) {
        std::fprintf(stderr, "%s: cannot open the Wayland display %s\n", program_name, wayland);
    } else {
        std::fprintf(stderr, "%s: no display to show the window on (DISPLAY is not set)\n",
                     program_name);
    }
    std::_Exit(1);
}

// Holds the toolkit's messages while it opens the display. The toolkit's fatal message there
// means that no display could be opened; its abort is replaced by the one line and exit code 1.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        ReportNoDisplay();
    }
    held_messages.push_back({type, QByteArray(context.category), text});
}

// Gives the messages held to the handler that was in place before.
void PassOnHeldMessages() {
    qInstallMessageHandler(handler_before);
    for (const HeldMessage& message : held_messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held_messages.clear();
}

} // namespace

void SetDesktopFileName(std::string_view name) {
    QGuiApplication::setDesktopFileName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

void StartApplication(int& argc, char** argv, bool headless) {
    if (QCoreApplication::instance() != nullptr)
        return;
    // Headless runs use Qt's offscreen platform unless the environment names another. Where
    // the desktop offers X11 (DISPLAY, also beside Wayland) the program runs there unless told
    // otherwise: only there can it put its window where the user last had it. Wayland serves
    // when there is no X11.
    if (headless)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    else if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != 0)
        setenv("QT_QPA_PLATFORM", "xcb;wayland", 0);
    // The page's faces are fully hinted (font_qt.h); FreeType's classic TrueType interpreter
    // carries that out across as well as up and down, so stems fall on whole pixels. Set before
    // FreeType starts, unless the user chose its properties.
    setenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35", 0);
    // Blocks of 128 KiB and more (a page's bitmap, the window's backing store: megabytes at the
    // larger text sizes, made anew at every fit) are mapped from the system and go back to it
    // when freed. By default the C library raises that bound to the largest block freed, after
    // which such blocks come from its heap, whose freed stretches it mostly keeps: stepping the
    // text size up and down then left the process larger at every size.
    mallopt(M_MMAP_THRESHOLD, kMappedBlock);
    // Made once and kept for the life of the process, as the program's windows are.
    if (!headless) {
        const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
        program_name = slash != nullptr ? slash + 1 : argc > 0 ? argv[0] : "";
        handler_before = qInstallMessageHandler(HoldMessage);
    }
    auto* app = new QApplication(argc, argv);
    if (!headless) {
        PassOnHeldMessages();
    }
    app->setQuitOnLastWindowClosed(false);
    InstallWindowAccessibility();
    InstallFocusStyle();
    InstallFixedSizeGuard();
}

namespace {

// Deletes the widgets taken down with deleteLater. The layer's loop waits on the host with
// processEvents, never in an event loop of Qt's own, and only the end of such a loop deletes
// them by itself: without this every dialog and window taken down would stay alive.
void DeleteWidgetsTakenDown() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void ProcessEvents() {
    AwaitSessionBus();
    ApplyPendingWindowStates();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    DeleteWidgetsTakenDown();
    ApplyPendingWindowStates();
}

void WaitForEvents() {
    AwaitSessionBus();
    ApplyPendingWindowStates();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    DeleteWidgetsTakenDown();
    ApplyPendingWindowStates();
}

int LiveWidgetCount() {
    return static_cast<int>(QApplication::allWidgets().size());
}

} // namespace win16::host
