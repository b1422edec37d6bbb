// Native popup menus built from the layer's menu records.
#include "platform/core/menu_record.h"
#include "platform/host/host.h"
#include "platform/host/host_window.h"
#include "platform/host/text_codec.h"

#include <QMenu>

namespace win16::host {
namespace {

// Fills a QMenu with the items of a record, popups as submenus; the text after a tab shows in
// the accelerator column.
void Fill(QMenu& menu, HMENU hMenu, int depth) {
    MenuRecord* record = FindMenu(hMenu);
    if (record == nullptr || depth > 8)
        return;
    for (const MenuItem& item : record->items) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        QString text = DecodeBytes(item.text);
        if (item.flags & MF_POPUP) {
            QMenu* sub = menu.addMenu(text);
            Fill(*sub, item.popup, depth + 1);
            continue;
        }
        QAction* action = menu.addAction(text);
        action->setData(static_cast<int>(item.id));
        action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}

} // namespace

UINT RunPopupMenu(HMENU hMenu, int x, int y, HWND owner) {
    ApplyPendingWindowStates();
    QMenu menu(FindHostWindow(owner));
    Fill(menu, hMenu, 0);
    QAction* chosen = menu.exec(QPoint(x, y));
    return chosen != nullptr ? static_cast<UINT>(chosen->data().toInt()) : 0;
}

} // namespace win16::host
