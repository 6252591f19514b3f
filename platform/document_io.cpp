#include "platform/document_io.h"

#include <QTextDocument>

// Placeholder until the RTF reader and writer land.
namespace DocumentIo {

void load(const QByteArray &data, QTextDocument *doc)
{
    QString text = QString::fromUtf8(data);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    doc->setPlainText(text);
}

QByteArray saveRtf(const QTextDocument &doc) { return doc.toPlainText().toUtf8() + "\n"; }

} // namespace DocumentIo
