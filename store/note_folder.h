#pragma once

#include "store/folder_match.h"
#include <QByteArray>

#include <QString>
#include <array>
#include <functional>
#include <future>
#include <memory>
#include <utility>
#include <vector>

class Clock;
class FolderFiles;
class Note;
class NoteTable;
struct ProgramState;
class QTextDocument;
class SaveAhead;

// Moves notes between the table and the program folder as a whole: renumbering, loading, saving
// one note, a full save, deleting notes with their files, and the probe for a write-protected
// drive. Files are found by probing numbered names, never by listing.
class NoteFolder
{
public:
    struct LoadResult
    {
        int loaded = 0;
        QString error; // empty when every file was loaded
        QString file;  // the full name of the file that failed
    };
    // Told each loaded note's number as soon as the note is in the table, while the files after
    // it are still being read.
    using NoteLoaded = std::function<void(int noteNumber)>;

    NoteFolder(FolderFiles &files, NoteTable &table, ProgramState &state, const Clock &clock);

    static QString fileName(int number) { return QString::number(number) + QStringLiteral(".HQN"); }
    // The bytes a save writes for a note of this text and trailer line.
    static QByteArray fileContents(const QTextDocument &doc, const QString &trailer);
    // Takes the trailer line off a loaded file's text, with what an older save left above it.
    static void stripTrailer(QTextDocument *doc);

    // Removes what a save killed half-way left behind, then closes the gaps among the files
    // 1..100, keeping their order.
    void renumber();
    // How many files 1, 2, 3 ... exist without a gap, at most 100.
    int countFiles() const;
    // Appends a note to the table for every file, until a file is missing, after note 100, or at
    // the first error (that file gives no note). An entry of a note file's name that is no file
    // is such an error. Text without a format of its own is read with the defaults of
    // `defaults` (font and colour).
    LoadResult loadAll(const QTextDocument &defaults, const NoteLoaded &loaded = {});
    // True when the folder cannot be written.
    [[nodiscard]] bool probeWriteProtected() const;

    // A full save writes every non-empty note under consecutive numbers: begin it, then save
    // the notes in order. Throws IoError when a note cannot be written; that note keeps its
    // previous file. Saving never changes a note's text. Every step on the disk leaves each note
    // in one file, so a kill at any moment leaves no note twice.
    void beginFullSave();
    void saveNote(int noteNumber);
    // Every note in a full save; stops at, and returns false for, a note that cannot be written.
    [[nodiscard]] bool saveAll();

    // Writes note n to the file it has, or under a free number when it has none or someone else
    // changed its file (which then stays to be taken in), moving no other file: a folder a sync
    // engine shares sees only the note that changed. An empty note is left for the full save.
    // Throws IoError when the note cannot be written; its previous copy stays.
    void saveInPlace(int n);

    // Takes note n out of the table and deletes its file; each later note's file moves down into
    // the gap, so the files stay numbered in note order. A file that cannot be deleted or moved
    // (a note never saved has none) is passed over without a word. Null for no such note.
    std::unique_ptr<Note> deleteNote(int n);
    // Every note out of the table, and every note's file deleted, failures passed over; the next
    // new note goes where the first one does.
    std::vector<std::unique_ptr<Note>> deleteAll();

    // What became of a note's file since this program last loaded or saved it.
    enum class FileState
    {
        AsSeen,  // as loaded or saved, or the note has none
        Missing, // removed by someone else
        Changed  // holds what this program has not seen
    };
    FileState fileState(const Note &note) const;
    // Looks at the files 1..100 as others (a sync engine, another copy of the program) may have
    // left them: a note whose bytes now sit under another number follows them there; a note
    // whose file was changed or removed lets go of it, and a file that only repeats a note's
    // bytes is removed. Every save and delete starts with it, so that no file is written over,
    // moved or deleted unseen.
    void reconcile();
    // The note files no note holds, found by the last reconcile or save: new notes or another
    // version of one, to be taken in as notes of their own. Never written, moved or deleted here.
    const std::vector<int> &foreignFiles() const { return m_foreign; }
    // The notes the last reconcile found their files changed by someone else, with the files.
    struct Replaced
    {
        const Note *note;
        int file;
    };
    const std::vector<Replaced> &replacedFiles() const { return m_replaced; }
    // The notes the last reconcile found their bytes gone from every note file: removed by
    // someone else, or their number taken by a note moved there. They hold no file now.
    const std::vector<const Note *> &removedNotes() const { return m_removed; }
    // Note file `number` read as a note that is in no table yet, holding that file; null when it
    // cannot be read.
    std::unique_ptr<Note> readNote(int number, const QTextDocument &defaults);
    // The foreign file a note now shows is no longer foreign.
    void takenOver(int number);
    // Told of a conflict copy that holds the text and formatting of a note whose text is in its
    // file, and differs at most in the trailer: that note, and the copy read as a note.
    using SameText = std::function<void(Note &note, const Note &copy)>;
    // Appends a note for each foreign file of the last reconcile and each sync tool's conflict
    // copy of a note file, as far as the table has room; a copy that only repeats a note's bytes
    // is removed instead, and so is one that only repeats a note's text (after `sameText` was
    // told). One that cannot be read stays where it is. Returns how many notes it added.
    int takeIn(const QTextDocument &defaults, const NoteLoaded &loaded = {},
               const SameText &sameText = {});

    FolderFiles &files() { return m_files; }
    // A folder a sync engine shares with other machines: a note deleted or changed here whose
    // earlier bytes come back under another number (moved there by a renumbering elsewhere) is
    // not taken in again; that file is deleted.
    void setShared(bool shared) { m_shared = shared; }

private:
    void loadTrailer(Note &note) const;
    // An empty note leaves no file, unless the file holds what the note cannot show.
    static bool leavesNoFile(const Note &note);
    // Whether the file the note holds, as last loaded or saved, has these bytes.
    static bool holdsAlready(const Note &note, const QByteArray &bytes);
    void writeNote(int n, int target, const QByteArray &bytes);
    void makeRoomFor(int n, int target);
    [[nodiscard]] int moveAside(int number);
    [[nodiscard]] bool deleteNoteFile(int number);
    [[nodiscard]] bool moveNoteFile(int from, int to);
    bool isForeign(int number) const;
    void markForeign(int number);
    void letGo(Note &note);
    // The version of the note's file as last seen, deleted (`by` null) or written over by `by`.
    void rememberSuperseded(const Note &note, const Note *by);
    FolderMatch::Versions supersededVersions() const;
    // Once the note's text is in a note file, or the note is deleted, the sync tool's conflict
    // copy it was taken in from goes.
    void removeConflictCopy(Note &note);
    // Whether a note taken in from a conflict copy shows what foreign file `number` holds, and
    // has taken that file.
    // The note of the table with the text and formatting of a conflict copy that holds its
    // text in a file, the one holding file `number` first; null for none.
    Note *withTextOf(const Note &copy, int number) const;
    bool adoptedByCopyNote(int number, const Note &read, qint64 size, const QByteArray &digest);
    [[nodiscard]] int freeNumber() const;
    [[nodiscard]] int freeNumberOrThrow() const;
    // Lets go of a file someone else changed or removed (a changed one stays foreign); true
    // when it did.
    bool letGoUnlessAsSeen(Note &note);

    FolderFiles &m_files;
    NoteTable &m_table;
    ProgramState &m_state;
    const Clock &m_clock;
    // Per full save, by note number: the file each note is going to, and whether it has been
    // saved.
    std::array<int, 102> m_target{};
    std::array<bool, 102> m_saved{};
    std::vector<int> m_foreign; // sorted
    // The notes the last reconcile took off their files: they are saved under numbers of their
    // own rather than moving the notes after them.
    std::vector<const Note *> m_letGo;
    std::vector<Replaced> m_replaced;
    std::vector<const Note *> m_removed;
    bool m_shared = false;
    // In a shared folder, the size and hash of each file version a Delete removed or a save
    // replaced in this run.
    struct Superseded
    {
        qint64 size;
        std::shared_future<QByteArray> hash;
        const Note *by;
    };
    std::vector<Superseded> m_supersededHere;
    // While a full save runs: the notes' file contents, made ahead.
    SaveAhead *m_ahead = nullptr;
};
