// Native message boxes: opened modal to the program, answered while the layer runs its queue.
#include "platform/host/fixed_size.h"
#include "platform/host/host.h"
#include "platform/host/host_window.h"
#include "platform/host/text_codec.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <map>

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

// A box is owned by its owner's host window too, which may take it down first; the pointer
// then turns null.
struct OpenBox {
    QPointer<QMessageBox> box;
    std::vector<Button> buttons;
    bool finished = false;
};

std::map<int, OpenBox>& Boxes() {
    static std::map<int, OpenBox> boxes;
    return boxes;
}

} // namespace

int OpenMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style) {
    static int last_box = 0;
    ApplyPendingWindowStates();
    const int number = ++last_box;
    OpenBox& open = Boxes()[number];
    open.box = new QMessageBox(IconOf(style), FromUtf8(caption), FromUtf8(text),
                               QMessageBox::NoButton, FindHostWindow(owner));
    open.buttons = ButtonsOf(style);
    for (const Button& b : open.buttons)
        open.box->addButton(b.button);
    open.box->setDefaultButton(open.buttons.front().button);
    open.box->setEscapeButton(open.box->button(open.buttons.back().button));
    open.box->setWindowModality(Qt::ApplicationModal);
    // Where the program draws its own title bar, the box is at least as wide as its caption
    // needs: a box sizes itself to its layout, so the layout gets a row of that width.
    if (int caption_room = CaptionRoomWidth(open.box->windowTitle()); caption_room > 0)
        if (auto* grid = qobject_cast<QGridLayout*>(open.box->layout()))
            grid->addItem(new QSpacerItem(caption_room, 0, QSizePolicy::Minimum), grid->rowCount(),
                          0, 1, grid->columnCount());
    AskForFixedSize(*open.box, true);
    QObject::connect(open.box, &QMessageBox::finished, [number] {
        auto found = Boxes().find(number);
        if (found != Boxes().end())
            found->second.finished = true;
    });
    open.box->open();
    return number;
}

int MessageBoxAnswer(int box) {
    auto found = Boxes().find(box);
    if (found == Boxes().end())
        return -1;
    const OpenBox& open = found->second;
    if (open.box == nullptr)
        return -1;
    if (!open.finished)
        return 0;
    QAbstractButton* clicked = open.box->clickedButton();
    for (const Button& b : open.buttons)
        if (clicked != nullptr && clicked == open.box->button(b.button))
            return b.id;
    return -1;
}

void PressMessageBoxButton(int box, int button) {
    auto found = Boxes().find(box);
    if (found == Boxes().end() || found->second.box == nullptr)
        return;
    OpenBox& open = found->second;
    for (const Button& b : open.buttons)
        if (b.id == button) {
            open.box->button(b.button)->click();
            return;
        }
    open.box->done(QDialog::Rejected);
}

void CloseMessageBox(int box) {
    auto found = Boxes().find(box);
    if (found == Boxes().end())
        return;
    QPointer<QMessageBox> doomed = found->second.box;
    Boxes().erase(found);
    if (doomed != nullptr) {
        doomed->close();
        delete doomed;
    }
}

} // namespace win16::host
