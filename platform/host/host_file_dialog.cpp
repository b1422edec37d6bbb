// The file dialog: Qt's dialog for opening a file (the desktop's own where its platform theme
// gives one), opened modal to the program and answered while the layer runs its queue.
#include "platform/host/host.h"
#include "platform/host/host_window.h"
#include "platform/host/text_codec.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <map>

namespace win16::host {
namespace {

// A dialog is owned by its owner's host window too, which may take it down first; the pointer
// then turns null.
struct OpenDialog {
    QPointer<QFileDialog> dialog;
    bool finished = false;
    bool accepted = false;
};

std::map<int, OpenDialog>& Dialogs() {
    static std::map<int, OpenDialog> dialogs;
    return dialogs;
}

// A filter as Qt names it, "Name (*.a *.b)": the patterns in parentheses after the name, unless
// the name shows them already.
QString NameFilter(const std::string& name, const std::string& patterns) {
    QString spaced = QString::fromUtf8(patterns.c_str()).replace(';', ' ').simplified();
    QString shown = FromUtf8(name);
    if (shown.endsWith("(" + spaced + ")"))
        return shown;
    return shown + " (" + spaced + ")";
}

} // namespace

int OpenFileDialog(HWND owner, const FileDialogLook& look) {
    static int last_dialog = 0;
    ApplyPendingWindowStates();
    const int number = ++last_dialog;
    OpenDialog& open = Dialogs()[number];
    open.dialog = new QFileDialog(FindHostWindow(owner), FromUtf8(look.title),
                                  QFile::decodeName(look.folder.c_str()));
    open.dialog->setAcceptMode(QFileDialog::AcceptOpen);
    open.dialog->setFileMode(look.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    for (const auto& [name, patterns] : look.filters)
        filters << NameFilter(name, patterns);
    if (!filters.isEmpty()) {
        open.dialog->setNameFilters(filters);
        open.dialog->selectNameFilter(filters.value(look.filter_index, filters.front()));
    }
    if (!look.file.empty())
        open.dialog->selectFile(QFile::decodeName(look.file.c_str()));
    open.dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(open.dialog, &QFileDialog::finished, [number](int result) {
        auto found = Dialogs().find(number);
        if (found != Dialogs().end()) {
            found->second.finished = true;
            found->second.accepted = result == QDialog::Accepted;
        }
    });
    open.dialog->open();
    return number;
}

int FileDialogAnswer(int dialog, std::string* path) {
    auto found = Dialogs().find(dialog);
    if (found == Dialogs().end() || found->second.dialog == nullptr)
        return -1;
    const OpenDialog& open = found->second;
    if (!open.finished)
        return 0;
    const QStringList chosen = open.dialog->selectedFiles();
    if (!open.accepted || chosen.isEmpty())
        return -1;
    if (path != nullptr)
        *path = QFile::encodeName(chosen.front()).toStdString();
    return 1;
}

void CloseFileDialog(int dialog) {
    auto found = Dialogs().find(dialog);
    if (found == Dialogs().end())
        return;
    QPointer<QFileDialog> doomed = found->second.dialog;
    Dialogs().erase(found);
    if (doomed != nullptr) {
        QWidget* owner = doomed->parentWidget();
        doomed->hide();
        if (owner != nullptr && owner->isVisible() && QApplication::activeWindow() == nullptr)
            QApplication::setActiveWindow(owner->window());
        // Later, as the layer's own dialogs: deleted at once, the dialog that was the active
        // window would leave the program with none, and the window it belongs to unannounced
        // to screen readers as it takes the focus back.
        doomed->deleteLater();
    }
}

// Types into the name field of Qt's own dialog, as the user would; the desktop's dialog, which
// has none the program can reach, is given the file to select. Then accepts, as Return does.
void AnswerFileDialog(int dialog, const std::optional<std::string>& path) {
    auto found = Dialogs().find(dialog);
    if (found == Dialogs().end() || found->second.dialog == nullptr)
        return;
    QFileDialog* open = found->second.dialog;
    if (!path) {
        open->reject();
        return;
    }
    const QString typed = QFile::decodeName(path->c_str());
    if (auto* field = open->findChild<QLineEdit*>("fileNameEdit"); field != nullptr)
        field->setText(typed);
    else
        open->selectFile(typed);
    // QFileDialog's own accept, which takes what the name field holds.
    static_cast<QDialog*>(open)->accept();
}

} // namespace win16::host
