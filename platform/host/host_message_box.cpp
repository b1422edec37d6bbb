// Native message boxes, modal to the program, run on the layer's own queue.
#include "platform/core/message_queue.h"
#include "platform/host/host.h"
#include "platform/host/host_window.h"
#include "platform/host/text_codec.h"

#include <QMessageBox>
#include <QPushButton>

namespace win16::host {
namespace {

QMessageBox::Icon IconOf(UINT style) {
    switch (style & 0xF0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct Button {
    QMessageBox::StandardButton button;
    int id;
};

// The buttons of a style, in order; the first is the default.
std::vector<Button> ButtonsOf(UINT style) {
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT},
                {QMessageBox::Retry, IDRETRY},
                {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

} // namespace

int RunMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style) {
    ApplyPendingWindowStates();
    QWidget* parent = FindHostWindow(owner);
    QMessageBox box(IconOf(style), DecodeBytes(caption), DecodeBytes(text), QMessageBox::NoButton,
                    parent);
    std::vector<Button> buttons = ButtonsOf(style);
    for (const Button& b : buttons)
        box.addButton(b.button);
    box.setDefaultButton(buttons.front().button);
    box.setEscapeButton(box.button(buttons.back().button));
    box.setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    QObject::connect(&box, &QMessageBox::finished, [&finished] { finished = true; });
    box.open();
    RunModalLoop([&finished] { return finished; });
    if (!finished)
        box.close();
    QAbstractButton* clicked = box.clickedButton();
    for (const Button& b : buttons)
        if (clicked != nullptr && clicked == box.button(b.button))
            return b.id;
    return buttons.size() == 1 ? buttons.front().id : IDCANCEL;
}

} // namespace win16::host
