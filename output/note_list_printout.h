#pragma once

#include <QString>
#include <QStringList>

class QPainter;

// The one-page list of notes: the heading at (100, 100) in printer pixels, 10 points, bold and
// underlined, and the lines below it in the regular face, line i (from 1) at
// 100 + (i + 1) x the height of "A". Lines below the page bottom are lost: there is no page break.
namespace NoteListPrintout {

inline constexpr int Left = 100;
inline constexpr int Top = 100;

void draw(QPainter &painter, const QString &heading, const QStringList &lines);

// "title  [update]" and, when the alarm text is not empty, "  [alarm]" after it.
QString line(const QString &title, const QString &update, const QString &alarm);

} // namespace NoteListPrintout
