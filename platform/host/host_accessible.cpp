// What screen readers find in a top-level window: a document named by its caption whose text is
// the window's accessible text, told afresh at every change, through Qt's accessibility (AT-SPI
// on Linux). Dialogs, boxes and menus are Qt's own widgets and keep Qt's own accessibility.
#include "platform/host/host_window.h"
#include "platform/host/text_codec.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace win16::host {
namespace {

// A host window as a read-only document: no caret, no selection, the text as a whole.
class WindowDocument : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit WindowDocument(HostWindow* window)
        : QAccessibleWidget(window, QAccessible::Document) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The name is the caption; the text interface holds the page.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    QString text(int start, int end) const override {
        const QString& all = Text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Text().size()); }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

  private:
    const QString& Text() const { return static_cast<HostWindow*>(widget())->accessible_text; }
};

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
    if (auto* window = qobject_cast<HostWindow*>(object))
        return new WindowDocument(window);
    return nullptr;
}

} // namespace

void InstallWindowAccessibility() {
    QAccessible::installFactory(MakeInterface);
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

// A reader hears the change as the old text taken out and the new put in. Before the window is
// first shown no reader can know it: the text waits there to be read.
void SetAccessibleText(HWND hWnd, std::string_view text) {
    HostWindow* window = FindHostWindow(hWnd);
    if (window == nullptr)
        return;
    QString old_text = window->accessible_text;
    window->accessible_text = FromUtf8(text);
    if (window->shown_once && QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(window, 0, old_text, window->accessible_text);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace win16::host
