#include "note/note_caption.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

QString NoteCaption::of(const QTextDocument &doc, Lines lines)
{
    if (doc.isEmpty())
        return QStringLiteral(" ...");
    // Only the paragraphs up to the first one with text are laid out for it; a long note is not.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.isEmpty())
            continue;
        if (lines == Lines::Paragraphs) {
            for (const QString &part : text.split(QChar::LineSeparator))
                if (!part.isEmpty())
                    return part;
            continue;
        }
        // Asking a document for its layout lays all of it out the first time; an editor's
        // document has one already.
        (void)doc.documentLayout()->blockBoundingRect(b);
        const QTextLayout *layout = b.layout();
        if (!layout || layout->lineCount() == 0)
            return text;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine l = layout->lineAt(i);
            QString line = text.mid(l.textStart(), l.textLength());
            if (line.endsWith(QChar::LineSeparator))
                line.chop(1);
            if (!line.isEmpty())
                return line;
        }
    }
    return {};
}
