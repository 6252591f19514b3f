#pragma once

#include "platform/date_time.h"

#include <QString>
#include <array>
#include <cstdint>

class NoteFolder;
class NoteWindowHandle;

// The one record of all notes: arrays indexed by note number 1..100 (index 0 is never a note),
// and the flags the windows, the loader and the shutdown share.
class NoteTable
{
public:
    static constexpr int capacity = 100;
    static constexpr int newNoteLimit = 99; // New stops here; only loading fills the 100th
    using Slots = std::array<int, capacity + 2>;

    int noteCount = 0;
    std::array<NoteWindowHandle *, capacity + 2> noteWindows{};
    Slots noteSlots{};
    std::array<DateTime, capacity + 2> noteUpdated{};
    std::array<DateTime, capacity + 2> noteAlarm{};
    std::array<QString, capacity + 2> noteRepeat{};
    std::array<bool, capacity + 2> noteVisible{};
    // The number of the note file that holds each note's stored copy, 0 when it has none. After
    // a save that skipped empty notes a note's file number differs from its note number; deleting
    // must then act on the note's own file, never on another note's.
    Slots noteFile{};

    int currentNote = 0;
    int nextFileNumber = 1;

    bool loadingNotes = true;
    bool closingDown = false;
    bool noteResizeEnabled = false;
    bool writeProtected = false;
    std::uint8_t cascadeStep = 0;
    int newNoteLeft = 0;
    int newNoteTop = 0;
    int newNoteWidth = 400;
    int newNoteHeight = 300;

    static DateTime noAlarm();
    // A note has an alarm unless its date is that of noAlarm; the time of day is not looked at.
    static bool hasAlarm(DateTime alarm);
    static QString noRepeat() { return QStringLiteral("00000000"); }
    static QString cutRepeat(const QString &repeat) { return repeat.left(8); }

    bool isLive(int n) const { return n >= 1 && n <= capacity && noteSlots[n] > 0; }
    // Which live note keeps its stored copy in file f; 0 for none.
    int noteHoldingFile(int f) const;

    // Makes entry noteCount + 1 live with the values of a new note; returns its number.
    int append(NoteWindowHandle *window, DateTime now);
    // Removes note n, closing the gap in the table, the windows' numbers and the note files.
    void remove(int n, NoteFolder &folder);
    // Empties the table and deletes every note's file.
    void clear(NoteFolder &folder);
    void resetNewNoteBounds();
};
