#pragma once

#include <QByteArray>
#include <QChar>
#include <QStringDecoder>

#include <functional>

// Characters of the text as the markup gives them, in bytes of a code page, \uN values or as
// themselves, handed on one by one: the bytes of a multi-byte code page are decoded together,
// surrogate halves are joined (a lone half becomes U+FFFD), and the symbol font's bullet becomes
// U+2022.
namespace RtfReader {

// The common cases, a character on its own or a byte of a single-byte code page with nothing
// waiting, are inline: every character of the text passes here.
class TextSink
{
public:
    explicit TextSink(std::function<void(char16_t)> put) : m_put(std::move(put)) {}

    // A byte of text in the code page: raw in the markup or from \'hh. table is the code page's
    // high half when it has one byte per character, else nullptr.
    void byte(unsigned char b, int codePage, const char16_t *table)
    {
        if (!m_trailPending && m_pending.isEmpty() && (b < 0x80 || table))
            sinkChar(b < 0x80 ? char16_t(b) : table[b - 0x80]);
        else
            multiByte(b, codePage, table);
    }
    // \uN: signed 16 bits by the book, but writers also give unsigned values and, rarely, whole
    // code points.
    void unicode(int value);
    void character(char16_t c)
    {
        flushPending();
        sinkChar(c);
    }

    // Whether the last byte began a two-byte character whose second byte is still to come.
    bool trailPending() const { return m_trailPending; }
    void flushPending()
    {
        m_trailPending = false;
        if (!m_pending.isEmpty())
            decodePending();
    }
    void flushSurrogate()
    {
        if (m_highSurrogate) {
            m_highSurrogate = 0;
            m_put(0xFFFD);
        }
    }

private:
    void multiByte(unsigned char b, int codePage, const char16_t *table);
    void decodePending();

    // A high surrogate waits for its low half.
    void sinkChar(char16_t c)
    {
        if (m_highSurrogate || QChar::isSurrogate(c))
            surrogate(c);
        else
            m_put(c == 0xF0B7 ? char16_t(0x2022) : c); // the symbol font's bullet
    }
    void surrogate(char16_t c);

    std::function<void(char16_t)> m_put;
    QByteArray m_pending; // bytes of a multi-byte code page, decoded together
    int m_pendingCodePage = 0;
    bool m_trailPending = false;
    QStringDecoder m_decoder;
    int m_decoderCodePage = 0;
    char16_t m_highSurrogate = 0;
};

} // namespace RtfReader
