// The X11 window manager's hints and answers that Qt does not give or keep: Motif hints of a
// window of fixed size, and the frame's extents asked for before the window is mapped.
#include "platform/host/window_manager_x11.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace win16::host::x11 {
namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

struct Atoms {
    xcb_atom_t motif_hints;
    xcb_atom_t request_frame_extents;
    xcb_atom_t frame_extents;
    xcb_atom_t supported;
};

// The atoms of the names the layer uses, asked of the server together (one round trip) the
// first time and kept.
const Atoms& TheAtoms(xcb_connection_t* connection) {
    static const Atoms atoms = [connection] {
        constexpr std::array<const char*, 4> names = {"_MOTIF_WM_HINTS",
                                                      "_NET_REQUEST_FRAME_EXTENTS",
                                                      "_NET_FRAME_EXTENTS", "_NET_SUPPORTED"};
        std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
        for (std::size_t k = 0; k < names.size(); ++k)
            cookies[k] = xcb_intern_atom(
                connection, 0, static_cast<std::uint16_t>(std::strlen(names[k])), names[k]);
        std::array<xcb_atom_t, names.size()> found{};
        for (std::size_t k = 0; k < names.size(); ++k) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[k], nullptr);
            found[k] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
            std::free(reply);
        }
        return Atoms{found[0], found[1], found[2], found[3]};
    }();
    return atoms;
}

// The Motif hints' fields and bits, as window managers read them.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionMinimize = 1u << 3;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;
constexpr std::uint32_t kDecorMenu = 1u << 4;
constexpr std::uint32_t kDecorMinimize = 1u << 5;

// Hands each PropertyNotify of _NET_FRAME_EXTENTS to the watcher; every event goes on to Qt.
class FrameExtentsFilter : public QAbstractNativeEventFilter {
  public:
    std::function<void(WId)> frame_changed;
    xcb_atom_t frame_extents = XCB_ATOM_NONE;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || message == nullptr || !frame_changed)
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        auto* property = static_cast<xcb_property_notify_event_t*>(message);
        if (property->atom == frame_extents)
            frame_changed(static_cast<WId>(property->window));
        return false;
    }
};

// Whether the window manager lists an atom among those it supports (_NET_SUPPORTED).
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
    xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, root, TheAtoms(connection).supported, XCB_ATOM_ATOM, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (reply == nullptr || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

} // namespace

bool Active() {
    return QGuiApplication::platformName() == QLatin1String("xcb") && Connection() != nullptr;
}

void AskForFixedSize(QWidget& window, bool system_menu, bool minimize_box) {
    xcb_connection_t* connection = Connection();
    if (!Active() || window.windowHandle() == nullptr)
        return;
    std::uint32_t functions = kFunctionMove | kFunctionClose;
    std::uint32_t decorations = kDecorBorder | kDecorTitle;
    if (system_menu)
        decorations |= kDecorMenu;
    if (minimize_box) {
        functions |= kFunctionMinimize;
        decorations |= kDecorMinimize;
    }
    // flags, functions, decorations, input mode, status
    const std::array<std::uint32_t, 5> hints = {kHintsFunctions | kHintsDecorations, functions,
                                                decorations, 0, 0};
    xcb_atom_t atom = TheAtoms(connection).motif_hints;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

// The request is a client message to the root window, as the window manager listens there.
bool RequestFrameExtents(QWidget& window) {
    xcb_connection_t* connection = Connection();
    if (!Active() || window.windowHandle() == nullptr)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem == 0 ||
        !Supported(connection, screens.data->root, TheAtoms(connection).request_frame_extents))
        return false;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window.winId());
    request.type = TheAtoms(connection).request_frame_extents;
    xcb_send_event(connection, 0, screens.data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    return true;
}

std::optional<RECT> FrameExtents(const QWidget& window) {
    xcb_connection_t* connection = Connection();
    if (!Active() || window.windowHandle() == nullptr || window.windowHandle()->handle() == nullptr)
        return std::nullopt;
    xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()),
                         TheAtoms(connection).frame_extents, XCB_ATOM_CARDINAL, 0, 4);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // The property lists left, right, top, bottom.
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    auto side = [](std::uint32_t v) { return static_cast<LONG>(std::min<std::uint32_t>(v, 4096)); };
    return RECT{side(value[0]), side(value[2]), side(value[1]), side(value[3])};
}

std::optional<RECT> AwaitFrameExtents(const QWidget& window, bool already_waited) {
    constexpr int kWaitMs = 50;
    constexpr int kPollMs = 2;
    std::optional<RECT> frame = FrameExtents(window);
    for (QDeadlineTimer deadline(already_waited ? 0 : kWaitMs); !frame && !deadline.hasExpired();) {
        QThread::msleep(kPollMs);
        frame = FrameExtents(window);
    }
    return frame;
}

void WatchFrameExtents(std::function<void(WId)> frame_changed) {
    if (!Active())
        return;
    static FrameExtentsFilter* filter = nullptr;
    if (filter == nullptr) {
        filter = new FrameExtentsFilter;
        filter->frame_extents = TheAtoms(Connection()).frame_extents;
        qGuiApp->installNativeEventFilter(filter);
    }
    filter->frame_changed = std::move(frame_changed);
}

} // namespace win16::host::x11
