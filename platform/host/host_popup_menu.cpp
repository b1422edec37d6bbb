// Native popup menus built from the layer's description of a menu's items.
#include "platform/host/host.h"
#include "platform/host/host_window.h"
#include "platform/host/text_codec.h"

#include <QMenu>

namespace win16::host {
namespace {

// Fills a QMenu with the items, submenus as submenus; the text after a tab shows in the
// accelerator column.
void Fill(QMenu& menu, const std::vector<MenuItemLook>& items) {
    for (const MenuItemLook& item : items) {
        switch (item.kind) {
        case MenuItemLook::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuItemLook::Kind::Submenu:
            Fill(*menu.addMenu(FromUtf8(item.text)), item.items);
            break;
        case MenuItemLook::Kind::Command: {
            QAction* action = menu.addAction(FromUtf8(item.text));
            action->setData(static_cast<int>(item.id));
            action->setEnabled(item.enabled);
            if (item.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            break;
        }
        }
    }
}

} // namespace

UINT RunPopupMenu(const std::vector<MenuItemLook>& items, int x, int y, HWND owner) {
    ApplyPendingWindowStates();
    HostWindow* window = FindHostWindow(owner);
    QMenu menu(window);
    Fill(menu, items);
    // Mapped by the toolkit's own idea of where the owner is, which is what places the popup
    // beside its owner also where the desktop never says where windows are.
    QAction* chosen =
        menu.exec(window != nullptr ? window->mapToGlobal(QPoint(x, y)) : QPoint(x, y));
    return chosen != nullptr ? static_cast<UINT>(chosen->data().toInt()) : 0;
}

} // namespace win16::host
