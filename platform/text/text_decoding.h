#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// Bytes to text the way Windows programs wrote them: code pages by number, RTF font character
// sets, and plain text that is UTF-8 when it is valid UTF-8 and Windows-1252 otherwise.
namespace TextDecoding {

// UTF-16 or UTF-32 when the bytes begin with its byte order mark, else UTF-8 (without its byte
// order mark) when the bytes are valid UTF-8, else Windows-1252; no mark is kept.
// Never fails: every byte has a meaning in Windows-1252.
QString plainText(QByteArrayView data);

// Plain text as document text: CR LF, CR and LF each end a paragraph and become '\n'; a line end
// at the very end closes the last paragraph without opening an empty one.
QString plainDocumentText(QByteArrayView data);

bool isUtf8(QByteArrayView data);

// The code page an RTF \fcharset stands for; charsets that mean "the document's code page"
// (and unknown ones) give ansiCodePage.
int codePageOfCharset(int charset, int ansiCodePage);

// Code page 1252 is always at hand; so is the symbol character set.
inline constexpr int Windows1252 = 1252;
inline constexpr int SymbolCodePage = 2; // not a Windows code page: the symbol font encoding

// A table of the 128 characters for bytes 0x80..0xFF, or nullptr when the code page needs more
// than one byte per character. Unknown code pages give the Windows-1252 table. The tables live
// as long as the program.
const char16_t *highHalfTable(int codePage);

bool isDoubleByte(int codePage);
// Whether b starts a two-byte character in a double-byte code page.
bool isLeadByte(int codePage, unsigned char b);
// A stateless decoder for the code page; invalid when the code page is not one RTF writers use
// or this Qt cannot convert it.
QStringDecoder decoder(int codePage);
// Decodes a run of bytes with a decoder from decoder(), or as Windows-1252 when it is invalid.
QString decode(QStringDecoder &decoder, QByteArrayView bytes);

// The Windows-1252 byte for ch, or -1 when the code page does not have it.
int windows1252Byte(char16_t ch);

} // namespace TextDecoding
