// The host's dialog box: a native QDialog built from a dialog record, its controls native
// widgets. It reports clicks, edits, focus, Enter, Escape and its close button to the dialog
// manager and decides nothing itself.
#pragma once

#include "platform/host/host.h"

#include <QDialog>
#include <QPointer>

#include <vector>

namespace win16::host {

class HostDialog : public QDialog {
  public:
    HostDialog(HWND hDlg, QWidget* owner);

    HWND handle() const { return hdlg_; }

    // Makes a control's widget; returns it.
    QWidget* AddControl(HWND hCtl, const DialogControlLook& look);

    // The widget of one of this dialog's controls, or null.
    QWidget* Control(HWND hCtl) const;

    // Stops every report to the dialog manager, before the dialog is taken down.
    void StopReporting() { reporting_ = false; }

    // Moves every control added from now on this far to the right: the dialog was made wider
    // than its template, and its controls stay centred in it.
    void ShiftControls(int dx) { shift_x_ = dx; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Item {
        HWND hwnd;
        QPointer<QWidget> widget;
    };

    // The handle of a control's widget, or 0.
    HWND HandleOf(const QObject* widget) const;

    HWND hdlg_;
    std::vector<Item> items_;
    bool reporting_ = true;
    int shift_x_ = 0;
};

// The native dialog of a dialog record, or null.
HostDialog* FindHostDialog(HWND hDlg);

// The widget of a dialog's control, or null.
QWidget* FindDialogItemWidget(HWND hCtl);

} // namespace win16::host
