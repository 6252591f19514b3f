/*
 * Connects the items of a note's popup menu to what they do and sets which of them are enabled
 * when the menu opens. Main-window commands go through the host, Keep Note On Top goes to the
 * window, and edit items are dispatched by their name. Undo follows the keyboard focus, whereas
 * the other edit items work on this note's editor.
 */
#include "note/note_popup_commands.h"

#include "note/note_editor.h"
#include "note/note_host.h"
#include "note/note_popup_menu.h"
#include "note/note_window.h"
#include "platform/date_time.h"
#include "platform/services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>

namespace {

// Each name needs both a menu item and a branch in runEditCommand; a name without a branch would
// do nothing when chosen. Find and Replace are absent because they carry a Command and are
// connected with the command items.
const char *const editItems[] = {"popEditUndo",  "popEditCut",       "popEditCopy",
                                 "popEditPaste", "popEditSelectAll", "popInsertDateTime"};

} // namespace

NotePopupCommands::NotePopupCommands(NoteWindow &window, NotePopupMenu &popup, NoteEditor &editor,
                                     NoteContext context)
    : QObject(&window), m_window(window), m_popup(popup), m_txtNote(editor), m_ctx(context)
{
    connect(m_popup.menu(), &QMenu::aboutToShow, this, &NotePopupCommands::preparePopup);
    // The command is copied into the handler, since the loop variable is gone by the time an item
    // is triggered.
    for (const auto &[item, command] : m_popup.commandItems())
        connect(item, &QAction::triggered, this, [this, cmd = command] { runMainCommand(cmd); });
    connect(m_popup.action(QStringLiteral("popMainWindow")), &QAction::triggered, this,
            [this] { runMainCommand(Command::None); });
    connect(m_popup.action(QStringLiteral("popKeepOnTop")), &QAction::triggered, this,
            [this](bool checked) {
                // The host is optional here: without one the note's topmost state still changes.
                if (m_ctx.host)
                    m_ctx.host->clearKeyUpRefresh();
                m_window.setKeepOnTop(checked);
            });
    for (const char *item : editItems) {
        QString name = QLatin1String(item);
        connect(m_popup.action(name), &QAction::triggered, this,
                [this, name] { runEditCommand(name); });
    }
}

void NotePopupCommands::preparePopup()
{
    m_popup.action(QStringLiteral("popPrintQuickNote"))
        ->setEnabled(!m_txtNote.document()->isEmpty());
    bool canUndo = false;
    // Undo is enabled for whatever text widget has the focus, matching the widget runEditCommand
    // will pick. With the focus anywhere else it stays disabled.
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QTextEdit *>(focus))
        canUndo = !edit->isReadOnly() && edit->document()->isUndoAvailable();
    else if (auto *line = qobject_cast<QLineEdit *>(focus))
        canUndo = line->isUndoAvailable();
    m_popup.action(QStringLiteral("popEditUndo"))->setEnabled(canUndo);
    bool selected = m_txtNote.selLength() > 0;
    m_popup.action(QStringLiteral("popEditCut"))->setEnabled(selected);
    m_popup.action(QStringLiteral("popEditCopy"))->setEnabled(selected);
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    // Only text enables Paste, so a clipboard holding just a picture leaves it disabled, as does a
    // clipboard without data.
    m_popup.action(QStringLiteral("popEditPaste"))->setEnabled(clip && clip->hasText());
}

void NotePopupCommands::runMainCommand(Command command)
{
    if (!m_ctx.host)
        return;
    // This comes before the command so that it already holds if the command brings the main window
    // forward and the shortcut's key is released there.
    m_ctx.host->clearKeyUpRefresh();
    if (command == Command::None)
        m_ctx.host->bringUpMainWindow();
    else
        m_ctx.host->runCommand(command);
}

void NotePopupCommands::runEditCommand(const QString &item)
{
    if (item == QLatin1String("popEditUndo")) {
        QWidget *focus = QApplication::focusWidget();
        if (auto *edit = qobject_cast<QTextEdit *>(focus))
            edit->undo();
        else if (auto *line = qobject_cast<QLineEdit *>(focus))
            line->undo();
    } else if (item == QLatin1String("popEditCut")) {
        m_txtNote.cut();
    } else if (item == QLatin1String("popEditCopy")) {
        m_txtNote.copy();
    } else if (item == QLatin1String("popEditPaste")) {
        m_txtNote.paste();
    } else if (item == QLatin1String("popEditSelectAll")) {
        m_txtNote.selectAll();
    } else if (item == QLatin1String("popInsertDateTime")) {
        DateTime now = m_ctx.services.clock->now();
        // textCursor() returns a copy. Inserting through it replaces any selection, and setting it
        // back leaves the caret after the inserted time.
        QTextCursor cursor = m_txtNote.textCursor();
        cursor.insertText(now.shortDate() + QStringLiteral(" - ") + now.longTime());
        m_txtNote.setTextCursor(cursor);
    }
}
