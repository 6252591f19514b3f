#include "store/note_trailer.h"

#include "platform/text/int_parse.h"
#include "store/note.h"
#include "store/note_table.h"

#include <algorithm>

namespace {

// 1-based position and width, as the format is defined.
int field(const QString &line, int position, int width, int defaultValue)
{
    QStringView text = QStringView(line).mid(position - 1).left(width);
    if (position - 1 >= line.size())
        text = {};
    return parseInt(text, HexPrefix::Dollar).value_or(defaultValue);
}

DateTime stamp(const QString &line, int position, int second, int msec)
{
    int year = field(line, position, 4, 1901);
    int month = field(line, position + 4, 2, 1);
    int day = field(line, position + 6, 2, 1);
    int hour = field(line, position + 8, 2, 1);
    int minute = field(line, position + 10, 2, 1);
    return DateTime::encode(year, month, day, hour, minute, second, msec);
}

bool digitAt(const QString &line, int position)
{
    return position <= line.size() && line.at(position - 1).isDigit() &&
           line.at(position - 1).unicode() < 128;
}

// What a field of four characters holds; a wider number would shift every later field and make
// the line unreadable.
int fourCharacters(int value)
{
    // The longest values that fit four characters: 12345 is written as 9999 and -2000 as -999.
    return std::clamp(value, -999, 9999);
}

// Four digits of year: a moment beyond them is written as the nearest one they hold, so that
// the line reads back.
QString stampText(DateTime t)
{
    return t.bounded().format(QStringLiteral("yyyymmddhhnn"));
}

} // namespace

QString NoteTrailer::compose() const
{
    return QStringLiteral("{*") +
           QString::asprintf("%4d%4d%4d%4d%1d", fourCharacters(bounds.x()),
                             fourCharacters(bounds.y()), fourCharacters(bounds.width()),
                             fourCharacters(bounds.height()), std::clamp(windowState, 0, 9)) +
           stampText(updated) + stampText(alarm) + repeat +
           (shown ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("*}");
}

QString NoteTrailer::repaired(const QString &line)
{
    QString out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c.unicode() < 0x80) {
            out.append(c);
        } else if (c.unicode() == 0x2006 && i + 1 < line.size() && line.at(i + 1) == u' ') {
            continue; // the space that follows it is the one that was there
        } else if (c.category() == QChar::Separator_Space) {
            out.append(u' ');
        } else {
            return line; // not a trailer of ours, which is ASCII throughout
        }
    }
    return out;
}

NoteTrailer NoteTrailer::parse(const QString &line)
{
    NoteTrailer t;
    t.bounds = QRect(field(line, 3, 4, 0), field(line, 7, 4, 0), field(line, 11, 4, 500),
                     field(line, 15, 4, 300));
    t.windowState = field(line, 19, 1, 1);
    t.updated = stamp(line, 20, 0, 0);
    // The line stores no seconds; with second 1 and millisecond 1, a stored 190001010101 reads
    // back as exactly NoteTable::noAlarm().
    t.alarm = stamp(line, 32, 1, 1);
    t.repeat = line.mid(43, 8);
    t.shown = line.size() >= 52 && line.at(51) == QLatin1Char('1');
    return t;
}

bool NoteTrailer::isStrippable(const QString &line)
{
    // Positions 6 and 10 are the last characters of left and top; compose aligns both right, so
    // even a one-digit number ends there.
    return (line.contains(QLatin1String("{*")) || line.contains(QLatin1String("*}"))) &&
           digitAt(line, 6) && digitAt(line, 10);
}

QRect NoteTrailer::parseLegacyBounds(const QString &line)
{
    return QRect(field(line, 1, 4, 0), field(line, 5, 4, 0), field(line, 9, 4, 500),
                 field(line, 13, 4, 300));
}

NoteTrailer NoteTrailer::of(const Note &note)
{
    NoteTrailer t;
    t.bounds = note.bounds;
    t.windowState = note.windowState;
    t.updated = note.updated;
    t.alarm = note.alarm;
    t.repeat = note.repeat;
    t.shown = note.visible;
    return t;
}

void NoteTrailer::applyTo(Note &note) const
{
    note.setBounds(bounds);
    note.setWindowState(windowState);
    note.setUpdated(updated);
    note.setAlarm(alarm, NoteTable::cutRepeat(repeat));
    note.setVisible(shown);
}

bool NoteTrailer::sameIgnoringUpdate(const NoteTrailer &other) const
{
    NoteTrailer same = other;
    same.updated = updated;
    return same == *this;
}
