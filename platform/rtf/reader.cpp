#include "platform/rtf/rtf_reader.h"

#include "platform/rtf/document_builder.h"
#include "platform/rtf/parser.h"

#include <QTextDocument>

namespace RtfReader {

// Stricter than read(): only a byte order mark and blanks may precede the header here, while
// read() searches the first 4096 bytes for it.
bool isRtf(QByteArrayView data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' ||
                               data[i] == '\n' || data[i] == '\f' || data[i] == '\v')) {
        ++i;
    }
    return data.sliced(i).startsWith("{\\rtf");
}

// The undo stack goes: the old content is gone, and recording every insertion would cost a tenth
// of the time for nothing.
void read(QByteArrayView data, QTextDocument *doc)
{
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    Parser<DocumentBuilder>(fromHeader(data), doc).run();
    doc->setUndoRedoEnabled(undo);
}

} // namespace RtfReader
