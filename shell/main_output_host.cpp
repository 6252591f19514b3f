/*
 * Connects the print and word processor menu commands to OutputCommands and supplies it with what
 * it asks for. The constructor registers three lambdas under menu item names; when one runs,
 * m_commands does the work and can call back through the OutputHost overrides. These keep no
 * copies: list lines, note editors, the current note and the settings are read from the main
 * window at each call.
 */
#include "shell/main_output_host.h"

#include "note/note_window.h"
#include "shell/app_context.h"
#include "shell/main_window.h"

#include "shell/note_list_box.h"
#include "shell/note_list_model.h"

// m_main is declared before m_commands and so is set first. context().files is dereferenced here,
// so it must exist before this object is made.
MainOutputHost::MainOutputHost(MainWindow &main)
    : QObject(&main), m_main(main), m_commands(*this, main.context().services,
                                               *main.context().files, main.context().wordProcessor)
{
    main.setCommand(QStringLiteral("mnuPrintQuickNote"), [this] { m_commands.printNote(); });
    main.setCommand(QStringLiteral("mnuPrintListOfNotes"),
                    [this] { m_commands.printListOfNotes(); });
    main.setCommand(QStringLiteral("mnuOpenInExternalEditor"),
                    [this] { m_commands.openInWordProcessor(); });
}

void MainOutputHost::hideTopmostNotes()
{
    m_main.hideTopmostNotes();
}

void MainOutputHost::showTopmostNotes()
{
    m_main.showTopmostNotes();
}

int MainOutputHost::focusNoteList()
{
    m_main.lstOnFile()->setFocus();
    return m_main.selectedListLine();
}

int MainOutputHost::listLineCount() const
{
    return m_main.noteList()->count();
}

QString MainOutputHost::listLine(int line) const
{
    return m_main.noteList()->lines()->lineText(line);
}

int MainOutputHost::currentNote() const
{
    return m_main.context().table.currentNote;
}

void MainOutputHost::setCurrentNote(int note)
{
    m_main.context().table.currentNote = note;
}

NoteEditor *MainOutputHost::editor(int note) const
{
    // Note numbers start at 1: with three notes, 0 and 4 give nullptr before a window is looked
    // up.
    if (note < 1 || note > m_main.context().table.noteCount())
        return nullptr;
    const NoteWindow *w = m_main.noteWindow(note);
    return w ? w->txtNote() : nullptr;
}

QString MainOutputHost::statusText(int note, int panel) const
{
    if (note < 1 || note > m_main.context().table.noteCount())
        return {};
    const NoteWindow *w = m_main.noteWindow(note);
    return w ? w->statusPanel(panel) : QString();
}

bool MainOutputHost::printExternally() const
{
    return m_main.context().settings.printExternally;
}

QWidget *MainOutputHost::dialogParent()
{
    return &m_main;
}
