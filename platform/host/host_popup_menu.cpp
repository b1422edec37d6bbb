// Native popup menus built from the layer's description of a menu's items.
#include "platform/host/host.h"
#include "platform/host/host_window.h"
#include "platform/host/text_codec.h"

#include <QMenu>
#include <QTimer>

#include <optional>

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

// The enabled command item of the menu or its submenus that gives the command, or null.
QAction* FindCommand(const QMenu& menu, UINT command) {
    for (QAction* action : menu.actions()) {
        if (!action->isEnabled())
            continue;
        if (const QMenu* submenu = action->menu()) {
            if (QAction* found = FindCommand(*submenu, command))
                return found;
        } else if (!action->isSeparator() && action->data().toUInt() == command) {
            return action;
        }
    }
    return nullptr;
}

// The choice a test made for the next popup menu (ChooseInNextPopupMenu).
std::optional<UINT> next_choice;

} // namespace

void ChooseInNextPopupMenu(UINT command) {
    next_choice = command;
}

UINT RunPopupMenu(const std::vector<MenuItemLook>& items, int x, int y, HWND owner) {
    ApplyPendingWindowStates();
    HostWindow* window = FindHostWindow(owner);
    QMenu menu(window);
    Fill(menu, items);
    QAction* chosen = nullptr;
    if (next_choice) {
        // Once the menu is shown and its loop runs, the test's choice is made and the menu closed.
        const UINT command = *next_choice;
        next_choice.reset();
        QTimer::singleShot(0, &menu, [&menu, &chosen, command] {
            chosen = command != 0 ? FindCommand(menu, command) : nullptr;
            menu.close();
        });
    }
    // Mapped by the toolkit's own idea of where the owner is, which is what places the popup
    // beside its owner also where the desktop never says where windows are.
    if (QAction* picked =
            menu.exec(window != nullptr ? window->mapToGlobal(QPoint(x, y)) : QPoint(x, y)))
        chosen = picked;
    return chosen != nullptr ? static_cast<UINT>(chosen->data().toInt()) : 0;
}

} // namespace win16::host
