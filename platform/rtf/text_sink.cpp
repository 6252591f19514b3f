/*
 * Turns text bytes and code points into UTF-16 units. Bytes of multi-byte code pages gather in
 * m_pending until an ASCII byte, another code page or a Unicode value flushes them; a high
 * surrogate waits in m_highSurrogate for its low half.
 */
#include "platform/rtf/text_sink.h"

#include "platform/text/text_decoding.h"

#include <QChar>
#include <QString>

namespace RtfReader {

void TextSink::multiByte(unsigned char b, int codePage, const char16_t *table)
{
    // A trail byte may be below 0x80, so this comes before the ASCII test: in Shift-JIS 0x83 0x5C
    // is one character.
    if (m_trailPending) {
        m_pending.append(char(b));
        m_trailPending = false;
        return;
    }
    if (b < 0x80) {
        flushPending();
        sinkChar(b);
        return;
    }
    if (table) {
        flushPending();
        sinkChar(table[b - 0x80]);
        return;
    }
    if (!m_pending.isEmpty() && m_pendingCodePage != codePage)
        flushPending();
    m_pendingCodePage = codePage;
    m_pending.append(char(b));
    m_trailPending = TextDecoding::isLeadByte(codePage, b);
}

void TextSink::decodePending()
{
    if (m_decoderCodePage != m_pendingCodePage) {
        m_decoder = TextDecoding::decoder(m_pendingCodePage);
        m_decoderCodePage = m_pendingCodePage;
    }
    const QString s = TextDecoding::decode(m_decoder, m_pending);
    m_pending.clear();
    for (QChar c : s)
        sinkChar(c.unicode());
}

void TextSink::unicode(int value)
{
    flushPending();
    // RTF writes units above 32767 as negatives: -3913 + 65536 = 61623, which is 0xF0B7.
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0x10FFFF) {
        character(0xFFFD);
        return;
    }
    if (value > 0xFFFF) {
        character(QChar::highSurrogate(char32_t(value)));
        character(QChar::lowSurrogate(char32_t(value)));
        return;
    }
    character(char16_t(value));
}

void TextSink::surrogate(char16_t c)
{
    if (m_highSurrogate) {
        const char16_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (QChar::isLowSurrogate(c)) {
            m_put(high);
            m_put(c);
            return;
        }
        // The waiting half has no partner and becomes U+FFFD; c is then handled on its own.
        m_put(0xFFFD);
    }
    if (QChar::isHighSurrogate(c))
        m_highSurrogate = c;
    else if (QChar::isLowSurrogate(c))
        m_put(0xFFFD);
    else
        sinkChar(c);
}

} // namespace RtfReader
