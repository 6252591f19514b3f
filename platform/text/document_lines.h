#pragma once

#include <QString>

class QTextDocument;

// A document's lines as a classic rich-edit control counts them: one per paragraph, the paragraph
// mark not included. An empty document has no lines.
namespace DocumentLines {

int count(const QTextDocument &doc);
QString line(const QTextDocument &doc, int index);
// Removes paragraph index with its mark (for the last paragraph, the mark before it).
void remove(QTextDocument *doc, int index);
// Adds a new last paragraph formatted like the end of the document.
void append(QTextDocument *doc, const QString &text);

} // namespace DocumentLines
