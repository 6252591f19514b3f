#include "shell/find_commands.h"

#include <QWidget>

FindCommands::FindCommands(NoteTable &table, const CommandHost &windows, QWidget *mainWindow)
    : QObject(mainWindow), m_notes(table, windows), m_dialogs(m_notes, mainWindow)
{
    setObjectName(QStringLiteral("findCommands"));
}
