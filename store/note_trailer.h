#pragma once

#include "platform/text/date_time.h"

#include <QRect>
#include <QString>

class Note;

// The metadata line at the end of every note file: window bounds and state, last update, alarm,
// repeat pattern and shown flag, at fixed character positions.
//   {*  10  20 400 3000199703051407190001010101000000001*}
class NoteTrailer
{
public:
    QRect bounds{0, 0, 500, 300};
    int windowState = 1;
    DateTime updated;
    DateTime alarm;
    QString repeat;
    bool shown = false;

    // What a note's file ends with: a minimized or maximized note keeps the bounds it goes back to.
    static NoteTrailer of(const Note &note);
    // Gives the note what its file said of it; a repeat pattern longer than a note keeps is cut.
    void applyTo(Note &note) const;
    // Alike in every field a person changes by placing, showing or setting an alarm: the update
    // time changes with every key and goes with the text.
    bool sameIgnoringUpdate(const NoteTrailer &other) const;
    bool operator==(const NoteTrailer &other) const = default;
    // Bounds and dates beyond what the fields hold are written as the nearest value they hold.
    QString compose() const;

    static bool isTrailer(const QString &line) { return line.startsWith(QLatin1String("{*")); }
    // The line as this program wrote it, when a word processor has rewritten its padding: runs
    // of spaces that came back as U+2006 and a space each (as LibreOffice saves them), or as
    // other Unicode spaces. Any other line comes back unchanged.
    static QString repaired(const QString &line);
    // Reads the fields at their fixed positions; a field that does not parse takes its default.
    // Throws AppError when the date or time fields do not form a valid date or time.
    static NoteTrailer parse(const QString &line);
    // A last line that stripping removes: it holds "{*" or "*}" and digits at positions 6 and 10.
    static bool isStrippable(const QString &line);
    // Bounds from the line before the last in files of the older form without a trailer.
    static QRect parseLegacyBounds(const QString &line);
};
