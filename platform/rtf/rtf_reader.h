#pragma once

#include <QByteArrayView>

class QTextDocument;

// Rich Text Format into a QTextDocument, for the RTF that people actually have: classic rich-edit
// controls, word processors, and broken or hostile files.
//
// Every run gets its whole look, font, size, colour and styles, from the file or from RTF's own
// defaults where the file says nothing, so that loaded text keeps it when the editor's defaults
// change. Indents are kept in twips
// (platform/text/rich_text_properties.h). The paragraph mark that ends the last paragraph does not
// open an empty line: "a\par}" is one paragraph, "a\par\par}" two.
//
// Reading never fails and never recurses: groups nest on an explicit stack with a depth cap, and
// every count and parameter is clamped, so time and memory stay proportional to the input.
namespace RtfReader {

// Whether the bytes, after optional whitespace and a UTF-8 byte order mark, open with "{\rtf".
bool isRtf(QByteArrayView data);

// Replaces the document's content and empties its undo stack; the document's default font is
// not touched.
void read(QByteArrayView data, QTextDocument *doc);

} // namespace RtfReader
