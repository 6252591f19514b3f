/*
 * Ties the find dialogs to the main window; m_notes must stay declared before m_dialogs, which is
 * constructed from it.
 */
#include "shell/commands/find_commands.h"

#include "platform/services/find_dialog_service.h"

#include <QWidget>

FindCommands::FindCommands(NoteTable &table, const CommandHost &windows, FindDialogService &dialogs,
                           QWidget *mainWindow)
    : QObject(mainWindow), m_notes(table, windows), m_dialogs(m_notes, dialogs, mainWindow)
{
    setObjectName(QStringLiteral("findCommands"));
}
