#pragma once

#include <QByteArray>

class QTextDocument;

// A note's whole content as file bytes: RTF when the bytes are RTF, plain text otherwise.
namespace DocumentIo {

// Replaces the document's content. Throws AppError("Failed to Load Stream") when the bytes can be
// loaded neither as RTF nor as plain text.
void load(const QByteArray &data, QTextDocument *doc);
QByteArray saveRtf(const QTextDocument &doc);

} // namespace DocumentIo
