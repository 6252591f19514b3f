#include "platform/rtf/rtf_writer.h"

#include "platform/text/rich_text_properties.h"
#include "platform/text/text_decoding.h"
#include "platform/text/text_picture.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace RtfWriter {

namespace {

using namespace std::string_view_literals;

constexpr int MaxHalfPoints = 3276;
const QString SymbolFont = QStringLiteral("Symbol");

// The bytes written so far. The writer appends a few bytes at a time, many times a run, so an
// append is a copy into room already there.
class Output
{
public:
    void reserve(qsizetype n)
    {
        if (n > m_bytes.size())
            m_bytes.resize(n);
    }
    // Room for n more bytes, counted as written.
    char *extend(qsizetype n)
    {
        if (m_used + n > m_bytes.size())
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + n + 4096));
        char *at = m_bytes.data() + m_used;
        m_used += n;
        return at;
    }
    void append(const char *data, qsizetype n) { std::memcpy(extend(n), data, size_t(n)); }
    Output &operator+=(QByteArrayView bytes)
    {
        append(bytes.data(), bytes.size());
        return *this;
    }
    Output &operator+=(char c)
    {
        append(&c, 1);
        return *this;
    }
    Output &operator+=(const Output &other)
    {
        append(other.m_bytes.constData(), other.m_used);
        return *this;
    }
    void swap(Output &other) noexcept
    {
        m_bytes.swap(other.m_bytes);
        std::swap(m_used, other.m_used);
    }
    QByteArray take()
    {
        m_bytes.truncate(m_used);
        m_used = 0;
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes; // its size is the room; m_used of it are written
    qsizetype m_used = 0;
};

enum class ListKind : std::uint8_t
{
    None,
    Bullet,
    Decimal
};

// A run's whole look in the terms of the font and colour tables: what it carries itself, the
// document's defaults for the rest.
struct RunState
{
    int font = -1;
    int halfPoints = 0;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool protect = false;
    QTextCharFormat::VerticalAlignment script = QTextCharFormat::AlignNormal;
    QFont::Capitalization caps = QFont::MixedCase;
    bool symbolFont = false; // its characters go as \\uN: \\'hh would mean symbol positions
    bool picture = false;    // a picture's format: its characters are pictures
};

struct ParaState
{
    Qt::Alignment align = Qt::AlignLeft;
    RichText::Indents indents;
    ListKind kind = ListKind::None;
    QTextListFormat::Style style = QTextListFormat::ListDisc; // of a numbered list
    bool operator==(const ParaState &) const = default;
};

ListKind listKind(const QTextList *list)
{
    if (!list)
        return ListKind::None;
    switch (list->format().style()) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        return ListKind::Decimal;
    default:
        return ListKind::Bullet;
    }
}

// The classic control's word for a numbering style.
const char *numberingWord(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return "\\pnlcltr";
    case QTextListFormat::ListUpperAlpha:
        return "\\pnucltr";
    case QTextListFormat::ListLowerRoman:
        return "\\pnlcrm";
    case QTextListFormat::ListUpperRoman:
        return "\\pnucrm";
    default:
        return "\\pndec";
    }
}

// The number as the list shows it, "c" or "IV".
QByteArray numberText(QTextListFormat::Style style, int n)
{
    QByteArray number;
    if (style == QTextListFormat::ListLowerAlpha || style == QTextListFormat::ListUpperAlpha) {
        for (int v = std::max(n, 1); v > 0; v = (v - 1) / 26)
            number.prepend(char('a' + (v - 1) % 26));
    } else if ((style == QTextListFormat::ListLowerRoman ||
                style == QTextListFormat::ListUpperRoman) &&
               n > 0 && n < 5000) {
        static constexpr std::pair<int, const char *> Numerals[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        for (int v = n; const auto &[value, letters] : Numerals)
            for (; v >= value; v -= value)
                number += letters;
    } else {
        number = QByteArray::number(n);
    }
    if (style == QTextListFormat::ListUpperAlpha || style == QTextListFormat::ListUpperRoman)
        number = number.toUpper();
    return number;
}

const char *familyWord(const QString &name)
{
    static const QHash<QString, const char *> families = {
        {QStringLiteral("arial"), "\\fswiss"},
        {QStringLiteral("helvetica"), "\\fswiss"},
        {QStringLiteral("verdana"), "\\fswiss"},
        {QStringLiteral("tahoma"), "\\fswiss"},
        {QStringLiteral("ms sans serif"), "\\fswiss"},
        {QStringLiteral("calibri"), "\\fswiss"},
        {QStringLiteral("segoe ui"), "\\fswiss"},
        {QStringLiteral("dejavu sans"), "\\fswiss"},
        {QStringLiteral("liberation sans"), "\\fswiss"},
        {QStringLiteral("noto sans"), "\\fswiss"},
        {QStringLiteral("sans serif"), "\\fswiss"},
        {QStringLiteral("times new roman"), "\\froman"},
        {QStringLiteral("times"), "\\froman"},
        {QStringLiteral("georgia"), "\\froman"},
        {QStringLiteral("ms serif"), "\\froman"},
        {QStringLiteral("garamond"), "\\froman"},
        {QStringLiteral("cambria"), "\\froman"},
        {QStringLiteral("dejavu serif"), "\\froman"},
        {QStringLiteral("liberation serif"), "\\froman"},
        {QStringLiteral("noto serif"), "\\froman"},
        {QStringLiteral("courier new"), "\\fmodern"},
        {QStringLiteral("courier"), "\\fmodern"},
        {QStringLiteral("lucida console"), "\\fmodern"},
        {QStringLiteral("consolas"), "\\fmodern"},
        {QStringLiteral("dejavu sans mono"), "\\fmodern"},
        {QStringLiteral("liberation mono"), "\\fmodern"},
        {QStringLiteral("monospace"), "\\fmodern"},
        {QStringLiteral("comic sans ms"), "\\fscript"},
    };
    return families.value(name.toLower(), "\\fnil");
}

bool isSymbolFont(const QString &name)
{
    return name.compare(SymbolFont, Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Webdings"), Qt::CaseInsensitive) == 0;
}

class Writer
{
public:
    // Writes the paragraphs before end (all of them when end is not valid), then appended, if
    // any, as one more paragraph.
    Writer(const QTextDocument &doc, const QTextBlock &end, const QString *appended)
        : m_doc(doc), m_end(end), m_appended(appended), m_defaultFont(doc.defaultFont())
    {
        m_defaultFamily = m_defaultFont.family();
        if (m_defaultFamily.isEmpty())
            m_defaultFamily = QStringLiteral("Arial");
        fontIndex(m_defaultFamily);
        const double points = m_defaultFont.pointSizeF();
        m_defaultHalfPoints =
            points > 0 ? std::clamp(int(std::lround(points * 2)), 2, MaxHalfPoints) : 24;
        const QColor colour = RichText::defaultColour(doc);
        m_defaultColour = colour.isValid() ? colour.rgb() : qRgb(0, 0, 0);
    }

    QByteArray write()
    {
        // The tables stand before the text but are known only once the text has been gone
        // through: the text is written first and the header put before it, in one pass.
        m_out.reserve(m_doc.characterCount() * 2);
        // One copy of the characters, which the runs are views of: a copy a run costs more
        // than the writing of it.
        m_raw = m_doc.toRawText();
        m_needDelimiter = true; // as the header leaves it
        QTextBlock last;
        for (QTextBlock b = m_doc.begin(); written(b); b = b.next()) {
            // Text added to a document without any takes the place of its one empty paragraph.
            const bool replaced =
                m_appended && !last.isValid() && b.length() <= 1 && !written(b.next());
            if (!replaced)
                paragraph(b);
            last = b;
        }
        if (m_appended && last.isValid())
            appendedParagraph(last, *m_appended);
        m_out += '}';
        m_out += LineEnd;
        Output text;
        text.swap(m_out);
        header();
        m_out += text;
        return m_out.take();
    }

private:
    bool written(const QTextBlock &b) const { return b.isValid() && b != m_end; }

    // -- tables

    int fontIndex(const QString &name)
    {
        const auto it = m_fontIndex.constFind(name);
        if (it != m_fontIndex.cend())
            return it.value();
        m_fonts.append(name);
        m_fontIndex.insert(name, int(m_fonts.size()) - 1);
        return int(m_fonts.size()) - 1;
    }

    int colorIndex(QRgb rgb)
    {
        rgb = rgb | 0xFF000000u;
        const auto it = m_colorIndex.constFind(rgb);
        if (it != m_colorIndex.cend())
            return it.value();
        m_colors.push_back(rgb);
        m_colorIndex.insert(rgb, int(m_colors.size()));
        return int(m_colors.size());
    }

    RunState stateOf(const QTextCharFormat &f)
    {
        RunState s;
        QString family = RichText::explicitFamily(f);
        if (family.isEmpty())
            family = m_defaultFamily;
        s.font = fontIndex(family);
        s.symbolFont = isSymbolFont(family);
        s.halfPoints = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
                           ? std::clamp(int(std::lround(f.fontPointSize() * 2)), 2, MaxHalfPoints)
                           : m_defaultHalfPoints;
        s.color = colorIndex(f.hasProperty(QTextFormat::ForegroundBrush) &&
                                     f.foreground().style() != Qt::NoBrush
                                 ? f.foreground().color().rgb()
                                 : m_defaultColour);
        s.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold
                                                        : m_defaultFont.weight() >= QFont::DemiBold;
        s.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : m_defaultFont.italic();
        if (f.hasProperty(QTextFormat::TextUnderlineStyle))
            s.underline = f.underlineStyle() != QTextCharFormat::NoUnderline;
        else if (f.hasProperty(QTextFormat::FontUnderline))
            s.underline = f.boolProperty(QTextFormat::FontUnderline);
        else
            s.underline = m_defaultFont.underline();
        s.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut()
                                                             : m_defaultFont.strikeOut();
        s.protect = f.boolProperty(RichText::Protected);
        s.picture = f.isImageFormat();
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
            f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            s.script = f.verticalAlignment();
        const QFont::Capitalization caps = f.hasProperty(QTextFormat::FontCapitalization)
                                               ? f.fontCapitalization()
                                               : m_defaultFont.capitalization();
        if (caps == QFont::AllUppercase || caps == QFont::SmallCaps)
            s.caps = caps;
        return s;
    }

    // A document has few distinct formats and many runs: each format is looked at once, and
    // fetched only then.
    template <class Format> const RunState &stateOfIndex(int formatIndex, Format format)
    {
        const auto it = m_states.constFind(formatIndex);
        if (it != m_states.cend())
            return it.value();
        return m_states.insert(formatIndex, stateOf(format())).value();
    }

    const RunState &stateOf(const QTextFragment &f)
    {
        return stateOfIndex(f.charFormatIndex(), [&f] { return f.charFormat(); });
    }

    const RunState &markStateOf(const QTextBlock &b)
    {
        return stateOfIndex(b.charFormatIndex(), [&b] { return b.charFormat(); });
    }

    void header()
    {
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i) {
            const QString &name = m_fonts.at(i);
            const bool symbol = isSymbolFont(name);
            m_out += "{\\f" + QByteArray::number(i) + (symbol ? "\\fnil" : familyWord(name)) +
                     "\\fcharset" + (symbol ? "2" : "0") + ' ';
            m_needDelimiter = false;
            QString clean = name;
            clean.remove(u';');
            text(clean, false);
            m_out += ";}";
        }
        m_out += '}';
        m_out += LineEnd;
        m_out += "{\\colortbl ;";
        for (QRgb c : m_colors) {
            m_out += "\\red" + QByteArray::number(qRed(c)) + "\\green" +
                     QByteArray::number(qGreen(c)) + "\\blue" + QByteArray::number(qBlue(c)) + ';';
        }
        m_out += '}';
        m_out += LineEnd;
        m_out += "\\viewkind4\\uc1";
        m_needDelimiter = true;
    }

    // -- paragraphs

    // Consecutive list paragraphs of one kind are one list, whatever QTextList they belong to:
    // the classic control knows numbering only as a paragraph property.
    void paragraph(const QTextBlock &b)
    {
        paragraphFormat(b);
        if (b.length() <= 1)
            switchTo(markStateOf(b));
        // A fragment finds its own position only through the document's tree.
        qsizetype at = b.position();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const RunState s = stateOf(f);
            const QStringView chars = QStringView(m_raw).sliced(at, f.length());
            at += f.length();
            if (s.picture) {
                // Text typed with a picture's format is text all the same.
                const QTextImageFormat image = f.charFormat().toImageFormat();
                for (qsizetype i = 0; i < chars.size(); ++i) {
                    if (chars[i] == QChar::ObjectReplacementCharacter) {
                        picture(image);
                    } else {
                        switchTo(s);
                        text(chars.sliced(i, 1), s.symbolFont);
                    }
                }
                continue;
            }
            switchTo(s);
            text(chars, s.symbolFont);
        }
        endParagraph();
    }

    // A paragraph that a cursor at the end of `like` would insert: like's paragraph format and
    // list, and the format of the text at like's end.
    void appendedParagraph(const QTextBlock &like, const QString &content)
    {
        // After a list the line is a paragraph of its own: as one more item, other word
        // processors would number it, and save it back with their own marker in front.
        const ParaState &likePara = paraStateOf(like);
        paragraphFormat(likePara.kind == ListKind::None ? likePara : ParaState{});
        RunState s;
        if (like.length() <= 1) {
            s = markStateOf(like);
        } else {
            const QTextFragment f = (--like.end()).fragment();
            s = stateOf(f);
        }
        switchTo(s);
        text(content, s.symbolFont);
        endParagraph();
    }

    void endParagraph()
    {
        m_out += "\\par";
        m_out += LineEnd;
        m_needDelimiter = false;
    }

    // Like the runs, paragraphs share a few formats.
    const ParaState &paraStateOf(const QTextBlock &b)
    {
        const int index = b.blockFormatIndex();
        const auto it = m_paraStates.constFind(index);
        if (it != m_paraStates.cend())
            return it.value();
        const QTextBlockFormat bf = b.blockFormat();
        ParaState para;
        if (bf.alignment() & Qt::AlignHCenter)
            para.align = Qt::AlignHCenter;
        else if (bf.alignment() & Qt::AlignRight)
            para.align = Qt::AlignRight;
        para.indents = RichText::indents(bf);
        para.kind = listKind(b.textList());
        if (para.kind == ListKind::Decimal)
            para.style = b.textList()->format().style();
        return m_paraStates.insert(index, para).value();
    }

    void paragraphFormat(const QTextBlock &b) { paragraphFormat(paraStateOf(b)); }

    void paragraphFormat(const ParaState para)
    {
        // Fonts and colours are numbered in the order the text first uses them, so that equal
        // documents give equal tables; the bullets' font comes before their paragraph's runs.
        if (para.kind == ListKind::Bullet && m_symbol < 0)
            m_symbol = fontIndex(SymbolFont);
        m_number =
            para.kind == m_para.kind && para.style == m_para.style && !m_first ? m_number + 1 : 1;
        if (m_first || !(para == m_para)) {
            word("\\pard"sv);
            if (para.kind != ListKind::None)
                marker(para);
            // \pard ends the numbering, so every \pard of a list paragraph names it again.
            if (para.kind == ListKind::Bullet) {
                m_out += "{\\*\\pn\\pnlvlblt\\pnf" + QByteArray::number(m_symbol) +
                         "\\pnindent0{\\pntxtb\\'B7}}";
                m_needDelimiter = false;
            } else if (para.kind == ListKind::Decimal) {
                m_out += "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart" +
                         QByteArray::number(m_number) + numberingWord(para.style) + "{\\pntxta.}}";
                m_needDelimiter = false;
            }
            const RichText::Indents &in = para.indents;
            if (in.offsetTwips != 0)
                word("\\fi"sv, -in.offsetTwips);
            if (in.firstTwips + in.offsetTwips != 0)
                word("\\li"sv, in.firstTwips + in.offsetTwips);
            if (in.rightTwips != 0)
                word("\\ri"sv, in.rightTwips);
            if (para.align == Qt::AlignHCenter)
                word("\\qc"sv);
            else if (para.align == Qt::AlignRight)
                word("\\qr"sv);
            m_para = para;
            m_first = false;
        } else if (para.kind != ListKind::None) {
            marker(para);
        }
    }

    void marker(const ParaState &para)
    {
        if (para.kind == ListKind::Bullet)
            m_out += "{\\pntext\\f" + QByteArray::number(m_symbol) + "\\'B7\\tab}";
        else
            m_out += "{\\pntext\\f0 " + numberText(para.style, m_number) + ".\\tab}";
        m_needDelimiter = false;
    }

    // -- pictures

    // PNG and JPEG as themselves with the size they are shown at, which every word processor
    // reads; any other kind as it was read. A picture without data (HTML pasted with a link to
    // one) has nothing to write.
    void picture(const QTextImageFormat &f)
    {
        const QByteArray source = f.property(RichText::PictureSource).toByteArray();
        if (TextPicture::kindOf(f) == TextPicture::Kind::Other && !source.isEmpty()) {
            m_out += source;
            m_needDelimiter = false;
            return;
        }
        const QByteArray data = f.property(RichText::PictureData).toByteArray();
        const TextPicture::Kind kind = TextPicture::sniff(data);
        if (kind == TextPicture::Kind::None)
            return;
        QBuffer buffer;
        buffer.setData(data);
        QSize pixels = QImageReader(&buffer).size();
        if (!pixels.isValid())
            pixels = QSize(1, 1);
        const double width = f.width() > 0 ? f.width() : pixels.width();
        const double height = f.height() > 0 ? f.height() : pixels.height();
        m_out += kind == TextPicture::Kind::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
        word("\\picw"sv, pixels.width());
        word("\\pich"sv, pixels.height());
        word("\\picwgoal"sv, int(std::lround(width * RichText::TwipsPerPixel)));
        word("\\pichgoal"sv, int(std::lround(height * RichText::TwipsPerPixel)));
        m_out += LineEnd;
        const QByteArray hex = data.toHex();
        for (qsizetype at = 0; at < hex.size(); at += 128) {
            m_out += QByteArrayView(hex).sliced(at, std::min<qsizetype>(128, hex.size() - at));
            m_out += LineEnd;
        }
        m_out += '}';
        m_needDelimiter = false;
    }

    // -- runs

    // From the reader's state after the previous run; that starts with no font and no size, so
    // the first run names them.
    void switchTo(const RunState &d)
    {
        RunState &w = m_written;
        if (d.font != w.font)
            word("\\f"sv, d.font);
        if (d.halfPoints != w.halfPoints)
            word("\\fs"sv, d.halfPoints);
        if (d.color != w.color)
            word("\\cf"sv, d.color);
        toggle(w.bold, d.bold, "\\b"sv, "\\b0"sv);
        toggle(w.italic, d.italic, "\\i"sv, "\\i0"sv);
        toggle(w.underline, d.underline, "\\ul"sv, "\\ulnone"sv);
        toggle(w.strike, d.strike, "\\strike"sv, "\\strike0"sv);
        toggle(w.protect, d.protect, "\\protect"sv, "\\protect0"sv);
        // \super0 and \sub0 rather than \nosupersub, which some readers do not know.
        if (d.script != w.script) {
            if (w.script == QTextCharFormat::AlignSuperScript)
                word("\\super0"sv);
            else if (w.script == QTextCharFormat::AlignSubScript)
                word("\\sub0"sv);
            if (d.script == QTextCharFormat::AlignSuperScript)
                word("\\super"sv);
            else if (d.script == QTextCharFormat::AlignSubScript)
                word("\\sub"sv);
        }
        if (d.caps != w.caps) {
            if (w.caps != QFont::MixedCase)
                word(w.caps == QFont::AllUppercase ? "\\caps0" : "\\scaps0");
            if (d.caps != QFont::MixedCase)
                word(d.caps == QFont::AllUppercase ? "\\caps" : "\\scaps");
        }
        w = d;
    }

    void toggle(bool written, bool wanted, std::string_view on, std::string_view off)
    {
        if (written != wanted)
            word(wanted ? on : off);
    }

    void word(std::string_view w)
    {
        m_out.append(w.data(), qsizetype(w.size()));
        m_needDelimiter = true;
    }

    // Runs change the font, size or colour all the time: the number goes out without a
    // string of its own.
    void word(std::string_view w, int n)
    {
        m_out.append(w.data(), qsizetype(w.size()));
        char number[12];
        m_out.append(number, std::to_chars(number, number + sizeof number, n).ptr - number);
        m_needDelimiter = true;
    }

    static bool isPlain(char16_t c)
    {
        return c >= 0x20 && c < 0x80 && c != u'\\' && c != u'{' && c != u'}';
    }

    void text(QStringView s, bool symbolRun)
    {
        static constexpr char Hex[] = "0123456789abcdef";
        // Plain characters go out a stretch at a time; everything else is an escape of its own.
        const char16_t *p = s.utf16();
        const char16_t *const end = p + s.size();
        while (p < end) {
            const char16_t *plain = p;
            while (plain < end && isPlain(*plain))
                ++plain;
            if (plain > p) {
                if (m_needDelimiter) {
                    m_out += ' ';
                    m_needDelimiter = false;
                }
                std::transform(p, plain, m_out.extend(plain - p),
                               [](char16_t c) { return char(c); });
                p = plain;
                if (p == end)
                    break;
            }
            const char16_t c = *p++;
            if (c == u'\\' || c == u'{' || c == u'}') {
                m_out += '\\';
                m_out += char(c);
                m_needDelimiter = false;
            } else if (c == u'\t') {
                word("\\tab"sv);
            } else if (c == 0x2028) {
                word("\\line"sv);
            } else if (c < 0x20 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1) {
                continue;
            } else if (const int b = symbolRun ? -1 : TextDecoding::windows1252Byte(c); b >= 0) {
                m_out += "\\'";
                m_out += Hex[b >> 4];
                m_out += Hex[b & 15];
                m_needDelimiter = false;
            } else {
                // The fallback is an escape too: readers that take a plain "?" as the fallback
                // of \\uc1 have been seen to drop the character after it.
                char number[20] = "\\u";
                char *last = std::to_chars(number + 2, number + 14, int(std::int16_t(c))).ptr;
                const int fallback = approximation(c);
                *last++ = '\\';
                *last++ = '\'';
                *last++ = Hex[fallback >> 4];
                *last++ = Hex[fallback & 15];
                m_out.append(number, last - number);
                m_needDelimiter = false;
            }
        }
    }

    // The Windows-1252 byte a reader without Unicode shows for c: the letter without its
    // accents where the code page has that, else a question mark.
    int approximation(char16_t c)
    {
        const auto it = m_approximations.constFind(c);
        if (it != m_approximations.cend())
            return it.value();
        int byte = '?';
        if (!QChar::isSurrogate(c)) {
            const QString decomposed = QString(QChar(c)).normalized(QString::NormalizationForm_KD);
            if (!decomposed.isEmpty() && decomposed.at(0).unicode() >= 0x20) {
                const int b = TextDecoding::windows1252Byte(decomposed.at(0).unicode());
                if (b >= 0x20)
                    byte = b;
            }
        }
        m_approximations.insert(c, byte);
        return byte;
    }

    const QTextDocument &m_doc;
    const QTextBlock m_end;
    const QString *m_appended;
    const QFont m_defaultFont;
    QString m_defaultFamily;
    int m_defaultHalfPoints = 24;
    QRgb m_defaultColour = 0;
    Output m_out;
    QString m_raw; // the document's characters, as its positions count them
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    QHash<int, RunState> m_states; // by the document's format index
    QHash<int, ParaState> m_paraStates;
    QHash<char16_t, int> m_approximations;
    int m_symbol = -1; // font of the bullets
    RunState m_written;
    ParaState m_para;
    int m_number = 0; // of the paragraph in its list
    bool m_first = true;
    bool m_needDelimiter = false;
};

} // namespace

QByteArray write(const QTextDocument &doc)
{
    return Writer(doc, QTextBlock(), nullptr).write();
}

QByteArray writeWithLastLine(const QTextDocument &doc, int paragraphs, const QString &line)
{
    const QTextBlock end = doc.findBlockByNumber(std::max(paragraphs, 1));
    return Writer(doc, end, &line).write();
}

} // namespace RtfWriter
