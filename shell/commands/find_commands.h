#pragma once

#include "output/find_replace_commands.h"
#include "shell/windows/searchable_note_windows.h"

#include <QObject>

class CommandHost;
class FindDialogService;
class NoteTable;
class QWidget;

// The find and replace dialogs behind the main window's Find and Replace commands.
class FindCommands : public QObject
{
    Q_OBJECT
public:
    // The dialogs are the main window's.
    FindCommands(NoteTable &table, const CommandHost &windows, FindDialogService &dialogs,
                 QWidget *mainWindow);

    FindReplaceCommands &dialogs() { return m_dialogs; }

private:
    SearchableNoteWindows m_notes;
    FindReplaceCommands m_dialogs;
};
