// Top-level windows on the desktop, one QWidget per window record.
#include "platform/host/host_window.h"

#include "platform/host/fixed_size.h"
#include "platform/host/key_map.h"
#include "platform/host/text_codec.h"
#include "platform/host/window_manager_x11.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <unordered_map>

namespace win16::host {
namespace {

std::unordered_map<HWND, HostWindow*>& Windows() {
    static std::unordered_map<HWND, HostWindow*> windows;
    return windows;
}

bool IsOffscreenPlatform() {
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

// Wayland places every window itself and tells no client where.
bool IsWaylandPlatform() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Qt::WindowFlags FlagsOf(const WindowLook& look) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (look.caption_bar)
        flags |= Qt::WindowTitleHint;
    if (look.system_menu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (look.minimize_box)
        flags |= Qt::WindowMinimizeButtonHint;
    if (look.maximize_box)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// A window placed where no screen shows its title bar would be lost to the user: it is brought
// back to the top-left corner of the primary screen.
QPoint VisiblePosition(const QPoint& wanted, const QSize& size) {
    if (IsOffscreenPlatform())
        return wanted;
    QRect title_bar(wanted, QSize(std::max(size.width(), 32), 32));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersected(title_bar).width() >= 32)
            return wanted;
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->availableGeometry().topLeft() : QPoint(0, 0);
}

// How long after the layer changed a window's geometry or visibility a move of it is still the
// desktop answering that change rather than the user: the desktop answers at once, and a user's
// drag takes longer than this to begin and goes on past it.
constexpr int kDesktopAnswerMs = 1000;

// How long after the first picture was handed to the display the work kept for then waits: the
// display server (and a compositor) take the picture to the screen in that time without the
// work competing with them for a processor.
constexpr int kAfterFirstPictureMs = 50;

// Makes the native window of a window, if Qt has not made it yet, and tells the window manager
// once what Qt does not: that the window has a fixed size, and that the program would know its
// frame.
// On X11 only; elsewhere Qt makes the native window when it shows the window.
void PrepareNativeWindow(HostWindow& window) {
    if (window.native_prepared || !x11::Active())
        return;
    window.native_prepared = true;
    window.winId();
    x11::AskForFixedSize(window, window.look.system_menu, window.look.minimize_box);
    window.frame_asked = x11::RequestFrameExtents(window);
}

// Applies one window's wanted geometry and visibility.
void Apply(HostWindow& window) {
    window.pending = false;
    window.desktop_answer.setRemainingTime(kDesktopAnswerMs);
    QSize size(std::max(window.wanted_client_size.width(), 1),
               std::max(window.wanted_client_size.height(), 1));
    // While the desktop holds the window at a size of its own, a size of the layer's would not
    // be kept (and on Wayland, where a maximized window must have the size the compositor gave
    // it, would end the connection): it waits until the desktop gives the window back.
    if (!window.held_by_desktop) {
        window.applied_size = size;
        if (window.size() != size || window.minimumSize() != size || window.maximumSize() != size)
            window.setFixedSize(size);
    }
    bool first_show = !window.shown_once && window.wanted_visibility != Visibility::Hidden;
    QPoint position =
        first_show ? VisiblePosition(window.wanted_position, size) : window.wanted_position;
    // Before the first show the position is always given, so the desktop does not place the
    // window by itself.
    // Until the window is first shown Qt knows no frame of it and would take a position given
    // for the frame's corner for the client area's: the client area's corner is given instead,
    // from the frame the window manager told.
    QPoint target = position;
    if (!window.shown_once && window.frame)
        target += QPoint(window.frame->left, window.frame->top);
    if (first_show || window.frameGeometry().topLeft() != position)
        window.move(target);
    switch (window.wanted_visibility) {
    case Visibility::Hidden:
        if (window.isVisible())
            window.hide();
        break;
    case Visibility::Normal:
        PrepareNativeWindow(window);
        window.setAttribute(Qt::WA_ShowWithoutActivating, !window.wanted_activate);
        if (window.isMinimized() || !window.isVisible())
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        if (!window.isVisible())
            window.show();
        if (window.wanted_activate) {
            window.raise();
            window.activateWindow();
        }
        break;
    case Visibility::Minimized:
        window.setAttribute(Qt::WA_ShowWithoutActivating, true);
        // Made minimized, a native window made now starts iconic.
        if (!window.isMinimized())
            window.setWindowState(window.windowState() | Qt::WindowMinimized);
        PrepareNativeWindow(window);
        if (!window.isVisible())
            window.show();
        break;
    }
    if (first_show) {
        window.shown_once = true;
        if (window.wanted_visibility == Visibility::Minimized) {
            StartAccessibilitySoon(); // no picture comes first
            window.FirstPictureShown();
        }
        // Moved to another screen, the window is drawn anew if that screen's ratio differs.
        if (QWindow* handle = window.windowHandle()) {
            HWND hwnd = window.handle();
            QObject::connect(handle, &QWindow::screenChanged, &window,
                             [hwnd] { HostWindowScaleChanged(hwnd); });
        }
        if (position != window.wanted_position) {
            window.wanted_position = position;
            HostWindowMoved(window.handle(), position.x(), position.y(), false);
        }
    }
}

} // namespace

HostWindow::HostWindow(HWND hWnd) : QWidget(nullptr), hwnd_(hWnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

HostWindow::~HostWindow() {
    ReleaseAccessibleDocuments(this);
}

// The page takes the focus with the window, for screen readers: told once the toolkit has told
// them of the window's own focus, so that the page's focus comes last.
void HostWindow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    QTimer::singleShot(0, this, [this] { TellAccessibleFocus(this); });
}

HostWindow* FindHostWindow(HWND hWnd) {
    auto it = Windows().find(hWnd);
    return it != Windows().end() ? it->second : nullptr;
}

void ApplyPendingWindowStates() {
    for (auto& [hwnd, window] : Windows())
        if (window->pending)
            Apply(*window);
}

// Shows the window's surface as it stands, through a QImage over its pixels; only the
// background while the layer withholds it. The image has the surface's scale as its device
// pixel ratio, so on a screen of that ratio its pixels reach the screen one for one.
void HostWindow::paintEvent(QPaintEvent*) {
    StartAccessibilitySoon();
    QPainter painter(this);
    const Surface* surface = ClientSurface(hwnd_);
    const bool shown = !picture_withheld && surface != nullptr && !surface->IsEmpty();
    // The background only where the picture does not reach.
    if (!shown || surface->Width() < width() || surface->Height() < height())
        painter.fillRect(rect(), QColor(192, 192, 192));
    if (shown) {
        QImage image(reinterpret_cast<const uchar*>(surface->Row(0)), surface->DeviceWidth(),
                     surface->DeviceHeight(),
                     static_cast<qsizetype>(surface->DeviceWidth()) * sizeof(Pixel),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(surface->Scale());
        painter.drawImage(QPointF(0, 0), image);
    }
    FirstPictureShown();
}

void HostWindow::AfterFirstPicture(std::function<void()> work) {
    if (first_picture_shown_)
        QTimer::singleShot(kAfterFirstPictureMs, this, std::move(work));
    else
        after_first_picture_.push_back(std::move(work));
}

// The toolkit hands the painted picture to the display as the paint event returns.
void HostWindow::FirstPictureShown() {
    if (first_picture_shown_)
        return;
    first_picture_shown_ = true;
    for (std::function<void()>& work : after_first_picture_)
        QTimer::singleShot(kAfterFirstPictureMs, this, std::move(work));
    after_first_picture_.clear();
}

// A caret key also moves the caret a screen reader reads the window's text by.
void HostWindow::keyPressEvent(QKeyEvent* event) {
    MoveAccessibleCaret(this, event);
    WPARAM vk = VirtualKeyOf(event->key());
    if (vk == 0)
        return;
    bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    QueueKeyDown(hwnd_, vk, alt || vk == VK_MENU, event->isAutoRepeat(),
                 event->text().toStdU16String(), shift);
}

void HostWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat())
        return;
    WPARAM vk = VirtualKeyOf(event->key());
    if (vk != 0)
        QueueKeyUp(hwnd_, vk, (event->modifiers() & Qt::AltModifier) != 0 || vk == VK_MENU,
                   (event->modifiers() & Qt::ShiftModifier) != 0);
}

void HostWindow::mousePressEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        QueueMouse(hwnd_, WM_RBUTTONDOWN, p.x(), p.y());
    else if (event->button() == Qt::LeftButton)
        QueueMouse(hwnd_, WM_LBUTTONDOWN, p.x(), p.y());
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        QueueMouse(hwnd_, WM_RBUTTONUP, p.x(), p.y());
    else if (event->button() == Qt::LeftButton)
        QueueMouse(hwnd_, WM_LBUTTONUP, p.x(), p.y());
}

// The desktop's close button: the program decides, through WM_SYSCOMMAND SC_CLOSE.
void HostWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    QueueSystemCommand(hwnd_, SC_CLOSE);
}

// Iconifying or restoring by the user arrives as SC_MINIMIZE or SC_RESTORE; changes the window
// manager asked for itself agree with its record and say nothing.
void HostWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    FollowDesktopSize();
    if (pending)
        return;
    bool minimized = isMinimized();
    bool iconic = ::IsIconic(hwnd_) != FALSE;
    if (minimized && !iconic && wanted_visibility == Visibility::Normal)
        QueueSystemCommand(hwnd_, SC_MINIMIZE);
    else if (!minimized && iconic && wanted_visibility == Visibility::Minimized)
        QueueSystemCommand(hwnd_, SC_RESTORE);
}

// A move the window manager did not ask for is recorded: as the desktop's own while it may still
// be answering what was last applied, else as the user's. Headless platforms have no user to
// move windows, and report positions of their own; Wayland reports none that are real.
void HostWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (pending || !isVisible() || isMinimized() || IsOffscreenPlatform() || !CanPlaceWindows())
        return;
    QPoint position = frameGeometry().topLeft();
    if (position == wanted_position)
        return;
    wanted_position = position;
    HostWindowMoved(hwnd_, position.x(), position.y(), desktop_answer.hasExpired());
}

void HostWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FollowDesktopSize();
}

// A size the desktop gave the window that is not the one last applied is undone at once, a few
// times at most, so that a desktop that keeps sizing the window its own way is not asked without
// end; while the window is maximized or full-screen the guard of fixed_size.h has the desktop
// take that back first. On Wayland, where a maximized window must keep the size the compositor
// gave it, the layer's sizes wait (held_by_desktop) until the compositor gives the window back
// its own.
void HostWindow::FollowDesktopSize() {
    constexpr int kSizeRequests = 3;
    if (!CanPlaceWindows() && DesktopSetsSize(*this)) {
        held_by_desktop = true;
        return;
    }
    if (applied_size.isEmpty())
        return;
    if (size() == applied_size) {
        size_requests = 0;
        if (held_by_desktop) {
            held_by_desktop = false;
            pending = true;
        }
        return;
    }
    if (held_by_desktop || DesktopSetsSize(*this) || !isVisible() || isMinimized())
        return;
    if (size_requests < kSizeRequests) {
        ++size_requests;
        pending = true;
    }
}

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The window manager set a window's frame extents: a frame other than the one known before is
// reported to the layer, once the host has finished with the event.
void FrameExtentsSet(WId id) {
    for (auto& [hwnd, window] : Windows()) {
        if (window->internalWinId() != id)
            continue;
        std::optional<RECT> frame = x11::FrameExtents(*window);
        if (!frame || (window->frame && SameRect(*frame, *window->frame)))
            return;
        window->frame = frame;
        HWND handle = hwnd;
        QTimer::singleShot(0, window, [handle] { HostWindowFrameChanged(handle); });
        return;
    }
}

} // namespace

void CreateWindow(HWND hWnd, const WindowLook& look, int x, int y, int client_width,
                  int client_height) {
    ConnectSessionBusSoon();
    auto* window = new HostWindow(hWnd);
    window->setWindowFlags(FlagsOf(look));
    window->setWindowTitle(FromUtf8(look.caption));
    window->look = look;
    x11::WatchFrameExtents(FrameExtentsSet);
    window->wanted_position = QPoint(x, y);
    window->wanted_client_size = QSize(client_width, client_height);
    window->pending = true;
    Windows()[hWnd] = window;
}

void DestroyWindow(HWND hWnd) {
    HostWindow* window = FindHostWindow(hWnd);
    if (window == nullptr)
        return;
    Windows().erase(hWnd);
    window->hide();
    window->deleteLater();
}

void SetVisibility(HWND hWnd, Visibility visibility, bool activate) {
    if (HostWindow* window = FindHostWindow(hWnd)) {
        window->wanted_visibility = visibility;
        window->wanted_activate = activate;
        window->pending = true;
    }
}

void SetGeometry(HWND hWnd, int x, int y, int client_width, int client_height) {
    if (HostWindow* window = FindHostWindow(hWnd)) {
        window->wanted_position = QPoint(x, y);
        window->wanted_client_size = QSize(client_width, client_height);
        window->pending = true;
    }
}

// The window manager's word on the frame, once it has given it (the first question waits a
// moment for the answer); before that, the frame Qt found once the window was shown, or none.
RECT FrameMargins(HWND hWnd) {
    HostWindow* window = FindHostWindow(hWnd);
    if (window == nullptr)
        return RECT{};
    // A window to be shown in its normal state is laid out before it is shown: it is made on
    // the display now, and the window manager asked which frame it will give it.
    if (window->wanted_visibility == Visibility::Normal && !window->shown_once)
        PrepareNativeWindow(*window);
    if (!window->frame && window->frame_asked && !window->shown_once) {
        window->frame = x11::AwaitFrameExtents(*window, window->frame_waited);
        window->frame_waited = true;
    }
    if (window->frame)
        return *window->frame;
    if (!window->shown_once)
        return RECT{};
    QRect frame = window->frameGeometry(), inner = window->geometry();
    return RECT{inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
}

// The picture is copied: the desktop keeps its own.
void SetIcon(HWND hWnd, const Surface& picture) {
    HostWindow* window = FindHostWindow(hWnd);
    if (window == nullptr || picture.IsEmpty())
        return;
    const QImage image(reinterpret_cast<const uchar*>(picture.Row(0)), picture.DeviceWidth(),
                       picture.DeviceHeight(),
                       static_cast<qsizetype>(picture.DeviceWidth()) * sizeof(Pixel),
                       QImage::Format_ARGB32);
    window->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
}

// Decoding the pictures takes a few milliseconds of zlib: they are added once the window's first
// picture is on the screen, so that the poem shows that much sooner.
void AddIconPictures(HWND hWnd, const std::vector<std::span<const unsigned char>>& png_files) {
    HostWindow* window = FindHostWindow(hWnd);
    if (window == nullptr || png_files.empty())
        return;
    std::vector<QByteArray> files;
    for (std::span<const unsigned char> png : png_files)
        files.emplace_back(reinterpret_cast<const char*>(png.data()), qsizetype(png.size()));
    window->AfterFirstPicture([window, files = std::move(files)] {
        QIcon icon = window->windowIcon();
        for (const QByteArray& png : files) {
            QImage image = QImage::fromData(png, "PNG");
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
        window->setWindowIcon(icon);
    });
}

// Activates a top-level window; a dialog's control takes the keyboard focus instead.
void Activate(HWND hWnd) {
    if (HostWindow* window = FindHostWindow(hWnd)) {
        window->wanted_activate = true;
        window->pending = true;
        return;
    }
    FocusDialogItem(hWnd);
}

void Refresh(HWND hWnd) {
    if (HostWindow* window = FindHostWindow(hWnd))
        window->update();
}

void ShowPicture(HWND hWnd, bool shown) {
    HostWindow* window = FindHostWindow(hWnd);
    if (window == nullptr || window->picture_withheld == !shown)
        return;
    window->picture_withheld = !shown;
    window->update();
}

bool CanPlaceWindows() {
    return !IsWaylandPlatform();
}

void StartUserMove(HWND hWnd) {
    HostWindow* window = FindHostWindow(hWnd);
    if (window != nullptr && window->windowHandle() != nullptr)
        window->windowHandle()->startSystemMove();
}

} // namespace win16::host
