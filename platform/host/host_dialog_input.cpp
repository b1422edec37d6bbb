// The user's input to a dialog, simulated for tests: key events and clicks sent to the native
// widgets, so that they take the same way through the widgets' filters as real input.
#include "platform/host/host_dialog.h"
#include "platform/host/text_codec.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace win16::host {
namespace {

// Presses and releases a key at a widget.
void SendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

// Each character is one key press with that text, as a keyboard or input method delivers it.
void TypeIntoDialogItem(HWND hCtl, std::string_view utf8) {
    auto* edit = qobject_cast<QLineEdit*>(FindDialogItemWidget(hCtl));
    if (edit == nullptr)
        return;
    QString text = FromUtf8(utf8);
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        SendKey(edit, Qt::Key_unknown, text.mid(i, length));
        i += length;
    }
}

void ClickDialogItem(HWND hCtl) {
    if (auto* button = qobject_cast<QAbstractButton*>(FindDialogItemWidget(hCtl)))
        button->click();
}

void PressDialogKey(HWND hDlg, WPARAM virtual_key) {
    HostDialog* dialog = FindHostDialog(hDlg);
    if (dialog == nullptr)
        return;
    QWidget* target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    switch (virtual_key) {
    case VK_RETURN:
        SendKey(target, Qt::Key_Return, QStringLiteral("\r"));
        break;
    case VK_ESCAPE:
        SendKey(target, Qt::Key_Escape, QString(QChar(0x1B)));
        break;
    case VK_TAB:
        SendKey(target, Qt::Key_Tab, QStringLiteral("\t"));
        break;
    case VK_SPACE:
        SendKey(target, Qt::Key_Space, QStringLiteral(" "));
        break;
    default:
        break;
    }
}

// The desktop asks a window to close with a close event, which the dialog answers.
void PressDialogCloseButton(HWND hDlg) {
    if (HostDialog* dialog = FindHostDialog(hDlg)) {
        QCloseEvent event;
        QCoreApplication::sendEvent(dialog, &event);
    }
}

} // namespace win16::host
