// The desktop's screens, as the window manager needs them to keep windows where they can be seen.
#include "platform/host/host.h"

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

} // namespace win16::host
