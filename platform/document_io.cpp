#include "platform/document_io.h"

#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"
#include "platform/text_decoding.h"

#include <QTextDocument>

namespace DocumentIo {

void load(const QByteArray &data, QTextDocument *doc)
{
    // Every readable byte sequence is either RTF or, in Windows-1252 at worst, plain text, so
    // loading only fails when the file cannot be read at all; the caller reports that.
    if (RtfReader::isRtf(data))
        RtfReader::read(data, doc);
    else
        doc->setPlainText(TextDecoding::plainDocumentText(data));
}

QByteArray saveRtf(const QTextDocument &doc) { return RtfWriter::write(doc); }

QByteArray saveRtf(const QTextDocument &doc, int lines, const QString &lastLine)
{
    return RtfWriter::writeWithLastLine(doc, lines, lastLine);
}

} // namespace DocumentIo
