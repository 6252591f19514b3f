/*
 * Builds the searchable notes before the dialogs that are constructed with them; the main window
 * is the QObject parent.
 */
#include "shell/find_commands.h"

#include "platform/find_dialogs.h"

#include <QWidget>

FindCommands::FindCommands(NoteTable &table, const CommandHost &windows, FindDialogs &dialogs,
                           QWidget *mainWindow)
    : QObject(mainWindow), m_notes(table, windows), m_dialogs(m_notes, dialogs, mainWindow)
{
    setObjectName(QStringLiteral("findCommands"));
}
