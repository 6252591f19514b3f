/*
 * Gives the output commands their view of the main window. Calls about topmost notes go to the
 * command host and those about lines to the list box, while the current note and the print setting
 * come straight from the application context. None of these answers is cached, so each shows the
 * state at the time of the call.
 */
#include "shell/main_window/main_output_host.h"

#include "note/note_window.h"
#include "shell/commands/command_host.h"
#include "shell/list/note_list_box.h"
#include "shell/startup/app_context.h"

#include "shell/list/note_list_box.h"
#include "shell/list/note_list_model.h"

MainOutputHost::MainOutputHost(AppContext &context, NoteListBox &list, CommandHost &host,
                               QWidget *mainWindow)
    : QObject(mainWindow), m_ctx(context), m_list(list), m_host(host), m_mainWindow(mainWindow),
      m_commands(*this, context.services, *context.files, context.wordProcessor)
{
}

void MainOutputHost::hideTopmostNotes()
{
    m_host.hideTopmostNotes();
}

void MainOutputHost::showTopmostNotes()
{
    m_host.showTopmostNotes();
}

int MainOutputHost::focusNoteList()
{
    m_list.setFocus();
    return m_list.selectedLine();
}

int MainOutputHost::listLineCount() const
{
    return m_list.count();
}

QString MainOutputHost::listLine(int line) const
{
    return m_list.lines()->lineText(line);
}

int MainOutputHost::currentNote() const
{
    return m_ctx.table.currentNote;
}

void MainOutputHost::setCurrentNote(int note)
{
    m_ctx.table.currentNote = note;
}

NoteEditor *MainOutputHost::editor(int note) const
{
    // Notes count from 1: with 3 notes, 0 and 4 give nullptr before a window is looked up. A note
    // in range that has no window gives nullptr too.
    if (note < 1 || note > m_ctx.table.noteCount())
        return nullptr;
    NoteWindow *w = m_host.noteWindow(note);
    return w ? w->txtNote() : nullptr;
}

QString MainOutputHost::statusText(int note, int panel) const
{
    if (note < 1 || note > m_ctx.table.noteCount())
        return {};
    const NoteWindow *w = m_host.noteWindow(note);
    return w ? w->statusPanel(panel) : QString();
}

bool MainOutputHost::printExternally() const
{
    return m_ctx.settings.printExternally;
}

QWidget *MainOutputHost::dialogParent()
{
    return m_mainWindow;
}
