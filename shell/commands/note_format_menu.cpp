/*
 * Wires one note's popup menu to the formatting commands. The constructor connects each format
 * item to a small handler that builds a NoteFormatter over the note's editor when the click comes.
 * When a submenu is clicked, submenuClicked goes the other way: it reads the formatting and sets
 * the marks on that submenu's items. The marks have to be fresh by then, because the toggle
 * handlers work out their argument from them.
 */
#include "shell/commands/note_format_menu.h"

#include "note/note_editor.h"
#include "note/note_formatter.h"
#include "note/note_popup_menu.h"
#include "note/note_window.h"
#include "note/paragraph_dialog_command.h"
#include "platform/services/services.h"
#include "shell/commands/command_host.h"
#include "shell/settings/settings.h"
#include "store/note_table.h"

#include <QAction>

namespace {

struct StyleItem
{
    PopupItem item;
    NoteFormatter::Style style;
};
// Shared by the connections and by the marks, so a style added here gets both. alignItems serves
// the connections alone; its marks are set one by one.
constexpr StyleItem styleItems[] = {{PopupItem::FontBold, NoteFormatter::Style::Bold},
                                    {PopupItem::FontItalic, NoteFormatter::Style::Italic},
                                    {PopupItem::FontUnderline, NoteFormatter::Style::Underline},
                                    {PopupItem::FontStrikeOut, NoteFormatter::Style::StrikeOut}};

struct AlignItem
{
    PopupItem item;
    RichEdit::Alignment alignment;
};
constexpr AlignItem alignItems[] = {{PopupItem::LeftBound, RichEdit::Alignment::Left},
                                    {PopupItem::Centered, RichEdit::Alignment::Center},
                                    {PopupItem::RightBound, RichEdit::Alignment::Right}};

} // namespace

NoteFormatMenu::NoteFormatMenu(NoteWindow &note, const NoteTable &table, Services &services,
                               const Settings &settings, CommandHost &host)
    : QObject(&note), m_note(note), m_table(table), m_services(services), m_settings(settings),
      m_host(host)
{
    // Builds a formatter per click, so nothing is kept between clicks. It captures this, and the
    // connections that use it have this as their context, so they end with the object.
    auto formatter = [this] { return NoteFormatter(*m_note.txtNote()); };
    connect(m_note.popupMenu(), &NotePopupMenu::submenuClicked, this,
            &NoteFormatMenu::submenuClicked);

    // A checkable item has its mark turned over before it reports the click; the command wants
    // the mark the person saw.
    for (const StyleItem &item : styleItems) {
        NoteFormatter::Style style = item.style;
        // With Bold marked, the click turns the mark off and reports checked as false, so
        // toggleStyle gets true.
        connect(m_note.popAction(item.item), &QAction::triggered, this,
                [formatter, style](bool checked) { formatter().toggleStyle(style, !checked); });
    }
    for (const AlignItem &item : alignItems) {
        RichEdit::Alignment alignment = item.alignment;
        // An alignment is set, not toggled, so the turned mark is of no interest here.
        connect(m_note.popAction(item.item), &QAction::triggered, this,
                [formatter, alignment] { formatter().align(alignment); });
    }
    connect(m_note.popAction(PopupItem::BulletParagraph), &QAction::triggered, this,
            [formatter](bool checked) { formatter().bulletParagraph(!checked); });

    connect(m_note.popAction(PopupItem::FontDialog), &QAction::triggered, this, [this, formatter] {
        formatter().fontDialog(*m_services.fontDialogs, {[this] { m_host.hideTopmostNotes(); },
                                                         [this] { m_host.showTopmostNotes(); }});
    });
    connect(m_note.popAction(PopupItem::ParagraphDialog), &QAction::triggered, this, [this] {
        // The dialog works on the note last activated, normally the one whose menu opened it.
        NoteWindow *current = m_host.noteWindow(m_table.currentNote);
        // When the table's current note has no window, the dialog falls back to the note that owns
        // this menu.
        if (!current)
            current = &m_note;
        ParagraphDialogCommand(*current->txtNote(), *m_services.paragraphDialogs)
            .run(m_settings.hints, current);
    });
}

// Any submenu other than Font and Paragraph leaves the marks alone. setChecked does not emit
// triggered, so setting a mark here never runs a formatting command.
void NoteFormatMenu::submenuClicked(QAction *submenu)
{
    NoteFormatter formatter(*m_note.txtNote());
    if (submenu == m_note.popAction(PopupItem::Font)) {
        NoteFormatter::StyleSet styles = formatter.fontChecks();
        for (const StyleItem &item : styleItems)
            m_note.popAction(item.item)->setChecked(styles.has(item.style));
    } else if (submenu == m_note.popAction(PopupItem::Paragraph)) {
        NoteFormatter::ParagraphChecks checks = formatter.paragraphChecks();
        m_note.popAction(PopupItem::LeftBound)->setChecked(checks.leftBound);
        m_note.popAction(PopupItem::Centered)->setChecked(checks.centered);
        m_note.popAction(PopupItem::RightBound)->setChecked(checks.rightBound);
        m_note.popAction(PopupItem::BulletParagraph)->setChecked(checks.bullet);
    }
}
