// Native dialog boxes: one QDialog per dialog record, modal to the program, with a QLabel,
// QPushButton or QLineEdit per control.
#include "platform/host/host_dialog.h"

#include "platform/host/fixed_size.h"
#include "platform/host/host_events.h"
#include "platform/host/host_window.h"
#include "platform/host/lowercase_validator.h"
#include "platform/host/text_codec.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <unordered_map>

namespace win16::host {
namespace {

std::unordered_map<HWND, QPointer<HostDialog>>& Dialogs() {
    static std::unordered_map<HWND, QPointer<HostDialog>> dialogs;
    return dialogs;
}

// The key a dialog itself answers: Enter or Escape, pressed without modifiers.
WPARAM DialogKeyOf(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    default:
        return 0;
    }
}

// Moves a dialog that would stand partly off its screen back onto it.
QPoint OnScreen(const QPoint& wanted, const QSize& size) {
    QScreen* screen = QGuiApplication::screenAt(wanted);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return wanted;
    QRect area = screen->availableGeometry();
    int x = std::clamp(wanted.x(), area.left(), std::max(area.left(), area.right() - size.width()));
    int y = std::clamp(wanted.y(), area.top(), std::max(area.top(), area.bottom() - size.height()));
    return QPoint(x, y);
}

QString TextOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return QString();
}

} // namespace

HostDialog::HostDialog(HWND hDlg, QWidget* owner) : QDialog(owner), hdlg_(hDlg) {
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(false);
}

QWidget* HostDialog::AddControl(HWND hCtl, const DialogControlLook& look) {
    QString text = FromUtf8(look.text);
    Qt::FocusPolicy focus = look.tab_stop ? Qt::StrongFocus : Qt::ClickFocus;
    QWidget* widget = nullptr;
    switch (look.kind) {
    case DialogControlKind::Label: {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setText(text);
        label->setFocusPolicy(Qt::NoFocus);
        widget = label;
        break;
    }
    case DialogControlKind::PushButton: {
        auto* button = new QPushButton(text, this);
        button->setDefault(look.default_button);
        button->setFocusPolicy(focus);
        connect(button, &QPushButton::clicked, this, [this, hCtl] {
            if (reporting_)
                DialogButtonClicked(hCtl);
        });
        widget = button;
        break;
    }
    case DialogControlKind::LineEdit: {
        auto* edit = new QLineEdit(this);
        if (look.lowercase)
            edit->setValidator(new LowerCaseValidator(edit));
        edit->setFrame(look.border);
        edit->setText(text);
        edit->setFocusPolicy(focus);
        connect(edit, &QLineEdit::textChanged, this, [this, hCtl](const QString& now) {
            if (reporting_)
                DialogEditChanged(hCtl, ToUtf8(now));
        });
        // A label just before the field in the template names it, for screen readers too.
        if (!items_.empty())
            if (auto* label = qobject_cast<QLabel*>(items_.back().widget))
                label->setBuddy(edit);
        widget = edit;
        break;
    }
    }
    // Widgets made in template order form the focus chain in that order: the tab order.
    widget->setGeometry(look.rect.left + shift_x_, look.rect.top, look.rect.right - look.rect.left,
                        look.rect.bottom - look.rect.top);
    widget->setEnabled(!look.disabled);
    if (!look.visible)
        widget->hide();
    widget->installEventFilter(this);
    items_.push_back(Item{hCtl, widget});
    return widget;
}

QWidget* HostDialog::Control(HWND hCtl) const {
    for (const Item& item : items_)
        if (item.hwnd == hCtl)
            return item.widget;
    return nullptr;
}

HWND HostDialog::HandleOf(const QObject* widget) const {
    for (const Item& item : items_)
        if (item.widget == widget)
            return item.hwnd;
    return 0;
}

// Enter and Escape are the dialog manager's, whichever control has the focus; the focus moving
// to a control is reported so the layer's focus follows.
bool HostDialog::eventFilter(QObject* watched, QEvent* event) {
    HWND hCtl = HandleOf(watched);
    if (hCtl != 0 && reporting_) {
        if (event->type() == QEvent::KeyPress) {
            WPARAM key = DialogKeyOf(*static_cast<QKeyEvent*>(event));
            if (key != 0) {
                DialogKeyPressed(hdlg_, key, hCtl);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            DialogItemFocused(hCtl);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter and Escape while no control has the focus.
void HostDialog::keyPressEvent(QKeyEvent* event) {
    WPARAM key = DialogKeyOf(*event);
    if (key == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (reporting_)
        DialogKeyPressed(hdlg_, key, HandleOf(focusWidget()));
    event->accept();
}

// The title bar's close button: the dialog procedure decides, through IDCANCEL.
void HostDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (reporting_)
        DialogCloseRequested(hdlg_);
}

HostDialog* FindHostDialog(HWND hDlg) {
    auto it = Dialogs().find(hDlg);
    return it != Dialogs().end() ? it->second.data() : nullptr;
}

QWidget* FindDialogItemWidget(HWND hCtl) {
    for (const auto& [hDlg, dialog] : Dialogs())
        if (dialog != nullptr)
            if (QWidget* widget = dialog->Control(hCtl))
                return widget;
    return nullptr;
}

// The average character width is taken over the letters of the alphabet, the text that labels
// and buttons hold; the font's own average also counts wider and narrower glyphs and can
// leave a label too narrow for the text its template gave it.
DialogBaseUnits DialogFontBaseUnits() {
    QFontMetrics metrics(QApplication::font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int count = static_cast<int>(letters.size());
    int average = (metrics.horizontalAdvance(letters) + count / 2) / count;
    return DialogBaseUnits{std::max(average, 1), std::max(metrics.height(), 1)};
}

void CreateDialog(HWND hDlg, HWND owner, std::string_view caption, bool system_menu, int x, int y,
                  int client_width, int client_height) {
    auto* dialog = new HostDialog(hDlg, FindHostWindow(owner));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (system_menu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(flags);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowTitle(FromUtf8(caption));
    // Where the program draws its own title bar, the dialog is at least as wide as its caption
    // needs, its controls centred in the width added.
    int caption_room = CaptionRoomWidth(dialog->windowTitle());
    if (caption_room > client_width) {
        dialog->ShiftControls((caption_room - client_width) / 2);
        client_width = caption_room;
    }
    QSize size(client_width, client_height);
    dialog->setFixedSize(size);
    dialog->move(OnScreen(QPoint(x, y), size));
    AskForFixedSize(*dialog, system_menu);
    Dialogs()[hDlg] = dialog;
}

std::string AddDialogControl(HWND hDlg, HWND hCtl, const DialogControlLook& look) {
    HostDialog* dialog = FindHostDialog(hDlg);
    if (dialog == nullptr)
        return look.text;
    return ToUtf8(TextOf(dialog->AddControl(hCtl, look)));
}

void ShowDialog(HWND hDlg) {
    HostDialog* dialog = FindHostDialog(hDlg);
    if (dialog == nullptr)
        return;
    ApplyPendingWindowStates();
    dialog->show();
    dialog->activateWindow();
}

void DestroyDialog(HWND hDlg) {
    auto it = Dialogs().find(hDlg);
    if (it == Dialogs().end())
        return;
    QPointer<HostDialog> dialog = it->second;
    Dialogs().erase(it);
    if (dialog == nullptr)
        return;
    dialog->StopReporting();
    dialog->hide();
    // Later, so that no event of the dialog's own is still on its way.
    dialog->deleteLater();
}

bool FocusDialogItem(HWND hWnd) {
    if (QWidget* widget = FindDialogItemWidget(hWnd)) {
        widget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (HostDialog* dialog = FindHostDialog(hWnd)) {
        dialog->activateWindow();
        return true;
    }
    return false;
}

std::string SetDialogItemText(HWND hCtl, std::string_view utf8) {
    QString text = FromUtf8(utf8);
    QWidget* widget = FindDialogItemWidget(hCtl);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else
        return ToUtf8(text);
    return ToUtf8(TextOf(widget));
}

} // namespace win16::host
