#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

class MainWindow;
class Note;
class NoteFolder;
class NoteTable;
struct ProgramState;
class NoteWindow;

// In a notes folder that a sync engine shares with other machines, a note whose text changed is
// written to its own file about three seconds after the typing stops, so that the other
// machines see it while the program runs; no other file is renumbered or touched. The journal
// goes on as it does anywhere.
class SharedFolderSaver : public QObject
{
    Q_OBJECT
public:
    static constexpr int quietMs = 3000;

    SharedFolderSaver(MainWindow &main, NoteTable &table, ProgramState &state, NoteFolder &folder);

    // Whether the folder is shared: Syncthing marks its folders with ".stfolder"; for any other
    // tool the person makes an empty ".hnotes-shared" there.
    static bool isShared(const QString &notesFolder);

    // Follows the text of a note window; the windows made from now on are followed by
    // themselves.
    void watch(NoteWindow *window);
    // Writes every changed note now.
    void saveChanged();
    // Whether the note has changes that are not in its file yet.
    bool hasUnsaved(const Note &note) const;

private:
    NoteTable &m_table;
    ProgramState &m_state;
    NoteFolder &m_folder;
    QTimer m_quiet;
    std::vector<const Note *> m_changed;
};
