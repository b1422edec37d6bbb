// Top-level windows of a fixed size: hints to the desktop, a maximize or full-screen taken
// back, and title bars wide enough for their captions.
#include "platform/host/fixed_size.h"

#include "platform/host/window_manager_x11.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace win16::host {
namespace {

constexpr Qt::WindowStates kDesktopSizedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// Wayland: the compositor sizes a maximized window, and Qt draws the title bars.
bool IsWaylandPlatform() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// What the guard keeps of a window, as properties of the window.
constexpr const char* kWatched = "_win16_state_watched";
constexpr const char* kSetAside = "_win16_size_set_aside";
constexpr const char* kOwnMinimum = "_win16_own_minimum";
constexpr const char* kOwnMaximum = "_win16_own_maximum";
constexpr const char* kAskAfterPaint = "_win16_ask_after_paint";

// Asks the desktop to take a maximized or full-screen window back to its normal state. Later,
// once the state change has been handled all through.
void AskForNormalState(QWidget* window) {
    QPointer<QWidget> guarded(window);
    QTimer::singleShot(0, window, [guarded] {
        if (guarded == nullptr || guarded->windowHandle() == nullptr)
            return;
        QWindow* handle = guarded->windowHandle();
        if (handle->windowStates() & kDesktopSizedStates)
            handle->setWindowStates(handle->windowStates() & ~kDesktopSizedStates);
    });
}

// On Wayland a maximized or full-screen window must take the size the compositor configured,
// which Qt keeps within the window's own minimum and maximum: the window's fixed size is set
// aside until the compositor gives the window back its own. A window the compositor maximized
// by itself, before its size was set aside, is given the size of its screen.
void SetSizeAside(QWidget* window, bool resize) {
    if (!window->property(kSetAside).toBool()) {
        window->setProperty(kSetAside, true);
        window->setProperty(kOwnMinimum, window->minimumSize());
        window->setProperty(kOwnMaximum, window->maximumSize());
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    QWindow* handle = window->windowHandle();
    if (resize && handle != nullptr && handle->screen() != nullptr &&
        window->size() == window->property(kOwnMinimum).toSize())
        window->resize(
            handle->screen()->availableGeometry().size().shrunkBy(handle->frameMargins()));
}

// The window is back at its own size in its normal state: its fixed size holds again.
void TakeOwnSizeBack(QWidget* window) {
    if (!window->property(kSetAside).toBool() || DesktopSetsSize(*window) ||
        window->size() != window->property(kOwnMinimum).toSize())
        return;
    window->setProperty(kSetAside, false);
    window->setMinimumSize(window->property(kOwnMinimum).toSize());
    window->setMaximumSize(window->property(kOwnMaximum).toSize());
}

// The desktop maximized the window or made it full-screen. On X11 it is asked back at once. On
// Wayland it is asked only once the window has drawn itself at the compositor's size: the
// compositor takes the state as the window's only from that picture on, and undoes only what
// it has taken.
void DesktopSizedWindow(QWidget* window) {
    if (!IsWaylandPlatform()) {
        AskForNormalState(window);
        return;
    }
    SetSizeAside(window, true);
    window->setProperty(kAskAfterPaint, true);
}

// Follows the states Qt gives the window itself, as its title bar on Wayland does, at once:
// before the compositor answers with the maximized size.
void WatchWindowStates(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || window->property(kWatched).toBool())
        return;
    window->setProperty(kWatched, true);
    QPointer<QWidget> guarded(window);
    QObject::connect(handle, &QWindow::windowStateChanged, window, [guarded](Qt::WindowState) {
        if (guarded != nullptr && IsWaylandPlatform() &&
            (guarded->windowHandle()->windowStates() & kDesktopSizedStates))
            SetSizeAside(guarded, false);
    });
}

// Sees the state changes, showings, paints and resizes of every top-level window.
class FixedSizeGuard : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || widget->windowType() == Qt::Popup)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            WatchWindowStates(widget);
            break;
        case QEvent::WindowStateChange:
            if (DesktopSetsSize(*widget))
                DesktopSizedWindow(widget);
            break;
        case QEvent::Paint:
            if (widget->property(kAskAfterPaint).toBool() && DesktopSetsSize(*widget)) {
                widget->setProperty(kAskAfterPaint, false);
                AskForNormalState(widget);
            }
            break;
        case QEvent::Resize:
            QTimer::singleShot(0, widget, [guarded = QPointer<QWidget>(widget)] {
                if (guarded != nullptr)
                    TakeOwnSizeBack(guarded);
            });
            break;
        default:
            break;
        }
        return false;
    }
};

// Qt's title bar on Wayland: three buttons 18 pixels wide, 5 apart, 8 from the right edge, the
// caption kept 5 pixels clear of them and drawn at 14 pixels; centred over the whole width, the
// caption needs that much room on both sides.
constexpr int kTitleButtonsWidth = 3 * 18 + 2 * 5 + 8 + 5;
constexpr int kCaptionPixelSize = 14;
constexpr int kCaptionSlack = 8;

} // namespace

bool DesktopSetsSize(const QWidget& window) {
    return (window.windowState() & kDesktopSizedStates) != 0 ||
           (window.windowHandle() != nullptr &&
            (window.windowHandle()->windowStates() & kDesktopSizedStates) != 0);
}

void InstallFixedSizeGuard() {
    static FixedSizeGuard* guard = nullptr;
    if (guard == nullptr && QCoreApplication::instance() != nullptr) {
        guard = new FixedSizeGuard(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(guard);
    }
}

void AskForFixedSize(QWidget& window, bool system_menu) {
    if (!x11::Active())
        return;
    window.winId();
    x11::AskForFixedSize(window, system_menu, false);
}

int CaptionRoomWidth(const QString& caption) {
    if (!IsWaylandPlatform() || caption.isEmpty())
        return 0;
    QFont font = QApplication::font();
    font.setPixelSize(kCaptionPixelSize);
    return QFontMetrics(font).horizontalAdvance(caption) + 2 * kTitleButtonsWidth + kCaptionSlack;
}

} // namespace win16::host
