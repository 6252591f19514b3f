/*
 * Draws the list of notes at fixed offsets on the painter's device and composes the text of its
 * lines.
 */
#include "output/note_list_printout.h"

#include <QFontMetrics>
#include <QPainter>

namespace NoteListPrintout {

namespace {

// Text is placed by the top of its cell, as a printer surface places it.
void writeAt(QPainter &painter, int x, int y, const QString &text)
{
    // drawText takes the baseline, so the ascent is added to y, measured for the painter's device
    // to suit its resolution.
    painter.drawText(QPointF(x, y + QFontMetrics(painter.font(), painter.device()).ascent()), text);
}

} // namespace

void draw(QPainter &painter, const QString &heading, const QStringList &lines)
{
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    font.setUnderline(true);
    painter.setFont(font);
    writeAt(painter, Left, Top, heading);

    font.setBold(false);
    font.setUnderline(false);
    painter.setFont(font);
    // At a height of 40 the first line is at 100 + 2 x 40 = 180 and the next at 220, leaving one
    // empty line under the heading.
    const int h = QFontMetrics(font, painter.device()).height();
    for (int i = 1; i <= lines.size(); ++i)
        writeAt(painter, Left, Top + (i + 1) * h, lines[i - 1]);
}

QString line(const QString &title, const QString &update, const QString &alarm)
{
    // An empty update text still leaves its brackets.
    QString text = title + QStringLiteral("  [") + update + QLatin1Char(']');
    if (!alarm.isEmpty())
        text += QStringLiteral("  [") + alarm + QLatin1Char(']');
    return text;
}

} // namespace NoteListPrintout
