#include "platform/text/document_lines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace DocumentLines {

int count(const QTextDocument &doc)
{
    if (doc.isEmpty())
        return 0;
    return doc.blockCount();
}

QString line(const QTextDocument &doc, int index)
{
    if (index < 0 || index >= count(doc))
        return {};
    return doc.findBlockByNumber(index).text();
}

void remove(QTextDocument *doc, int index)
{
    int lines = count(*doc);
    if (index < 0 || index >= lines)
        return;
    QTextBlock block = doc->findBlockByNumber(index);
    QTextCursor c(doc);
    if (lines == 1) {
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        return;
    }
    if (index == lines - 1) {
        // The last paragraph goes together with the mark that ends the one before it, which
        // keeps its own format: Qt would give an empty one the format of the paragraph removed.
        const QTextBlock before = block.previous();
        const QTextBlockFormat format = before.blockFormat();
        const QTextCharFormat mark = before.charFormat();
        c.setPosition(block.position() - 1);
        c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        if (c.blockFormat() != format)
            c.setBlockFormat(format);
        if (c.blockCharFormat() != mark)
            c.setBlockCharFormat(mark);
        return;
    } else {
        c.setPosition(block.position());
        c.setPosition(block.position() + block.length(), QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
}

void append(QTextDocument *doc, const QString &text)
{
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    if (!doc->isEmpty())
        c.insertBlock();
    c.insertText(text);
}

} // namespace DocumentLines
