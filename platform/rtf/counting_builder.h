#pragma once

#include "platform/rtf/header_tables.h"
#include "platform/rtf/picture_group.h"
#include "platform/rtf/reader_state.h"

#include <QByteArrayView>
#include <QColor>
#include <QString>

#include <algorithm>
#include <vector>

namespace RtfReader {

// What the reader made of the markup, when it builds nothing.
struct Counts
{
    qsizetype characters = 0; // of the paragraphs, their marks and a list's numbers left out
    int paragraphs = 0;
};

// In place of the document builder, for the parsing alone (lexer, groups, destinations, code
// pages): it keeps no text, only what the reader asks of the paragraph being built, so that the
// reader takes every branch it takes when it builds a document.
class CountingBuilder
{
public:
    using Target = Counts *;

    CountingBuilder(Counts *counts, const std::vector<FontEntry> &, const std::vector<QColor> &)
        : m_counts(counts)
    {
    }

    void setCharState(const CharState &) {}

    void append(const unsigned char *latin1, qsizetype n)
    {
        if (n == 0)
            return;
        m_pending += n;
        m_nonBlank += n - std::count(latin1, latin1 + n, ' ');
        m_last = latin1[n - 1];
    }
    void append(char16_t c)
    {
        ++m_pending;
        m_nonBlank += c != u' ';
        m_last = c;
    }

    // A picture is one character of the text; it is not decoded.
    void appendPicture(const PictureGroup &) { append(u'\uFFFC'); }

    int blockCount() const { return m_counts->paragraphs; }

    bool endsWithTab() const { return m_last == u'\t'; }
    // Only ever followed by the end of the paragraph, so what came before the last character
    // need not be known.
    void chopLast()
    {
        if (m_last == 0)
            return;
        --m_pending;
        m_nonBlank -= m_last != u' ';
        m_last = 0;
    }

    void markListItem(const QString &marker)
    {
        m_hasMarker = true;
        m_marker = marker;
    }
    bool hasMarker() const { return m_hasMarker; }
    const QString &marker() const { return m_marker; }

    bool hasContent() const { return m_nonBlank > 0; }

    void endParagraph(const ParaState &, ListItem, const CharState &)
    {
        ++m_counts->paragraphs;
        m_counts->characters += m_pending;
        m_pending = 0;
        m_nonBlank = 0;
        m_last = 0;
        m_hasMarker = false;
        m_marker.clear();
    }

private:
    Counts *m_counts;
    qsizetype m_pending = 0; // characters of the paragraph being built
    qsizetype m_nonBlank = 0;
    char16_t m_last = 0; // 0: none, or not known
    bool m_hasMarker = false;
    QString m_marker;
};

// The markup read as read() reads it, into counts alone.
Counts scan(QByteArrayView data);

} // namespace RtfReader
