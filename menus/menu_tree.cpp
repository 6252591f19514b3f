/*
 * Turns a flat list of rows into Qt menus in two passes: the first collects the names that serve
 * as parents, the second creates an action for each row and puts it into its container. The same
 * pass fills the maps that the lookups read. A submenu's row has to come before the rows inside
 * it. The actions and menus are created with the top widget as their parent, so the pointers kept
 * here are good only while that widget lives.
 */
#include "menus/menu_tree.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <set>

MenuTree::MenuTree(QMenuBar *bar, const std::vector<MenuRow> &rows)
{
    build(bar, rows);
}

MenuTree::MenuTree(QMenu *root, const std::vector<MenuRow> &rows)
{
    build(root, rows);
}

void MenuTree::build(QWidget *top, const std::vector<MenuRow> &rows)
{
    std::set<QString> parents;
    for (const MenuRow &row : rows)
        if (row.parent)
            parents.insert(QString::fromLatin1(row.parent));

    auto addTo = [&](const MenuRow &row, QAction *action) {
        // The container is looked up among the submenus built so far, hence the need for parents
        // to come first.
        QWidget *container =
            row.parent ? static_cast<QWidget *>(submenu(QLatin1String(row.parent))) : top;
        container->addAction(action);
        if (row.parent)
            m_parent[action] = this->action(QLatin1String(row.parent));
    };

    for (const MenuRow &row : rows) {
        if (!row.name) {
            auto *separator = new QAction(top);
            separator->setSeparator(true);
            addTo(row, separator);
            continue;
        }
        QString name = QString::fromLatin1(row.name);
        QAction *action = nullptr;
        // A row is a submenu only because another row names it; its shortcut and checkable flag
        // are then not used.
        if (parents.count(name)) {
            auto *menu = new QMenu(QString::fromUtf8(row.caption), top);
            menu->setObjectName(name);
            m_submenus[name] = menu;
            action = menu->menuAction();
        } else {
            action = new QAction(QString::fromUtf8(row.caption), top);
            if (row.shortcut) {
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
                action->setShortcutVisibleInContextMenu(true);
            }
            action->setCheckable(row.checkable);
        }
        action->setObjectName(name);
        action->setEnabled(row.enabled);
        m_actions[name] = action;
        m_items.push_back(action);
        // When two rows share a command, the lookup by command finds the later one, while the list
        // of command items keeps both.
        if (row.command != Command::None) {
            m_byCommand[row.command] = action;
            if (!action->menu())
                m_commandItems.emplace_back(action, row.command);
        }
        addTo(row, action);
    }
}

QAction *MenuTree::action(const QString &name) const
{
    auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu *MenuTree::submenu(const QString &name) const
{
    auto it = m_submenus.find(name);
    return it == m_submenus.end() ? nullptr : it->second;
}

QAction *MenuTree::action(Command command) const
{
    auto it = m_byCommand.find(command);
    return it == m_byCommand.end() ? nullptr : it->second;
}

std::vector<QAction *> MenuTree::enclosingSubmenus(const QAction *action) const
{
    std::vector<QAction *> chain;
    // Climbs from parent to parent, inserting each in front: for an item in B, itself inside
    // top-level A, the chain grows from {B} to {A, B}.
    for (auto it = m_parent.find(action); it != m_parent.end(); it = m_parent.find(it->second))
        chain.insert(chain.begin(), it->second);
    return chain;
}
