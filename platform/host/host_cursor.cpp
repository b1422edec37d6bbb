// The pointer over the program's windows: the busy cursor while the program works.
#include "platform/host/host.h"

#include <QCursor>
#include <QGuiApplication>

namespace win16::host {

// An application-wide override cursor, so that every window shows it; the window system is
// brought up to date at once, since the program does not handle events while it works.
void ShowBusyCursor(bool busy) {
    const bool shown = QGuiApplication::overrideCursor() != nullptr;
    if (busy && !shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (!busy && shown)
        QGuiApplication::restoreOverrideCursor();
    else
        return;
    QGuiApplication::sync();
}

} // namespace win16::host
