#pragma once

// Notes the benchmarks share, so that their figures are for the same input.

#include "platform/files/document_io.h"
#include "platform/text/date_time.h"
#include "platform/text/document_lines.h"
#include "store/note_trailer.h"

#include <QColor>
#include <QRect>
#include <QTextCursor>
#include <QTextDocument>

namespace BenchNotes {

// A note's trailer: placed by its seed, no alarm.
inline QString trailerLine(int seed, bool shown = true)
{
    NoteTrailer t;
    t.bounds = QRect(10 * (seed % 30), 10 * (seed % 20), 400, 300);
    t.windowState = 0;
    t.updated = DateTime::encode(2026, 12, 20, 10, 0, 0, 0);
    t.alarm = DateTime::encode(1900, 1, 1, 1, 1, 1, 1);
    t.repeat = QStringLiteral("00000000");
    t.shown = shown;
    return t.compose();
}

// About 65000 bytes of RTF with fonts, sizes, colours and styles changing every few words.
inline QByteArray formattedNote(int seed, bool shown = true)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    const char *fonts[] = {"Arial", "Times New Roman", "Courier New", "Verdana"};
    const QColor colours[] = {Qt::black, Qt::red, Qt::darkGreen, Qt::blue, Qt::darkMagenta};
    int i = seed;
    while (DocumentIo::saveRtf(doc).size() < 64000) {
        for (int k = 0; k < 200; ++k, ++i) {
            QTextCharFormat f;
            f.setFontFamilies({QString::fromLatin1(fonts[i % 4])});
            f.setFontPointSize(8 + i % 12);
            f.setFontWeight(i % 3 == 0 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(i % 5 == 0);
            f.setFontUnderline(i % 7 == 0);
            f.setForeground(colours[i % 5]);
            c.insertText(QStringLiteral("Note %1 word %2 with some text, ").arg(seed).arg(i), f);
            if (i % 40 == 39)
                c.insertBlock();
        }
    }
    DocumentLines::append(&doc, trailerLine(seed, shown));
    return DocumentIo::saveRtf(doc);
}

} // namespace BenchNotes
