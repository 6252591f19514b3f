#pragma once

#include "output/find_replace_commands.h"
#include "shell/searchable_note_windows.h"

#include <QObject>

class MainWindow;

// Find and Replace as commands of the main window, on its menu items and every note's popup.
class FindCommands : public QObject
{
    Q_OBJECT
public:
    explicit FindCommands(MainWindow &main);

private:
    SearchableNoteWindows m_notes;
    FindReplaceCommands m_dialogs;
};
