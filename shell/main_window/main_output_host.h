#pragma once

#include "output/output_commands.h"
#include "output/output_host.h"

#include <QObject>

class CommandHost;
class NoteListBox;
struct AppContext;

// Printing and the word processor on the main window: the output commands behind
// "mnuPrintQuickNote", "mnuPrintListOfNotes" and "mnuOpenInExternalEditor", and what they see of
// the main window. Lives as the main window's child.
class MainOutputHost : public QObject, public OutputHost
{
    Q_OBJECT
public:
    MainOutputHost(AppContext &context, NoteListBox &list, CommandHost &host, QWidget *mainWindow);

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
    AppContext &m_ctx;
    NoteListBox &m_list;
    CommandHost &m_host;
    QWidget *m_mainWindow;
    OutputCommands m_commands;
};
