#pragma once

#include <QByteArray>

class QTextDocument;

// A whole QTextDocument as Rich Text Format, in the shape a classic rich-edit control writes:
//
//   {\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
//   {\colortbl ;\red0\green0\blue0;}
//   \viewkind4\uc1\pard\f0\fs22\cf1 hello\par
//   }
//
// Every run names its font, size, colour and styles, so that any word processor shows the note
// as the editor does: what the run carries itself, and for the rest the document's defaults (its
// default font, and the colour of RichText::defaultColour, black when it has none). Font 0 is
// the default font. Every paragraph ends with "\par" and a line end, the last one too; lines end
// as the classic control ends them, with CR LF. Characters of code page 1252 are written as \'hh,
// others as \uN followed by the nearest Windows-1252 character as \'hh. The output depends on
// nothing but the document and its defaults, byte for byte, and RtfReader::read gives the
// document back.
namespace RtfWriter {

inline constexpr char LineEnd[] = "\r\n";

QByteArray write(const QTextDocument &doc);
// The document as it would be with only its first `paragraphs` paragraphs (at least one), each
// as it is, and then one more paragraph holding line, formatted as a cursor at the end of those
// would format a paragraph it inserts: the last one's paragraph format, the format of the text at
// its end; after a list item it is a plain paragraph outside the list. When what is kept is one
// empty paragraph, line takes its place, as text typed into an empty document would. Byte for byte
// what write() gives for a copy edited so and given this document's defaults, without the copy.
QByteArray writeWithLastLine(const QTextDocument &doc, int paragraphs, const QString &line);

} // namespace RtfWriter
