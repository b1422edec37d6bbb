// What screen readers find of popup menus: a popup menu, while it is open, is a child of the
// application beside its windows; its items are named by their text without the key column
// after the tab, which is their key binding instead.
#include "platform/host/host_accessible.h"

#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace win16::host {
namespace {

// The popup menus on show, in the order the toolkit keeps its top-level widgets.
QList<QMenu*> OpenMenus() {
    QList<QMenu*> menus;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && menu->isVisible())
            menus.append(menu);
    return menus;
}

// An item's text without its mnemonic marks: "&&" reads as "&", a lone "&" not at all.
QString WithoutMnemonics(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        plain += text[i];
    }
    return plain;
}

// The application: its windows as Qt finds them, then its open popup menus.
class Application : public QAccessibleApplication {
  public:
    int childCount() const override {
        return QAccessibleApplication::childCount() + static_cast<int>(OpenMenus().size());
    }
    QAccessibleInterface* child(int index) const override {
        int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        QList<QMenu*> menus = OpenMenus();
        return index - windows < menus.size()
                   ? QAccessible::queryAccessibleInterface(menus[index - windows])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child != nullptr)
            if (auto* menu = qobject_cast<QMenu*>(child->object())) {
                int at = static_cast<int>(OpenMenus().indexOf(menu));
                return at < 0 ? -1 : QAccessibleApplication::childCount() + at;
            }
        return QAccessibleApplication::indexOfChild(child);
    }
};

// A popup menu, whose children are its items.
class PopupMenu : public QAccessibleWidget {
  public:
    explicit PopupMenu(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        QList<QAction*> actions = Menu()->actions();
        return index >= 0 && index < actions.size()
                   ? QAccessible::queryAccessibleInterface(actions[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? static_cast<int>(Menu()->actions().indexOf(child->object())) : -1;
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? WithoutMnemonics(Menu()->title())
                                         : QAccessibleWidget::text(kind);
    }

  private:
    QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

// An item of a popup menu; pressing it chooses it as Enter on it does.
class MenuItem : public QAccessibleObject, public QAccessibleActionInterface {
  public:
    MenuItem(QAction* action, QMenu* menu) : QAccessibleObject(action), menu_(menu) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }
    bool isValid() const override { return QAccessibleObject::isValid() && menu_ != nullptr; }
    QWindow* window() const override { return menu_ != nullptr ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_.data());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QAccessible::Role role() const override {
        return Action()->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    // The text before the tab is the name, the text after it the key.
    QString text(QAccessible::Text kind) const override {
        QString all = Action()->text();
        qsizetype tab = all.indexOf(u'\t');
        if (kind == QAccessible::Name)
            return WithoutMnemonics(tab < 0 ? all : all.left(tab));
        if (kind == QAccessible::Accelerator)
            return tab < 0 ? QString() : all.mid(tab + 1);
        return QString();
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        QAction* action = Action();
        state.disabled = !action->isEnabled();
        state.focusable = action->isEnabled() && !action->isSeparator();
        state.focused = state.hotTracked = menu_->activeAction() == action;
        state.checkable = action->isCheckable();
        state.checked = action->isChecked();
        state.hasPopup = action->menu() != nullptr;
        return state;
    }
    QRect rect() const override {
        QRect place = menu_->actionGeometry(Action());
        return QRect(menu_->mapToGlobal(place.topLeft()), place.size());
    }

    QStringList actionNames() const override {
        return Action()->isSeparator() ? QStringList() : QStringList(pressAction());
    }
    void doAction(const QString& name) override {
        if (name != pressAction() || !Action()->isEnabled())
            return;
        menu_->setActiveAction(Action());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu_.data(), &enter);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        QString key = text(QAccessible::Accelerator);
        return name == pressAction() && !key.isEmpty() ? QStringList(key) : QStringList();
    }

  private:
    QAction* Action() const { return static_cast<QAction*>(object()); }
    QPointer<QMenu> menu_;
};

// The popup menu an action is an item of, or null.
QMenu* MenuOf(QAction* action) {
    for (QObject* owner : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner);
            menu != nullptr && menu->actions().contains(action))
            return menu;
    return nullptr;
}

} // namespace

QAccessibleInterface* MakeMenuInterface(const QString&, QObject* object) {
    if (object == qApp)
        return new Application;
    if (auto* menu = qobject_cast<QMenu*>(object))
        return new PopupMenu(menu);
    if (auto* action = qobject_cast<QAction*>(object))
        if (QMenu* menu = MenuOf(action))
            return new MenuItem(action, menu);
    return nullptr;
}

} // namespace win16::host
