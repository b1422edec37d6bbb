// The desktop's screens, as the window manager needs them to keep windows where they can be seen
// and to draw them at their screens' resolution.
#include "platform/host/host.h"
#include "platform/host/host_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace win16::host {

// Each screen's available geometry: what panels and docks leave free, in the layer's logical
// pixels.
std::vector<RECT> WorkAreas() {
    std::vector<RECT> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        QRect area = screen->availableGeometry();
        areas.push_back(
            RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    }
    return areas;
}

// The widget's ratio follows the screen it is on, also before it is shown (its screen is then
// the one it will be shown on).
double DevicePixelRatio(HWND hWnd) {
    if (const HostWindow* window = FindHostWindow(hWnd))
        return window->devicePixelRatioF();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->devicePixelRatio();
    return 1;
}

} // namespace win16::host
