// The host application: one QApplication, and the waits of the layer's message loop on it.
#include "platform/host/host.h"
#include "platform/host/host_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QString>

#include <cstdlib>

namespace win16::host {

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
    // Made once and kept for the life of the process, as the program's windows are.
    auto* app = new QApplication(argc, argv);
    app->setQuitOnLastWindowClosed(false);
    InstallWindowAccessibility();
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
    ApplyPendingWindowStates();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    DeleteWidgetsTakenDown();
    ApplyPendingWindowStates();
}

void WaitForEvents() {
    ApplyPendingWindowStates();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    DeleteWidgetsTakenDown();
    ApplyPendingWindowStates();
}

int LiveWidgetCount() {
    return static_cast<int>(QApplication::allWidgets().size());
}

} // namespace win16::host
