#include "shell/sync/shared_folder_saver.h"

#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/files/app_error.h"
#include "shell/main_window/main_window.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"

#include <QFileInfo>
#include <algorithm>

SharedFolderSaver::SharedFolderSaver(MainWindow &main, NoteTable &table, ProgramState &state,
                                     NoteFolder &folder)
    : QObject(&main), m_table(table), m_state(state), m_folder(folder)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    connect(&m_quiet, &QTimer::timeout, this, &SharedFolderSaver::saveChanged);
    connect(&main, &MainWindow::noteWindowCreated, this, &SharedFolderSaver::watch);
}

bool SharedFolderSaver::isShared(const QString &notesFolder)
{
    const QString folder =
        notesFolder.endsWith(QLatin1Char('/')) ? notesFolder : notesFolder + QLatin1Char('/');
    return QFileInfo::exists(folder + QStringLiteral(".stfolder")) ||
           QFileInfo::exists(folder + QStringLiteral(".hnotes-shared"));
}

void SharedFolderSaver::watch(NoteWindow *window)
{
    const Note *note = &window->note();
    connect(window->editorControl(), &QTextEdit::textChanged, this, [this, note] {
        if (m_state.loadingNotes || m_state.closingDown)
            return;
        if (std::find(m_changed.begin(), m_changed.end(), note) == m_changed.end())
            m_changed.push_back(note);
        m_quiet.start();
    });
}

void SharedFolderSaver::saveChanged()
{
    if (m_state.writeProtected || m_state.closingDown)
        return;
    std::vector<const Note *> changed;
    changed.swap(m_changed);
    for (const Note *note : changed) {
        const int n = m_table.numberOf(*note);
        if (n == 0)
            continue;
        try {
            m_folder.saveInPlace(n);
        } catch (const IoError &) {
            // A full disk: the journal keeps the text, and Save All or the close says so.
            m_changed.push_back(note);
        }
    }
}

bool SharedFolderSaver::hasUnsaved(const Note &note) const
{
    return std::find(m_changed.begin(), m_changed.end(), &note) != m_changed.end();
}
