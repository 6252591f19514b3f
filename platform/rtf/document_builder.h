#pragma once

#include "platform/rtf/header_tables.h"
#include "platform/rtf/picture_group.h"
#include "platform/rtf/reader_state.h"
#include "platform/text/rich_text_properties.h"
#include "platform/text/text_picture.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <array>
#include <string>
#include <vector>

namespace RtfReader {

// The document being built: text collects per paragraph with the runs of one format, and goes
// into the document one block and one insertText per run.
class DocumentBuilder
{
public:
    using Target = QTextDocument *;

    DocumentBuilder(QTextDocument *doc, const std::vector<FontEntry> &fonts,
                    const std::vector<QColor> &colors)
        : m_cursor(doc), m_fonts(fonts), m_colors(colors)
    {
        m_cursor.beginEditBlock();
    }
    ~DocumentBuilder() { m_cursor.endEditBlock(); }
    DocumentBuilder(const DocumentBuilder &) = delete;
    DocumentBuilder &operator=(const DocumentBuilder &) = delete;

    void setCharState(const CharState &state)
    {
        m_state = state;
        m_key = state.key();
    }

    // Text collects in a plain buffer: appending is the reader's most frequent act.
    void append(const unsigned char *latin1, qsizetype n)
    {
        startRunIfNeeded();
        const size_t at = m_text.size();
        m_text.resize(at + size_t(n));
        std::copy(latin1, latin1 + n, m_text.begin() + qsizetype(at));
    }
    void append(char16_t c)
    {
        startRunIfNeeded();
        m_text.push_back(c);
    }

    // The picture of a {\pict} group, or the box that stands for one that cannot be shown.
    void appendPicture(const PictureGroup &pict)
    {
        QTextImageFormat format;
        if (pict.kind != TextPicture::Kind::Other)
            format = TextPicture::picture(m_cursor.document(), pict.kind, pict.data, pict.size());
        if (format.name().isEmpty())
            format = TextPicture::box(m_cursor.document(), pict.markup, pict.size());
        appendObject(format);
    }

    // A picture, or another object that is one character of its own format.
    void appendObject(const QTextCharFormat &format)
    {
        m_formats.push_back(format);
        const int f = int(m_formats.size()) - 1;
        const qsizetype at = qsizetype(m_text.size());
        if (!m_runs.empty() && m_runs.back().start == at)
            m_runs.back().format = f;
        else
            m_runs.push_back({at, f});
        m_text.push_back(u'\uFFFC');
        m_runKey = NoRun; // the text after it starts a run of its own
    }

    int blockCount() const { return m_blocks; }

    bool endsWithTab() const { return !m_text.empty() && m_text.back() == u'\t'; }
    void chopLast()
    {
        if (!m_text.empty())
            m_text.pop_back();
    }

    void markListItem(const QString &marker)
    {
        m_hasMarker = true;
        m_marker = marker;
    }
    bool hasMarker() const { return m_hasMarker; }
    const QString &marker() const { return m_marker; }

    // Whether the pending paragraph holds more than blanks: trailing blanks after the last
    // paragraph mark are layout of the markup, not a line.
    bool hasContent() const
    {
        return std::any_of(m_text.cbegin(), m_text.cend(), [](char16_t c) { return c != u' '; });
    }

    void endParagraph(const ParaState &para, ListItem item, const CharState &mark)
    {
        // A numbered list that starts elsewhere than at 1 cannot be a list of ours: its items
        // show the numbers of the file as their text.
        const ListKind kind = item.kind;
        const bool listed = kind != ListKind::None && kind != ListKind::Continued;
        const bool inList = m_list && m_listKind == kind;
        const bool asText = listed && ((m_asText && m_listKind == kind) ||
                                       (!inList && isNumbered(kind) && item.start != 1));
        const QTextCharFormat &markFormat = format(mark.key(), mark);
        // An item of the list before goes into it as it is inserted: adding it afterwards
        // would give the block its format a second time.
        const bool joinsList = listed && !asText && inList;
        QTextBlockFormat blockFormat =
            this->blockFormat(para, listed && !asText, joinsList ? m_list->objectIndex() : -1);
        if (RichText::hasUnwrappableWord(QStringView(m_text.data(), qsizetype(m_text.size()))))
            blockFormat.setNonBreakableLines(true);
        if (m_blocks == 0) {
            m_cursor.setBlockFormat(blockFormat);
            m_cursor.setBlockCharFormat(markFormat);
        } else {
            m_cursor.insertBlock(blockFormat, markFormat);
        }
        ++m_blocks;
        if (asText) {
            if (!(m_asText && m_listKind == kind))
                m_textNumber = item.start;
            const QString marker = m_hasMarker ? m_marker : numberText(kind, m_textNumber);
            m_cursor.insertText(marker, m_runs.empty() ? markFormat : m_formats[m_runs[0].format]);
            ++m_textNumber;
        }
        const qsizetype n = qsizetype(m_runs.size());
        const QChar *text = reinterpret_cast<const QChar *>(m_text.data());
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype start = m_runs[i].start;
            const qsizetype stop = i + 1 < n ? m_runs[i + 1].start : qsizetype(m_text.size());
            // The document copies the characters, so a view of ours is enough.
            if (stop > start)
                m_cursor.insertText(QString::fromRawData(text + start, stop - start),
                                    m_formats[m_runs[i].format]);
        }
        if (asText) {
            m_list = nullptr;
            m_listKind = kind;
        } else if (kind != ListKind::Continued && !joinsList) {
            addToList(kind);
        }
        if (kind != ListKind::Continued)
            m_asText = asText;
        m_text.clear(); // keeps its buffer for the next paragraph
        m_runs.clear();
        m_runKey = NoRun;
        m_hasMarker = false;
        m_marker.clear();
    }

private:
    struct Run
    {
        qsizetype start;
        int format;
    };
    struct BlockKey
    {
        int fi = 0;
        int li = 0;
        int ri = 0;
        std::uint8_t align = 0xFF;
        bool listItem = false;
        int list = -1; // the object index of the list it joins
        bool operator==(const BlockKey &) const = default;
    };
    struct CacheSlot
    {
        std::uint64_t key = ~std::uint64_t(0);
        int index = 0;
    };
    static constexpr std::uint64_t NoRun = ~std::uint64_t(0);

    // A run that only changes the markup, not the look, goes on with the run before: the
    // document would join the two anyway, after paying for a second insertion.
    void startRunIfNeeded()
    {
        if (m_key == m_runKey)
            return;
        m_runKey = m_key;
        const int f = formatIndex(m_key, m_state);
        const qsizetype at = qsizetype(m_text.size());
        if (!m_runs.empty() && m_runs.back().start == at) {
            m_runs.back().format = f; // the run before has no text
            if (m_runs.size() > 1 && m_runs[m_runs.size() - 2].format == f)
                m_runs.pop_back();
        } else if (m_runs.empty() || m_runs.back().format != f) {
            m_runs.push_back({at, f});
        }
    }

    const QTextCharFormat &format(std::uint64_t key, const CharState &state)
    {
        return m_formats[formatIndex(key, state)];
    }

    // Formats repeat all through a file; a small direct-mapped cache in front of the hash keeps
    // the lookup off the profile.
    int formatIndex(std::uint64_t key, const CharState &state)
    {
        CacheSlot &slot = m_cache[(key * 0x9E3779B97F4A7C15ull) >> 58];
        if (slot.key == key)
            return slot.index;
        const auto it = m_formatIndex.constFind(key);
        int index;
        if (it != m_formatIndex.cend()) {
            index = it.value();
        } else {
            index = lookIndex(look(state));
            m_formatIndex.insert(key, index);
        }
        slot = {key, index};
        return index;
    }

    // What a run looks like, as far as its format tells. States that differ only where the
    // format does not (\b0 and no \b, automatic colour and a black one from the table) share
    // one format object: the document compares a format with the one it already holds at every
    // insertion, at once when they are the same object, property by property when they are
    // merely equal.
    struct Look
    {
        QString family;
        int halfPoints = 24;
        QRgb colour = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        Tri protect = Tri::Unset; // unset: the format does not say
        Script script = Script::Baseline;
        Caps caps = Caps::Mixed;

        bool operator==(const Look &) const = default;
        friend size_t qHash(const Look &l, size_t seed = 0)
        {
            return qHashMulti(seed, l.family, l.halfPoints, l.colour, l.bold, l.italic, l.underline,
                              l.strike, int(l.protect), int(l.script), int(l.caps));
        }
    };

    // The text keeps the look the file gives it whatever the editor's defaults are later, so
    // every run gets all of it: a property the file leaves out is RTF's own default (automatic
    // colour is black, as on paper), and only a file without fonts takes the document's font.
    Look look(const CharState &s) const
    {
        Look l;
        l.family = s.font >= 0 ? m_fonts[s.font].name : m_cursor.document()->defaultFont().family();
        if (s.halfPoints > 0)
            l.halfPoints = s.halfPoints;
        // A second colour table may have come since the index was checked.
        const bool tableColour =
            s.color > 0 && s.color < int(m_colors.size()) && m_colors[s.color].isValid();
        l.colour = (tableColour ? m_colors[s.color] : QColor(Qt::black)).rgba();
        l.bold = s.bold == Tri::On;
        l.italic = s.italic == Tri::On;
        l.underline = s.underline == Tri::On;
        l.strike = s.strike == Tri::On;
        l.protect = s.protect;
        l.script = s.script;
        l.caps = s.caps;
        return l;
    }

    int lookIndex(const Look &l)
    {
        const auto it = m_lookIndex.constFind(l);
        if (it != m_lookIndex.cend())
            return it.value();
        m_formats.push_back(charFormat(l));
        const int index = int(m_formats.size()) - 1;
        m_lookIndex.insert(l, index);
        return index;
    }

    static QTextCharFormat charFormat(const Look &l)
    {
        QTextCharFormat f;
        f.setFontFamilies({l.family});
        f.setFontPointSize(l.halfPoints / 2.0);
        f.setForeground(QColor::fromRgba(l.colour));
        f.setFontWeight(l.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(l.italic);
        f.setUnderlineStyle(l.underline ? QTextCharFormat::SingleUnderline
                                        : QTextCharFormat::NoUnderline);
        f.setFontStrikeOut(l.strike);
        if (l.protect != Tri::Unset)
            f.setProperty(RichText::Protected, l.protect == Tri::On);
        if (l.script != Script::Baseline)
            f.setVerticalAlignment(l.script == Script::Super ? QTextCharFormat::AlignSuperScript
                                                             : QTextCharFormat::AlignSubScript);
        if (l.caps != Caps::Mixed)
            f.setFontCapitalization(l.caps == Caps::All ? QFont::AllUppercase : QFont::SmallCaps);
        return f;
    }

    // Paragraphs mostly repeat the one before; handing Qt the same format again spares it the
    // hashing of a new one.
    const QTextBlockFormat &blockFormat(const ParaState &p, bool listItem, int list)
    {
        const BlockKey key{p.fi, p.li, p.ri, p.align, listItem, list};
        if (key == m_blockKey)
            return m_blockFormat;
        QTextBlockFormat f;
        if (p.align == 1)
            f.setAlignment(Qt::AlignHCenter);
        else if (p.align == 2)
            f.setAlignment(Qt::AlignRight);
        RichText::setIndents(f, {p.li + p.fi, -p.fi, p.ri}, listItem);
        if (list >= 0)
            f.setObjectIndex(list);
        m_blockKey = key;
        m_blockFormat = f;
        return m_blockFormat;
    }

    void addToList(ListKind kind)
    {
        if (kind == ListKind::None) {
            m_list = nullptr;
            return;
        }
        QTextListFormat format;
        format.setStyle(listStyle(kind));
        format.setIndent(0);
        m_list = m_cursor.createList(format);
        m_listKind = kind;
    }

    static QTextListFormat::Style listStyle(ListKind kind)
    {
        switch (kind) {
        case ListKind::Decimal:
            return QTextListFormat::ListDecimal;
        case ListKind::LowerAlpha:
            return QTextListFormat::ListLowerAlpha;
        case ListKind::UpperAlpha:
            return QTextListFormat::ListUpperAlpha;
        case ListKind::LowerRoman:
            return QTextListFormat::ListLowerRoman;
        case ListKind::UpperRoman:
            return QTextListFormat::ListUpperRoman;
        default:
            return QTextListFormat::ListDisc;
        }
    }

    // What a list of the kind shows for item n, as the item's text.
    static QString numberText(ListKind kind, int n)
    {
        QString number;
        if (kind == ListKind::LowerAlpha || kind == ListKind::UpperAlpha) {
            for (int v = std::max(n, 1); v > 0; v = (v - 1) / 26)
                number.prepend(QChar(u'a' + (v - 1) % 26));
        } else if ((kind == ListKind::LowerRoman || kind == ListKind::UpperRoman) && n > 0 &&
                   n < 4000) {
            static constexpr std::pair<int, const char *> Numerals[] = {
                {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                {5, "v"},    {4, "iv"},   {1, "i"}};
            for (int v = n; const auto &[value, letters] : Numerals)
                for (; v >= value; v -= value)
                    number += QLatin1String(letters);
        } else {
            number = QString::number(n);
        }
        if (kind == ListKind::UpperAlpha || kind == ListKind::UpperRoman)
            number = number.toUpper();
        return number + QStringLiteral(".\t");
    }

    QTextCursor m_cursor;
    const std::vector<FontEntry> &m_fonts;
    const std::vector<QColor> &m_colors;
    CharState m_state;
    std::uint64_t m_key = 0;
    std::uint64_t m_runKey = NoRun;
    std::u16string m_text;
    std::vector<Run> m_runs;
    std::vector<QTextCharFormat> m_formats;
    QHash<std::uint64_t, int> m_formatIndex;
    QHash<Look, int> m_lookIndex;
    std::array<CacheSlot, 64> m_cache{};
    BlockKey m_blockKey;
    QTextBlockFormat m_blockFormat;
    int m_blocks = 0;
    bool m_hasMarker = false;
    QString m_marker;
    QTextList *m_list = nullptr;
    ListKind m_listKind = ListKind::None;
    bool m_asText = false; // the list goes on as text with its numbers
    int m_textNumber = 1;  // of its next item
};

} // namespace RtfReader
