// What screen readers find in a top-level window: a frame named by its caption holding the page
// as a read-only document, whose text is the window's accessible text, named and described as
// the program says, with a caret a reader moves line by line, the lines' styles as text
// attributes and their places as character extents; through Qt's accessibility (AT-SPI on
// Linux).
//
// A reader reads a document as it takes the focus, from its caret on, but hears a change of
// text only as it is typed, and a caret put back where it was not at all; so every new page is
// a new document that takes the focus, its caret at its start. Two documents take turns, so
// that the one a reader has just left stays there to be asked about.
#include "platform/host/host_accessible.h"

#include "platform/host/text_codec.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace win16::host {
namespace {

QAccessibleInterface* DocumentInterface(HostWindow* window, int slot);

// The window: a frame whose one child is the page on show.
class WindowFrame : public QAccessibleWidget {
  public:
    explicit WindowFrame(HostWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? DocumentInterface(Window(), Window()->accessible_shown) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child == this->child(0) ? 0 : -1;
    }
    QAccessibleInterface* focusChild() const override {
        return Window()->hasFocus() ? child(0) : nullptr;
    }
    // The focus is the page's, not the frame's.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }

  private:
    HostWindow* Window() const { return static_cast<HostWindow*>(widget()); }
};

// One of a window's two documents: read-only, with a caret and no selection.
class PageDocument : public QAccessibleInterface, public QAccessibleTextInterface {
  public:
    PageDocument(HostWindow* window, int slot) : window_(window), slot_(slot) {}

    bool isValid() const override { return window_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_->windowHandle(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : nullptr;
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(window_.data());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The name is the program's, else the caption; the description is the program's.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return Document().name.isEmpty() ? window_->windowTitle() : Document().name;
        if (kind == QAccessible::Description)
            return Document().description;
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Document; }
    QAccessible::State state() const override {
        QAccessible::State state;
        bool shown = Shown();
        state.readOnly = true;
        state.multiLine = true;
        state.focusable = shown;
        state.focused = shown && window_->hasFocus();
        state.invisible = !shown || !window_->isVisible();
        state.offscreen = !shown;
        return state;
    }
    // The page on show covers the window; the one before it is nowhere.
    QRect rect() const override {
        return Shown() ? QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size()) : QRect();
    }

    QString text(int start, int end) const override {
        const QString& all = Document().text;
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Document().text.size()); }
    void selection(int, int* start, int* end) const override { *start = *end = Document().caret; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return Document().caret; }
    void setCursorPosition(int position) override {
        Document().caret = std::clamp(position, 0, characterCount());
        TellCaret();
    }
    QRect characterRect(int offset) const override {
        QRect rect = AccessibleCharacterRect(Document(), offset);
        return rect.isEmpty() ? rect : QRect(window_->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return AccessibleOffsetAt(Document(), window_->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // A line's style runs from its first character to its line end.
    QString attributes(int offset, int* start, int* end) const override {
        const AccessibleDocument& document = Document();
        AccessibleLineSpan span = AccessibleLineAt(document.text, offset);
        *start = span.start;
        *end = std::min(span.end + 1, static_cast<int>(document.text.size()));
        if (span.index >= static_cast<int>(document.lines.size()))
            return QString();
        const AccessibleLine& line = document.lines[span.index];
        QString style;
        if (line.bold)
            style += QStringLiteral("font-weight:700;");
        if (line.italic)
            style += QStringLiteral("font-style:italic;");
        return style;
    }

    // Tells the desktop where the caret is now.
    void TellCaret() {
        QAccessibleTextCursorEvent event(this, Document().caret);
        QAccessible::updateAccessibility(&event);
    }

  private:
    bool Shown() const { return window_->accessible_shown == slot_; }
    AccessibleDocument& Document() const { return window_->accessible_documents[slot_]; }

    QPointer<HostWindow> window_;
    int slot_;
};

// The interface of one of a window's documents, made when first asked for.
QAccessibleInterface* DocumentInterface(HostWindow* window, int slot) {
    QAccessible::Id& id = window->accessible_ids[slot];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new PageDocument(window, slot));
    return QAccessible::accessibleInterface(id);
}

// The desktop's accessibility comes up a while after it is first asked for, once its bus is
// reached; the focus the page took before then is told once it is up.
class FocusTeller : public QAccessible::ActivationObserver {
  public:
    void accessibilityActiveChanged(bool active) override {
        if (active)
            QTimer::singleShot(0, [] {
                if (auto* window = qobject_cast<HostWindow*>(QApplication::focusWidget()))
                    TellAccessibleFocus(window);
            });
    }
};

QAccessibleInterface* MakeInterface(const QString& class_name, QObject* object) {
    if (auto* window = qobject_cast<HostWindow*>(object))
        return new WindowFrame(window);
    return MakeMenuInterface(class_name, object);
}

} // namespace

void InstallWindowAccessibility() {
    QAccessible::installFactory(MakeInterface);
    static FocusTeller focus_teller;
    QAccessible::installActivationObserver(&focus_teller);
}

// Asking whether accessibility is wanted starts the desktop's accessibility bridge on first
// use: a few milliseconds of D-Bus set-up, after which the program and its windows are known to
// screen readers. It is asked once, when the program next turns to its events.
void StartAccessibilitySoon() {
    static bool asked = false;
    if (asked)
        return;
    asked = true;
    QTimer::singleShot(0, [] { QAccessible::isActive(); });
}

void TellAccessibleFocus(HostWindow* window) {
    if (!QAccessible::isActive() || !window->hasFocus())
        return;
    auto* document =
        static_cast<PageDocument*>(DocumentInterface(window, window->accessible_shown));
    QAccessibleEvent focus(document, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    document->TellCaret();
}

void ReleaseAccessibleDocuments(HostWindow* window) {
    for (QAccessible::Id& id : window->accessible_ids) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
        id = 0;
    }
}

// A new page shown to a reader goes into the other document, which then takes the focus.
// Before the window is first shown no reader can know it: the page waits there to be read.
void SetAccessiblePage(HWND hWnd, const AccessiblePage& page) {
    HostWindow* window = FindHostWindow(hWnd);
    if (window == nullptr)
        return;
    bool told = window->shown_once && QAccessible::isActive();
    if (told)
        window->accessible_shown = 1 - window->accessible_shown;
    AccessibleDocument& document = window->accessible_documents[window->accessible_shown];
    document.text = FromUtf8(page.text);
    document.name = FromUtf8(page.name);
    document.description = FromUtf8(page.description);
    document.lines = page.lines;
    document.caret = 0;
    if (told)
        TellAccessibleFocus(window);
}

// The program has the key as well: it may have a use for it of its own.
void MoveAccessibleCaret(HostWindow* window, const QKeyEvent* event) {
    if (!QAccessible::isActive())
        return;
    AccessibleDocument& document = window->accessible_documents[window->accessible_shown];
    int to = AccessibleCaretAfterKey(document, event->key(),
                                     (event->modifiers() & Qt::ControlModifier) != 0);
    if (to < 0)
        return;
    document.caret = to;
    static_cast<PageDocument*>(DocumentInterface(window, window->accessible_shown))->TellCaret();
}

} // namespace win16::host
