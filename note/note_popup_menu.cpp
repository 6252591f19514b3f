/*
 * Builds a note's popup menu from one table of rows and runs its shortcuts without the menu being
 * open. The same table feeds the menu tree and the static shortcut test, so the two agree on which
 * keys count. Opening a submenu and pressing the shortcut of an item inside it both emit
 * submenuClicked, so a listener can refresh the submenu's items in either case. Items with a
 * Command are handed out through commandItems for others to connect.
 */
#include "note/note_popup_menu.h"

#include "note/menu_tree.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>

namespace {

// A row gives the item's name, its text, its shortcut and the submenu it belongs to, with null
// where there is none. Shortcuts have to be unique, because the lookup stops at the first item
// that matches. The names are also used as lookup keys outside this table, so renaming one means
// changing those uses too.
const std::vector<MenuRow> &popupRows()
{
    static const std::vector<MenuRow> rows = {
        {"popMainWindow", "&Main Window", "Ctrl+M"},
        {nullptr, nullptr},
        {"popFont", "Fon&t"},
        {"popFontDialog", "Fon&t Dialog ...", "Ctrl+T", "popFont"},
        {nullptr, nullptr, nullptr, "popFont"},
        {"popFontBold", "&Bold", "Ctrl+B", "popFont", true},
        {"popFontItalic", "&Italic", "Ctrl+I", "popFont", true},
        {"popFontUnderline", "&Underline", "Ctrl+U", "popFont", true},
        {"popFontStrikeOut", "&StrikeOut", "Ctrl+S", "popFont", true},
        {"popParagraph", "Para&graph"},
        {"popParagraphDialog", "Para&graph Dialog ...", "Ctrl+G", "popParagraph"},
        {nullptr, nullptr, nullptr, "popParagraph"},
        {"popLeftBound", "&Left Bound", nullptr, "popParagraph", true},
        {"popCentered", "&Centered", nullptr, "popParagraph", true},
        {"popRightBound", "&Right Bound", nullptr, "popParagraph", true},
        {"popBulletParagraph", "Bulle&t Paragraph", nullptr, "popParagraph", true},
        {nullptr, nullptr},
        {"popEdit", "&Edit"},
        {"popEditUndo", "&Undo", "Ctrl+Z", "popEdit"},
        {"popEditCut", "Cu&t", "Ctrl+X", "popEdit"},
        {"popEditCopy", "&Copy", "Ctrl+C", "popEdit"},
        {"popEditPaste", "&Paste", "Ctrl+V", "popEdit"},
        {nullptr, nullptr, nullptr, "popEdit"},
        {"popEditSelectAll", "Select &All", nullptr, "popEdit"},
        {nullptr, nullptr, nullptr, "popEdit"},
        {"popInsertDateTime", "Insert Dat&e/Time", "Ctrl+E", "popEdit"},
        {nullptr, nullptr, nullptr, "popEdit"},
        {"popEditFind", "&Find", "Ctrl+F", "popEdit", false, true, Command::EditFind},
        {"popEditReplace", "&Replace", "Ctrl+R", "popEdit", false, true, Command::EditReplace},
        {nullptr, nullptr},
        {"popKeepOnTop", "&Keep Note On Top", "Ctrl+K", nullptr, true},
        {nullptr, nullptr},
        {"popNewQuickNote", "&New Note", "Ctrl+N", nullptr, false, true, Command::NewQuickNote},
        {"popOpenQuickNote", "&Open a File", "Ctrl+O", nullptr, false, true,
         Command::OpenQuickNote},
        {"popDelQuickNote", "&Delete", "Ctrl+D", nullptr, false, true, Command::DelQuickNote},
        {"popPrintQuickNote", "&Print", "Ctrl+P", nullptr, false, true, Command::PrintQuickNote},
        {"popSetAlarm", "Set &Alarm", "Ctrl+A", nullptr, false, true, Command::SetAlarm},
        {"popOpenInExternalEditor", "Open In Wordpad", nullptr, nullptr, false, true,
         Command::OpenInExternalEditor},
        {nullptr, nullptr},
        {"popSaveAll", "Sa&ve All", nullptr, nullptr, false, true, Command::SaveAll},
        {"popHideAll", "&Hide All", nullptr, nullptr, false, true, Command::HideAll},
        {"popShowAll", "&Show All", nullptr, nullptr, false, true, Command::ShowAll},
        {"popCascadeAll", "&Cascade All", nullptr, nullptr, false, true, Command::CascadeAll},
        {"popDeleteAll", "De&lete All", nullptr, nullptr, false, true, Command::DeleteAll},
        {nullptr, nullptr},
        {"popExit", "E&xit", nullptr, nullptr, false, true, Command::Exit},
    };
    return rows;
}

// Shortcuts match exactly: Ctrl+Shift+B is not Ctrl+B.
QKeySequence pressedKey(QKeyCombination key)
{
    // The keypad flag only tells where a key sits, so it is dropped. Shift, Alt and Meta stay in
    // and prevent a match.
    return QKeySequence(QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()));
}

} // namespace

NotePopupMenu::NotePopupMenu(QWidget *window) : QObject(window), m_menu(new QMenu(window))
{
    m_menu->setObjectName(QStringLiteral("popMain"));
    m_tree = std::make_unique<MenuTree>(m_menu, popupRows());
    // Each name here must be a submenu in the table, since the result is used without a check.
    for (const char *name : {"popFont", "popParagraph", "popEdit"}) {
        QMenu *sub = m_tree->submenu(QLatin1String(name));
        connect(sub, &QMenu::aboutToShow, this,
                [this, sub] { emit submenuClicked(sub->menuAction()); });
    }
}

NotePopupMenu::~NotePopupMenu() = default;

QAction *NotePopupMenu::action(const QString &name) const
{
    return m_tree->action(name);
}

QMenu *NotePopupMenu::submenu(const QString &name) const
{
    return m_tree->submenu(name);
}

const std::vector<std::pair<QAction *, Command>> &NotePopupMenu::commandItems() const
{
    return m_tree->commandItems();
}

// Static, and built once from the rows rather than from a menu, so a key can be tested before any
// popup exists. It ignores whether the item is enabled; handleShortcut looks at that.
bool NotePopupMenu::isShortcut(QKeyCombination key)
{
    static const std::vector<QKeySequence> shortcuts = [] {
        std::vector<QKeySequence> keys;
        for (const MenuRow &row : popupRows())
            if (row.shortcut)
                keys.emplace_back(QString::fromLatin1(row.shortcut));
        return keys;
    }();
    return std::find(shortcuts.begin(), shortcuts.end(), pressedKey(key)) != shortcuts.end();
}

QAction *NotePopupMenu::itemForShortcut(QKeyCombination key) const
{
    const QKeySequence pressed = pressedKey(key);
    for (QAction *a : m_tree->items())
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed)
            return a;
    return nullptr;
}

// Runs the item as if it had been chosen from the open menu. False means no item has this key;
// true means the key is used up, even if nothing ran. For Ctrl+B the chain holds the popFont
// submenu: submenuClicked goes out for it, then popFontBold is triggered. Ctrl+K sits at the top
// level, so its item is triggered straight away.
bool NotePopupMenu::handleShortcut(QKeyCombination key)
{
    QAction *item = itemForShortcut(key);
    if (!item)
        return false;
    std::vector<QAction *> chain = m_tree->enclosingSubmenus(item);
    // A disabled item still takes its key, which keeps the key from reaching the editor and acting
    // there.
    if (!item->isEnabled())
        return true;
    // Every enclosing submenu is checked before the first signal goes out, so a disabled one stops
    // the shortcut with no listener having been called.
    for (QAction *submenu : chain)
        if (!submenu->isEnabled())
            return true;
    // The signals must come before the trigger: listeners then bring the submenu's check marks up
    // to date before the item's own handler runs.
    for (QAction *submenu : chain)
        emit submenuClicked(submenu);
    item->trigger();
    return true;
}
