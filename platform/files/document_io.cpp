#include "platform/files/document_io.h"

#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/text/rich_text_properties.h"
#include "platform/text/text_decoding.h"

#include <QTextCursor>
#include <QTextDocument>

namespace DocumentIo {

namespace {

// As QTextDocument::setPlainText, with the lines of a paragraph too long to wrap kept as they are
// before anything is laid out.
void setPlainText(QTextDocument *doc, const QString &text)
{
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor c(doc);
    c.beginEditBlock();
    bool first = true;
    for (const QStringView paragraph : QStringView(text).tokenize(u'\n')) {
        QTextBlockFormat format;
        format.setNonBreakableLines(RichText::hasUnwrappableWord(paragraph));
        if (!format.nonBreakableLines())
            format = QTextBlockFormat();
        if (first)
            c.setBlockFormat(format);
        else
            c.insertBlock(format, QTextCharFormat());
        first = false;
        c.insertText(paragraph.toString());
    }
    c.endEditBlock();
    doc->setUndoRedoEnabled(undo);
}

} // namespace

void load(const QByteArray &data, QTextDocument *doc)
{
    // Every readable byte sequence is either RTF or, in Windows-1252 at worst, plain text, so
    // loading only fails when the file cannot be read at all; the caller reports that.
    if (RtfReader::isRtf(data))
        RtfReader::read(data, doc);
    else
        setPlainText(doc, TextDecoding::plainDocumentText(data));
}

QByteArray saveRtf(const QTextDocument &doc)
{
    return RtfWriter::write(doc);
}

QByteArray saveRtf(const QTextDocument &doc, int lines, const QString &lastLine)
{
    return RtfWriter::writeWithLastLine(doc, lines, lastLine);
}

} // namespace DocumentIo
