// The host's top-level window: shows a window record's client surface and turns the user's
// input and the desktop's changes into queued messages.
#pragma once

#include "platform/host/host.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace win16::host {

// A document a screen reader reads in place of a window's picture: its text, name and
// description, how each line is shown, and where its caret is.
struct AccessibleDocument {
    QString text;
    QString name;
    QString description;
    std::vector<AccessibleLine> lines;
    int caret = 0;
};

class HostWindow : public QWidget {
    Q_OBJECT

  public:
    explicit HostWindow(HWND hWnd);
    ~HostWindow() override;

    HWND handle() const { return hwnd_; }

    // What the window's frame offers, as the layer asked.
    WindowLook look{};

    // What the window manager asked for; applied by ApplyPendingWindowStates.
    Visibility wanted_visibility = Visibility::Hidden;
    bool wanted_activate = false;
    QPoint wanted_position;
    QSize wanted_client_size;
    bool pending = false;
    bool shown_once = false;
    // The layer withholds the surface (ShowPicture); the window shows only its background.
    bool picture_withheld = false;
    // What screen readers read for the window (SetAccessiblePage): two documents that take
    // turns, the page on show and the one before it, so that each new page is a new document
    // to a reader; and the documents' interfaces once made (0 before).
    AccessibleDocument accessible_documents[2];
    int accessible_shown = 0;
    QAccessible::Id accessible_ids[2] = {0, 0};
    // Until this has expired, a move is taken for the desktop's answer to the geometry or
    // visibility last applied (placing the window, pushing it back onto the screen).
    QDeadlineTimer desktop_answer;
    // The client size last applied; while the desktop holds the window maximized or full-screen
    // (held_by_desktop) the layer's sizes wait until the desktop has given this one back.
    QSize applied_size;
    bool held_by_desktop = false;
    // How often in a row the window was asked back to its size after the desktop sized it.
    int size_requests = 0;
    // The frame the window manager said it gives the window, once it has said (X11); whether
    // the window manager has been told of the window (PrepareNativeWindow), whether it was asked
    // for the frame before the window was shown, and whether the host has waited for the answer.
    std::optional<RECT> frame;
    bool native_prepared = false;
    bool frame_asked = false;
    bool frame_waited = false;

    // Runs work the user does not see (decoding pictures for the desktop, say) once the window's
    // first picture is on the screen, or at once when it is; so the picture comes no later.
    void AfterFirstPicture(std::function<void()> work);
    // The window's first picture is on the screen, or it was first shown minimized: the work
    // kept for then is started a moment later.
    void FirstPictureShown();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Holds or gives back the layer's size after the desktop changed the window's size or state.
    void FollowDesktopSize();

    HWND hwnd_;
    bool first_picture_shown_ = false;
    std::vector<std::function<void()>> after_first_picture_;
};

// The host window of a handle, or null.
HostWindow* FindHostWindow(HWND hWnd);

// Applies what the window manager asked of every host window since the last time.
void ApplyPendingWindowStates();

// Makes the screen readers' view of host windows: their accessible text as a document.
void InstallWindowAccessibility();

// Gives the application the style its dialogs and boxes are drawn in: the toolkit's own, with a
// focused push button marked apart from the default button.
void InstallFocusStyle();

// Tells a screen reader that the window's page has the focus, when one is listening.
void TellAccessibleFocus(HostWindow* window);

// Releases the interfaces of a window's documents; its destruction calls it.
void ReleaseAccessibleDocuments(HostWindow* window);

// Moves the caret of a window's accessible text for a caret key (arrows, Home, End, with Ctrl to
// the text's ends) when a screen reader is listening.
void MoveAccessibleCaret(HostWindow* window, const QKeyEvent* event);

// Has the desktop's accessibility started once the program next turns to its events; called
// when a window has painted for the first time (or is first shown minimized), so that the
// start-up of accessibility does not delay the first picture.
void StartAccessibilitySoon();

// The toolkit's bridge to screen readers connects to the session bus when a window is first
// shown, and waits there until it is connected: ConnectSessionBusSoon, called as the first
// window is made, connects it on a thread of its own while the program lays the window out
// (where the toolkit has such a bridge: on X11 and Wayland). AwaitSessionBus waits for that
// thread to end; the loop calls it before it handles host events, so that no thread outlives
// the program's start.
void ConnectSessionBusSoon();
void AwaitSessionBus();

} // namespace win16::host
