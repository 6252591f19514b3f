#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// A note's whole content as file bytes: RTF when the bytes are RTF, plain text otherwise.
namespace DocumentIo {

// Replaces the document's content. Throws AppError("Failed to Load Stream") when the bytes can be
// loaded neither as RTF nor as plain text.
void load(const QByteArray &data, QTextDocument *doc);
QByteArray saveRtf(const QTextDocument &doc);
// The first `lines` lines of the document (at least one) and then one more line, as RTF: what a
// copy with the line appended would give, without the copy.
QByteArray saveRtf(const QTextDocument &doc, int lines, const QString &lastLine);

} // namespace DocumentIo
