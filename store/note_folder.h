#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Clock;
class FolderFiles;
class Note;
class NoteTable;
class QTextDocument;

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

    NoteFolder(FolderFiles &files, NoteTable &table, const Clock &clock);

    static QString fileName(int number) { return QString::number(number) + QStringLiteral(".HQN"); }
    // The bytes a save writes for a note of this text and trailer line.
    static QByteArray fileContents(const QTextDocument &doc, const QString &trailer);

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

    // Takes note n out of the table and deletes its file; each later note's file moves down into
    // the gap, so the files stay numbered in note order. A file that cannot be deleted or moved
    // (a note never saved has none) is passed over without a word. Null for no such note.
    std::unique_ptr<Note> deleteNote(int n);
    // Every note out of the table, and every note's file deleted, failures passed over.
    std::vector<std::unique_ptr<Note>> deleteAll();

    FolderFiles &files() { return m_files; }

private:
    void loadTrailer(Note &note) const;
    // An empty note leaves no file, unless the file holds what the note cannot show.
    static bool leavesNoFile(const Note &note);
    void writeNote(int n, int target, const QByteArray &bytes);
    void settleWrite();
    void noteWritten(int n, int target, const QByteArray &bytes);
    void makeRoomFor(int n, int target);
    [[nodiscard]] int moveAside(int number);
    [[nodiscard]] bool deleteNoteFile(int number);
    [[nodiscard]] bool moveNoteFile(int from, int to);

    FolderFiles &m_files;
    NoteTable &m_table;
    const Clock &m_clock;
    // Per full save, by note number: the file each note is going to, and whether it has been
    // saved.
    std::array<int, 102> m_target{};
    std::array<bool, 102> m_saved{};
    // Within saveAll(), a note's file is written and flushed on a thread of its own while the
    // next note's bytes are made; whatever touches the folder next waits for it first.
    struct PendingWrite
    {
        int note = 0;
        int target = 0;
        QByteArray bytes;
        std::future<std::pair<bool, QString>> done; // whether it was written, and why not
    };
    bool m_overlapWrites = false;
    std::optional<PendingWrite> m_pending;
    int m_failedWrite = 0; // the note whose write under way failed
};
