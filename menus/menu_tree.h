#pragma once

#include "menus/command.h"

#include <QString>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

// One row of a menu definition. A row without a name is a separator; a row that other rows name
// as their parent is a submenu.
struct MenuRow
{
    const char *name;
    const char *caption;
    const char *shortcut = nullptr; // portable text, "Ctrl+N"
    const char *parent = nullptr;   // the submenu the row is in; none: the top level
    bool checkable = false;
    bool enabled = true;
    Command command = Command::None; // the main-window command the item runs, if any
};

// Builds a menu tree from its rows and finds its items again by name or by the command they run.
// Each action carries its name as object name.
class MenuTree
{
public:
    // The top level is a menu bar (the main menu) or a menu (a popup menu).
    MenuTree(QMenuBar *bar, const std::vector<MenuRow> &rows);
    MenuTree(QMenu *root, const std::vector<MenuRow> &rows);

    // An item, or a submenu's own entry, by name; nullptr for an unknown name.
    QAction *action(const QString &name) const;
    QMenu *submenu(const QString &name) const;
    // The item, or submenu entry, of a command; nullptr when there is none.
    QAction *action(Command command) const;
    // The items (not submenus) that run a command, each with its command, in definition order.
    const std::vector<std::pair<QAction *, Command>> &commandItems() const
    {
        return m_commandItems;
    }
    // The entries of the submenus that enclose an action, outermost first.
    std::vector<QAction *> enclosingSubmenus(const QAction *action) const;
    const std::vector<QAction *> &items() const { return m_items; }

private:
    void build(QWidget *top, const std::vector<MenuRow> &rows);

    std::map<QString, QAction *> m_actions;
    std::map<QString, QMenu *> m_submenus;
    std::map<const QAction *, QAction *> m_parent;
    std::vector<QAction *> m_items; // every named entry, in definition order
    std::vector<std::pair<QAction *, Command>> m_commandItems;
    std::map<Command, QAction *> m_byCommand;
};
