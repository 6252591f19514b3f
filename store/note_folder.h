#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

class Clock;
class FolderFiles;
class NoteTable;
class NoteWindowHandle;
class QTextDocument;

// Moves note files between memory and the program folder as a whole: renumbering, loading,
// saving one note, a full save, and the probe for a write-protected drive. Files are found by
// probing numbered names, never by listing.
class NoteFolder
{
public:
    struct LoadResult
    {
        int loaded = 0;
        QString error; // empty when every file was loaded
        QString file;  // the full name of the file that failed
    };
    using WindowFactory = std::function<NoteWindowHandle *(int noteNumber)>;

    NoteFolder(FolderFiles &files, NoteTable &table, const Clock &clock);

    static QString fileName(int number) { return QString::number(number) + QStringLiteral(".HQN"); }
    // The bytes a save writes for a note of this text and trailer line.
    static QByteArray fileContents(const QTextDocument &doc, const QString &trailer);

    // Removes what a save killed half-way left behind, then closes the gaps among the files
    // 1..100, keeping their order.
    void renumber();
    // How many files 1, 2, 3 ... exist without a gap, at most 100.
    int countFiles() const;
    // Loads every file into a new window from the factory, until a file is missing, after note
    // 100, or at the first error (that note's window is closed and its entry freed). An entry
    // of a note file's name that is no file is such an error.
    LoadResult loadAll(const WindowFactory &createWindow);
    // True when the folder cannot be written.
    bool probeWriteProtected() const;

    // A full save writes every non-empty live note under consecutive numbers: begin it, then
    // save the notes in order. Throws IoError when a note cannot be written; that note keeps its
    // previous file. Saving never changes a note's text. Each note is stored with its own
    // normal bounds and its own window state. Every step on the disk leaves each note in one
    // file, so a kill at any moment leaves no note twice.
    void beginFullSave();
    void saveNote(int noteNumber);
    // Every live note in a full save; stops at, and returns false for, a note that cannot be
    // written.
    bool saveAll();

    bool deleteNoteFile(int number);
    bool moveNoteFile(int from, int to);

    FolderFiles &files() { return m_files; }

private:
    void writeNote(int n, int target);
    void makeRoomFor(int n, int target);
    int moveAside(int number);

    FolderFiles &m_files;
    NoteTable &m_table;
    const Clock &m_clock;
    // Per full save: the file each note is going to, and whether it has been saved.
    std::array<int, 102> m_target{};
    std::array<bool, 102> m_saved{};
};
