#pragma once

#include "store/note.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <utility>
#include <vector>

class NoteFolder;
class NoteTable;
struct ProgramState;

// In a notes folder that a sync engine shares with other machines, a note whose text, place,
// window state, visibility or alarm changed is written to its own file about three seconds
// after the changes stop, so that the other machines see it while the program runs; no other
// file is renumbered or touched. The journal goes on as it does anywhere.
class SharedFolderSaver : public QObject
{
    Q_OBJECT
public:
    static constexpr int quietMs = 3000;
    // What of a note reaches its file this way; the update time alone waits for the next of them.
    static constexpr NoteChanges written{NoteChange::Text | NoteChange::Bounds | NoteChange::State |
                                         NoteChange::Alarm | NoteChange::Visibility};

    SharedFolderSaver(QObject *parent, NoteTable &table, ProgramState &state, NoteFolder &folder);

    // Whether the folder is shared: Syncthing marks its folders with ".stfolder"; for any other
    // tool the person makes an empty ".hnotes-shared" there.
    static bool isShared(const QString &notesFolder);

    // Writes every changed note now.
    void saveChanged();
    // What of the note changed here and is not in its file yet.
    NoteChanges unsaved(const Note &note) const;

private:
    void noteChanged(int n, NoteChanges what);

    NoteTable &m_table;
    ProgramState &m_state;
    NoteFolder &m_folder;
    QTimer m_quiet;
    std::vector<std::pair<const Note *, NoteChanges>> m_changed;
};
