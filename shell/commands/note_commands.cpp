#include "shell/commands/note_commands.h"

#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/files/app_error.h"
#include "platform/files/regular_file.h"
#include "platform/services/services.h"
#include "platform/text/colour_ref.h"
#include "shell/commands/command_host.h"
#include "shell/list/note_list_box.h"
#include "shell/list/note_list_model.h"
#include "shell/settings/settings.h"
#include "shell/windows/note_windows.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"

#include <QFileInfo>
#include <QTextDocument>

namespace {

const QString openTitle = QStringLiteral("Open a File As A Note");
const QString openFilter =
    QStringLiteral("Text Files (TXT, ASC)|*.TXT;*.ASC|Rich Text Files (RTF)|*.RTF|All Files|*.*");

} // namespace

NoteCommands::NoteCommands(NoteTable &table, ProgramState &state, NoteFolder &folder,
                           Services &services, const Settings &settings, NoteListBox &list,
                           CommandHost &host)
    : m_table(table), m_state(state), m_folder(folder), m_services(services), m_settings(settings),
      m_list(list), m_host(host)
{
}

void NoteCommands::newNote(Activation activation)
{
    NoteTable &table = m_table;
    m_list.setFocus();
    if (table.noteCount() >= NoteTable::newNoteLimit) {
        m_services.messages->information(
            QStringLiteral("The maximum number of Notes has been reached."));
        return;
    }
    m_state.loadingNotes = true;
    const int n = table.append(m_services.clock->now());
    try {
        NoteWindow *w = m_host.createNoteWindow(n);
        w->setBounds(QRect(m_state.newNoteLeft, m_state.newNoteTop, m_state.newNoteWidth,
                           m_state.newNoteHeight));
        // Typed text takes the defaults without carrying them as a format of its own, so a later
        // change of the defaults reaches it too.
        w->txtNote()->setDefAttributes(m_settings.defaultFont());
        m_host.applyViewSettings(n, n);
        if (activation == Activation::Take) {
            w->show();
            w->activateWindow();
        } else {
            w->showWithoutActivating();
        }
        // Activation comes later from a window manager; the list line and its selection, and
        // the next note's place, are wanted now, as the commands after this one rely on them.
        w->handleActivation();
        w->txtNote()->setFocus();
        w->txtNote()->setHideSelection(false);
        w->followText();
        w->updateNoteStatus();
    } catch (const std::exception &e) {
        // The note goes again; a window made for it stays, hidden, as a deleted note's does.
        m_host.noteWindows().keep(table.remove(n));
        m_state.loadingNotes = false;
        m_services.messages->standardError(errorText(e));
        return;
    }
    m_state.loadingNotes = false;
}

void NoteCommands::openFile()
{
    NoteTable &table = m_table;
    m_list.setFocus();
    if (table.noteCount() >= NoteTable::capacity) {
        m_services.messages->error(
            QStringLiteral("The maximum number of 100 Notes has been reached."));
        return;
    }
    m_host.hideTopmostNotes();
    OpenDialog &dialog = *m_services.openDialog;
    dialog.title = openTitle;
    dialog.filter = openFilter;
    bool chosen = dialog.execute();
    if (chosen) {
        QString path = dialog.fileName;
        QFileInfo file(path);
        // A file that is gone by now is passed over without a word.
        if (file.exists()) {
            // A FIFO or a device has no size to check and would never end or block the program.
            if (!file.isFile()) {
                m_services.messages->error(path +
                                           QStringLiteral("\nis not a file that can be imported."));
            } else if (file.size() > maximumFileSize) {
                m_services.messages->error(
                    path +
                    QStringLiteral("\nis too large to be imported. Maximum size is 65000 Bytes"));
            } else {
                try {
                    loadFile(path);
                } catch (const AppError &e) {
                    m_services.messages->standardError(e.message());
                }
            }
        }
    }
    m_host.showTopmostNotes();
}

void NoteCommands::loadFile(const QString &path)
{
    NoteTable &table = m_table;
    int before = table.noteCount();
    newNote();
    if (table.noteCount() <= before)
        return; // New refused and said why; no note is touched
    QByteArray data;
    QString error;
    // The name can lead elsewhere by now; the file read is the one checked, up to the limit.
    if (!RegularFile::read(path, maximumFileSize, &data, &error))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, error));
    NoteWindow *w = m_host.noteWindow(table.noteCount());
    // Rich text is loaded as rich text, anything else as plain text.
    w->txtNote()->loadFromBytes(data);
    w->txtNote()->setFocus();
}

void NoteCommands::deleteNote()
{
    NoteListBox *list = &m_list;
    m_host.activateMainWindow();
    list->setFocus();
    int n = list->selectedLine();
    NoteWindow *w = m_host.noteWindow(n);
    if (!w)
        return;
    if (!w->document()->isEmpty()) {
        m_host.hideTopmostNotes();
        QString line = list->lines()->lineText(n);
        QString question =
            QStringLiteral("Are you sure you want to delete\n\"") + line + QLatin1Char('"');
        auto answer = m_services.messages->show(MessageBoxes::Kind::Confirmation,
                                                question.left(confirmationLength),
                                                MessageBoxes::Buttons::YesCancel);
        m_host.showTopmostNotes();
        if (answer != MessageBoxes::Answer::Yes && !w->document()->isEmpty())
            return;
    }
    w->close();
    // The window stays, hidden, with the note it showed.
    m_host.noteWindows().keep(m_folder.deleteNote(n));
}

void NoteCommands::deleteAll()
{
    NoteListBox *list = &m_list;
    m_host.hideTopmostNotes();
    auto answer =
        m_services.messages->show(MessageBoxes::Kind::Confirmation,
                                  QStringLiteral("Are you sure you want to delete all Notes?"),
                                  MessageBoxes::Buttons::YesCancel);
    if (answer == MessageBoxes::Answer::Yes) {
        for (NoteWindow *w : m_host.noteWindows().inNoteOrder())
            w->close();
        for (std::unique_ptr<Note> &note : m_folder.deleteAll())
            m_host.noteWindows().keep(std::move(note));
    }
    if (list->count() > 0)
        m_host.showTopmostNotes();
}

void NoteCommands::exit()
{
    m_list.setFocus();
    m_host.closeWindow();
}
