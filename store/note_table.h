#pragma once

#include "platform/text/date_time.h"
#include "store/note.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// The one record of all notes, in note order with note numbers 1..noteCount(). A note keeps its
// address while it is in the table and after it leaves it, so a window can hold on to the note it
// shows.
//
// The table says when it changes: a note in, a note out (the notes after it move down one
// number), and what changed of a note in it, whoever changed it (an editor, a window, a command,
// a recovery). The signals come after the change, with the table whole, so that a listener may
// read anything of it; none of them is sent while a note is being made before it goes in.
class NoteTable : public QObject
{
    Q_OBJECT
public:
    static constexpr int capacity = 100;
    static constexpr int newNoteLimit = 99; // New stops here; only loading fills the 100th

    int currentNote = 0;
    int nextFileNumber = 1;

    static DateTime noAlarm();
    // A note has an alarm unless its date is that of noAlarm; the time of day is not looked at.
    static bool hasAlarm(DateTime alarm);
    static QString noRepeat() { return QStringLiteral("00000000"); }
    static QString cutRepeat(const QString &repeat) { return repeat.left(8); }

    int noteCount() const { return static_cast<int>(m_notes.size()); }
    bool isLive(int n) const { return n >= 1 && n <= noteCount(); }
    // Note n, 1 <= n <= noteCount().
    Note &note(int n) const { return *m_notes[static_cast<std::size_t>(n - 1)]; }
    // The number of a note in the table; 0 for one that is not (any more).
    int numberOf(const Note &note) const;
    // Which note keeps its stored copy in file f; 0 for none.
    int noteHoldingFile(int f) const;

    // A new note after the last one, with the values of a new note; returns its number.
    int append(DateTime now);
    // A note made elsewhere (a loaded one) after the last one; returns its number.
    int append(std::unique_ptr<Note> note);
    // Takes note n out of the table; the notes after it move down one number. Touches no file:
    // the note's file is the folder's business.
    std::unique_ptr<Note> remove(int n);
    // Takes every note out of the table.
    std::vector<std::unique_ptr<Note>> clear();

signals:
    // Notes first..last are new in the table; the notes after them had lower numbers before.
    void notesInserted(int first, int last);
    // The notes that were numbers first..last are out of the table; the notes after them have
    // moved down.
    void notesRemoved(int first, int last);
    void noteChanged(int n, NoteChanges what);

private:
    friend class Note;
    enum class Replaced
    {
        No,
        Yes
    };
    void tell(const Note &note, NoteChanges what);
    void watchDocument(Note &note, Replaced replaced);
    std::unique_ptr<Note> takeOut(int n);

    std::vector<std::unique_ptr<Note>> m_notes;
};
