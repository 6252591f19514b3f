#include "note/note_popup_menu.h"

#include "menus/menu_tree.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>
#include <array>

namespace {

// One row of the popup table: an item, its place and what it repeats of the main menu.
struct PopupRow
{
    enum Flag
    {
        Checkable = 0x1,
        SeparatorBefore = 0x2, // a separator line comes before the item in its menu
        Submenu = 0x4,
    };

    PopupItem item;
    const char *name; // the item's object name, "popFontBold"
    const char *caption;
    const char *shortcut; // portable text, "Ctrl+B"; nullptr: none
    PopupItem parent;     // the submenu the item is in; PopupItem::None: the popup itself
    int flags;
    Command command; // the main-window command the item runs; Command::None: the note's own
};

using P = PopupItem;
using C = Command;
constexpr int check = PopupRow::Checkable;
constexpr int sub = PopupRow::Submenu;
constexpr int sep = PopupRow::SeparatorBefore;

// clang-format off
constexpr std::array<PopupRow, popupItemCount> rows = {{
    {P::MainWindow, "popMainWindow", "&Main Window", "Ctrl+M", P::None, 0, C::None},
    {P::Font, "popFont", "Fon&t", nullptr, P::None, sub | sep, C::None},
    {P::FontDialog, "popFontDialog", "Fon&t Dialog ...", "Ctrl+T", P::Font, 0, C::None},
    {P::FontBold, "popFontBold", "&Bold", "Ctrl+B", P::Font, check | sep, C::None},
    {P::FontItalic, "popFontItalic", "&Italic", "Ctrl+I", P::Font, check, C::None},
    {P::FontUnderline, "popFontUnderline", "&Underline", "Ctrl+U", P::Font, check, C::None},
    {P::FontStrikeOut, "popFontStrikeOut", "&StrikeOut", "Ctrl+S", P::Font, check, C::None},
    {P::Paragraph, "popParagraph", "Para&graph", nullptr, P::None, sub, C::None},
    {P::ParagraphDialog, "popParagraphDialog", "Para&graph Dialog ...", "Ctrl+G", P::Paragraph, 0,
     C::None},
    {P::LeftBound, "popLeftBound", "&Left Bound", nullptr, P::Paragraph, check | sep, C::None},
    {P::Centered, "popCentered", "&Centered", nullptr, P::Paragraph, check, C::None},
    {P::RightBound, "popRightBound", "&Right Bound", nullptr, P::Paragraph, check, C::None},
    {P::BulletParagraph, "popBulletParagraph", "Bulle&t Paragraph", nullptr, P::Paragraph, check,
     C::None},
    {P::Edit, "popEdit", "&Edit", nullptr, P::None, sub | sep, C::None},
    {P::EditUndo, "popEditUndo", "&Undo", "Ctrl+Z", P::Edit, 0, C::None},
    {P::EditCut, "popEditCut", "Cu&t", "Ctrl+X", P::Edit, 0, C::None},
    {P::EditCopy, "popEditCopy", "&Copy", "Ctrl+C", P::Edit, 0, C::None},
    {P::EditPaste, "popEditPaste", "&Paste", "Ctrl+V", P::Edit, 0, C::None},
    {P::EditSelectAll, "popEditSelectAll", "Select &All", nullptr, P::Edit, sep, C::None},
    {P::InsertDateTime, "popInsertDateTime", "Insert Dat&e/Time", "Ctrl+E", P::Edit, sep, C::None},
    {P::EditFind, "popEditFind", "&Find", "Ctrl+F", P::Edit, sep, C::EditFind},
    {P::EditReplace, "popEditReplace", "&Replace", "Ctrl+R", P::Edit, 0, C::EditReplace},
    {P::KeepOnTop, "popKeepOnTop", "&Keep Note On Top", "Ctrl+K", P::None, check | sep, C::None},
    {P::NewQuickNote, "popNewQuickNote", "&New Note", "Ctrl+N", P::None, sep, C::NewQuickNote},
    {P::OpenQuickNote, "popOpenQuickNote", "&Open a File", "Ctrl+O", P::None, 0, C::OpenQuickNote},
    {P::DelQuickNote, "popDelQuickNote", "&Delete", "Ctrl+D", P::None, 0, C::DelQuickNote},
    {P::PrintQuickNote, "popPrintQuickNote", "&Print", "Ctrl+P", P::None, 0, C::PrintQuickNote},
    {P::SetAlarm, "popSetAlarm", "Set &Alarm", "Ctrl+A", P::None, 0, C::SetAlarm},
    {P::OpenInExternalEditor, "popOpenInExternalEditor", "Open In Wordpad", nullptr, P::None, 0,
     C::OpenInExternalEditor},
    {P::SaveAll, "popSaveAll", "Sa&ve All", nullptr, P::None, sep, C::SaveAll},
    {P::HideAll, "popHideAll", "&Hide All", nullptr, P::None, 0, C::HideAll},
    {P::ShowAll, "popShowAll", "&Show All", nullptr, P::None, 0, C::ShowAll},
    {P::CascadeAll, "popCascadeAll", "&Cascade All", nullptr, P::None, 0, C::CascadeAll},
    {P::DeleteAll, "popDeleteAll", "De&lete All", nullptr, P::None, 0, C::DeleteAll},
    {P::Exit, "popExit", "E&xit", nullptr, P::None, sep, C::Exit},
}};
// clang-format on

constexpr const PopupRow &row(PopupItem item)
{
    return rows[static_cast<std::size_t>(item)];
}

constexpr bool sameName(const char *a, const char *b)
{
    for (; *a || *b; ++a, ++b)
        if (*a != *b)
            return false;
    return true;
}

constexpr bool rowsInItemOrder()
{
    for (int i = 0; i < popupItemCount; ++i)
        if (static_cast<int>(rows[i].item) != i)
            return false;
    return true;
}
static_assert(rowsInItemOrder(), "one row per popup item, in the order of the enum");

// A parent is a submenu above the item; an item found by a name another item has would be lost.
constexpr bool rowsFormOneTree()
{
    for (int i = 0; i < popupItemCount; ++i) {
        PopupItem parent = rows[i].parent;
        if (parent != PopupItem::None &&
            (static_cast<int>(parent) >= i || !(row(parent).flags & PopupRow::Submenu)))
            return false;
        for (int j = 0; j < i; ++j)
            if (sameName(rows[i].name, rows[j].name))
                return false;
    }
    return true;
}
static_assert(rowsFormOneTree(), "parents are submenus above their items; names are unique");

std::vector<MenuRow> menuRows()
{
    std::vector<MenuRow> menu;
    for (const PopupRow &r : rows) {
        const char *parent = r.parent == PopupItem::None ? nullptr : row(r.parent).name;
        if (r.flags & PopupRow::SeparatorBefore)
            menu.push_back({nullptr, nullptr, nullptr, parent});
        menu.push_back({r.name, r.caption, r.shortcut, parent, bool(r.flags & PopupRow::Checkable),
                        true, r.command});
    }
    return menu;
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
    m_tree = std::make_unique<MenuTree>(m_menu, menuRows());
    for (const PopupRow &r : rows) {
        QString name = QLatin1String(r.name);
        m_actions[static_cast<std::size_t>(r.item)] = m_tree->action(name);
        if (QMenu *submenu = m_tree->submenu(name))
            connect(submenu, &QMenu::aboutToShow, this,
                    [this, submenu] { emit submenuClicked(submenu->menuAction()); });
    }
}

NotePopupMenu::~NotePopupMenu() = default;

QAction *NotePopupMenu::action(PopupItem item) const
{
    Q_ASSERT(item != PopupItem::None);
    return m_actions[static_cast<std::size_t>(item)];
}

const std::vector<std::pair<QAction *, Command>> &NotePopupMenu::commandItems() const
{
    return m_tree->commandItems();
}

bool NotePopupMenu::isShortcut(QKeyCombination key)
{
    static const std::vector<QKeySequence> shortcuts = [] {
        std::vector<QKeySequence> keys;
        for (const PopupRow &r : rows)
            if (r.shortcut)
                keys.emplace_back(QString::fromLatin1(r.shortcut));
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
