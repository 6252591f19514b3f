/*
 * Gathers which parts of which notes changed and has them written once the changes pause. The
 * table's signals reach noteChanged, which merges the flags into m_changed and restarts a
 * single-shot timer; its timeout runs saveChanged, which passes each note still in the table to
 * NoteFolder. unsaved answers from the same list, so an entry there means a change that is still
 * waiting.
 */
#include "shell/sync/shared_folder_saver.h"

#include "platform/files/app_error.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"

#include <QFileInfo>
#include <algorithm>

SharedFolderSaver::SharedFolderSaver(QObject *parent, NoteTable &table, ProgramState &state,
                                     NoteFolder &folder)
    : QObject(parent), m_table(table), m_state(state), m_folder(folder)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    connect(&m_quiet, &QTimer::timeout, this, &SharedFolderSaver::saveChanged);
    connect(&m_table, &NoteTable::noteChanged, this, &SharedFolderSaver::noteChanged);
    // A note deleted here, or elsewhere, has nothing left to write.
    connect(&m_table, &NoteTable::notesRemoved, this, [this] {
        std::erase_if(m_changed, [this](const auto &c) { return m_table.numberOf(*c.first) == 0; });
    });
}

bool SharedFolderSaver::isShared(const QString &notesFolder)
{
    const QString folder =
        notesFolder.endsWith(QLatin1Char('/')) ? notesFolder : notesFolder + QLatin1Char('/');
    return QFileInfo::exists(folder + QStringLiteral(".stfolder")) ||
           QFileInfo::exists(folder + QStringLiteral(".hnotes-shared"));
}

void SharedFolderSaver::noteChanged(int n, NoteChanges what)
{
    // What the program puts into the notes itself (loading, taking in) is in their files already.
    what &= written;
    if (!what || m_state.loadingNotes || m_state.closingDown)
        return;
    // Kept by address, because a note's number shifts when one before it is deleted.
    const Note *note = &m_table.note(n);
    // One entry for each note: moved and then typed in, it has Bounds and Text together.
    auto at = std::find_if(m_changed.begin(), m_changed.end(),
                           [note](const auto &c) { return c.first == note; });
    if (at == m_changed.end())
        m_changed.emplace_back(note, what);
    else
        at->second |= what;
    // Starting a running timer begins its wait again: changes at 0 s and 2 s are written at 5 s.
    m_quiet.start();
}

void SharedFolderSaver::saveChanged()
{
    // Returning before the swap leaves the list whole, so unsaved still reports these changes.
    if (m_state.writeProtected || m_state.closingDown)
        return;
    std::vector<std::pair<const Note *, NoteChanges>> changed;
    // Emptied first, so that a failed note can go back into m_changed while the loop runs over its
    // own list.
    changed.swap(m_changed);
    for (const auto &c : changed) {
        const int n = m_table.numberOf(*c.first);
        if (n == 0)
            continue;
        // A failure of one note does not stop the others. The timer is not started for it: it is
        // tried again after the next change or when saveChanged is called.
        try {
            m_folder.saveInPlace(n);
        } catch (const IoError &) {
            // A full disk: the journal keeps the text, and Save All or the close says so.
            m_changed.push_back(c);
        }
    }
}

NoteChanges SharedFolderSaver::unsaved(const Note &note) const
{
    auto at = std::find_if(m_changed.begin(), m_changed.end(),
                           [&note](const auto &c) { return c.first == &note; });
    return at == m_changed.end() ? NoteChanges() : at->second;
}
