#include "note/note_popup_commands.h"

#include "note/note_editor.h"
#include "note/note_host.h"
#include "note/note_popup_menu.h"
#include "note/note_window.h"
#include "platform/services/services.h"
#include "platform/text/date_time.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>

namespace {

constexpr PopupItem editItems[] = {PopupItem::EditUndo,      PopupItem::EditCut,
                                   PopupItem::EditCopy,      PopupItem::EditPaste,
                                   PopupItem::EditSelectAll, PopupItem::InsertDateTime};

} // namespace

NotePopupCommands::NotePopupCommands(NoteWindow &window, NotePopupMenu &popup, NoteEditor &editor,
                                     NoteContext context)
    : QObject(&window), m_window(window), m_popup(popup), m_txtNote(editor), m_ctx(context)
{
    connect(m_popup.menu(), &QMenu::aboutToShow, this, &NotePopupCommands::preparePopup);
    for (const auto &[item, command] : m_popup.commandItems())
        connect(item, &QAction::triggered, this, [this, cmd = command] { runMainCommand(cmd); });
    connect(m_popup.action(PopupItem::MainWindow), &QAction::triggered, this,
            [this] { runMainCommand(Command::None); });
    connect(m_popup.action(PopupItem::KeepOnTop), &QAction::triggered, this, [this](bool checked) {
        if (m_ctx.host)
            m_ctx.host->clearKeyUpRefresh();
        m_window.setKeepOnTop(checked);
    });
    for (PopupItem item : editItems)
        connect(m_popup.action(item), &QAction::triggered, this,
                [this, item] { runEditCommand(item); });
}

void NotePopupCommands::preparePopup()
{
    m_popup.action(PopupItem::PrintQuickNote)->setEnabled(!m_txtNote.document()->isEmpty());
    bool canUndo = false;
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QTextEdit *>(focus))
        canUndo = !edit->isReadOnly() && edit->document()->isUndoAvailable();
    else if (auto *line = qobject_cast<QLineEdit *>(focus))
        canUndo = line->isUndoAvailable();
    m_popup.action(PopupItem::EditUndo)->setEnabled(canUndo);
    bool selected = m_txtNote.selLength() > 0;
    m_popup.action(PopupItem::EditCut)->setEnabled(selected);
    m_popup.action(PopupItem::EditCopy)->setEnabled(selected);
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    m_popup.action(PopupItem::EditPaste)->setEnabled(clip && clip->hasText());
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

void NotePopupCommands::runEditCommand(PopupItem item)
{
    switch (item) {
    case PopupItem::EditUndo: {
        QWidget *focus = QApplication::focusWidget();
        if (auto *edit = qobject_cast<QTextEdit *>(focus))
            edit->undo();
        else if (auto *line = qobject_cast<QLineEdit *>(focus))
            line->undo();
        break;
    }
    case PopupItem::EditCut:
        m_txtNote.cut();
        break;
    case PopupItem::EditCopy:
        m_txtNote.copy();
        break;
    case PopupItem::EditPaste:
        m_txtNote.paste();
        break;
    case PopupItem::EditSelectAll:
        m_txtNote.selectAll();
        break;
    case PopupItem::InsertDateTime: {
        DateTime now = m_ctx.services.clock->now();
        QTextCursor cursor = m_txtNote.textCursor();
        cursor.insertText(now.shortDate() + QStringLiteral(" - ") + now.longTime());
        m_txtNote.setTextCursor(cursor);
        break;
    }
    default:
        Q_UNREACHABLE();
    }
}
