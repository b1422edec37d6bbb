// The session bus, connected on a thread of its own while the program makes its first window.
#include "platform/host/host_window.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <thread>

namespace win16::host {
namespace {

// Made once and never destroyed, so that a process that ends while it connects does not end
// on a thread still joinable.
std::thread* connecting = nullptr;

} // namespace

void ConnectSessionBusSoon() {
    static bool asked = false;
    if (asked)
        return;
    asked = true;
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    connecting = new std::thread([] { QDBusConnection::sessionBus(); });
}

void AwaitSessionBus() {
    if (connecting != nullptr && connecting->joinable())
        connecting->join();
}

} // namespace win16::host
