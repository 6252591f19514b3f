#include "shell/main_output_host.h"

#include "note/note_window.h"
#include "shell/app_context.h"
#include "shell/main_window.h"

#include <QListWidget>

MainOutputHost::MainOutputHost(TfrmMain &main)
    : QObject(&main), m_main(main), m_commands(*this, main.context().services,
                                               *main.context().files, main.context().wordProcessor)
{
    main.setCommand(QStringLiteral("mnuPrintQuickNote"), [this] { m_commands.btnPrnClick(); });
    main.setCommand(QStringLiteral("mnuPrintListOfNotes"),
                    [this] { m_commands.mnuPrintListOfNotesClick(); });
    main.setCommand(QStringLiteral("mnuOpenInExternalEditor"),
                    [this] { m_commands.mnuOpenInExternalEditorClick(); });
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
    return m_main.listLineCount();
}

QString MainOutputHost::listLine(int line) const
{
    const QListWidgetItem *item = m_main.lstOnFile()->item(line - 1);
    return item ? item->text() : QString();
}

int MainOutputHost::currentNote() const
{
    return m_main.context().table.currentNote;
}

void MainOutputHost::setCurrentNote(int note)
{
    m_main.context().table.currentNote = note;
}

TZQRichEdit *MainOutputHost::editor(int note) const
{
    if (note < 1 || note > m_main.context().table.noteCount)
        return nullptr;
    const TfrmNote *w = m_main.noteWindow(note);
    return w ? w->txtNote() : nullptr;
}

QString MainOutputHost::statusText(int note, int panel) const
{
    if (note < 1 || note > m_main.context().table.noteCount)
        return {};
    const TfrmNote *w = m_main.noteWindow(note);
    return w ? w->statusPanel(panel) : QString();
}

bool MainOutputHost::printExternally() const
{
    return m_main.context().settings.PrintExternally;
}

QWidget *MainOutputHost::dialogParent()
{
    return &m_main;
}
