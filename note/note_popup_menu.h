#pragma once

#include "menus/command.h"
#include "note/popup_item.h"

#include <QKeyCombination>
#include <QObject>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class MenuTree;
class QAction;
class QMenu;
class QWidget;

// The note window's popup menu popMain. The items that stand for a main-window command carry it
// (popSaveAll runs Command::SaveAll); the note window connects the ones it runs itself, other
// classes connect the rest, each found by its PopupItem.
//
// A check item's mark has already flipped when its triggered(checked) arrives, as Qt does it:
// the mark the person saw before choosing the item is !checked.
//
// Shortcuts are the menu's own, not Qt's: a shortcut runs the click action of every enclosing
// submenu (outermost first, through submenuClicked) and then its item; when the item or an
// enclosing submenu is disabled it does nothing, and the key is taken all the same.
class NotePopupMenu : public QObject
{
    Q_OBJECT
public:
    explicit NotePopupMenu(QWidget *window);
    ~NotePopupMenu() override;

    QMenu *menu() const { return m_menu; }
    // An item, or a submenu's own entry (PopupItem::Font).
    QAction *action(PopupItem item) const;
    // The items that run a main-window command, each with its command.
    const std::vector<std::pair<QAction *, Command>> &commandItems() const;

    // True when the key is the shortcut of an item, known without a menu being built: a window
    // asks this of every key typed into it.
    static bool isShortcut(QKeyCombination key);
    // The item whose shortcut the key is, or nullptr.
    QAction *itemForShortcut(QKeyCombination key) const;
    // True when the key is one of the menu's shortcuts (it is then taken, run or not).
    bool handleShortcut(QKeyCombination key);

signals:
    // A submenu opens, or a shortcut of an item inside it is about to run the item.
    void submenuClicked(QAction *submenu);

private:
    QMenu *m_menu;
    std::unique_ptr<MenuTree> m_tree;
    std::array<QAction *, popupItemCount> m_actions{};
};
