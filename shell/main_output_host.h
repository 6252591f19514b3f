#pragma once

#include "output/output_commands.h"
#include "output/output_host.h"

#include <QObject>

class MainWindow;

// Printing and the word processor on the main window: the commands "mnuPrintQuickNote",
// "mnuPrintListOfNotes" and "mnuOpenInExternalEditor" (and the speed button and popup items
// that run them). Lives as the main window's child.
class MainOutputHost : public QObject, public OutputHost
{
    Q_OBJECT
public:
    explicit MainOutputHost(MainWindow &main);

    OutputCommands &commands() { return m_commands; }

    void hideTopmostNotes() override;
    void showTopmostNotes() override;
    int focusNoteList() override;
    int listLineCount() const override;
    QString listLine(int line) const override;
    int currentNote() const override;
    void setCurrentNote(int note) override;
    NoteEditor *editor(int note) const override;
    QString statusText(int note, int panel) const override;
    bool printExternally() const override;
    QWidget *dialogParent() override;

private:
    MainWindow &m_main;
    OutputCommands m_commands;
};
