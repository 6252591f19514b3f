/*
 * Reads RTF in one forward pass into a QTextDocument. The parser dispatches on byte classes, and
 * groups save and restore a State with the destination, formats and code page. Encoded characters
 * pass through sinkChar to sinkText, which routes them by destination to the font table, the list
 * marker or the builder; plain ASCII in the body goes to the builder directly. The builder gathers
 * one paragraph with its format runs and writes it when the paragraph ends. Fonts, colours and
 * lists must precede the text that names them, because their numbers are looked up as the words
 * and paragraph marks are read.
 */
#include "platform/rtf_reader.h"

#include "platform/rich_text_properties.h"
#include "platform/text_decoding.h"

#include <QColor>
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace RtfReader {

namespace {

// ---------------------------------------------------------------------------------------------
// Keywords

// clang-format off
enum class Kw : std::uint8_t {
    Unknown,
    // structure and character sets
    Rtf, Ansi, Mac, Pc, Pca, Ansicpg, Deff, Uc, U, Bin, Upr, Ud,
    // destinations
    Fonttbl, Colortbl, Pn, Pntext, Listtext, Listtable, Listoverridetable, Defchp, Skip,
    // tables in the header
    F, Fcharset, Cpg, Red, Green, Blue,
    List, Listlevel, Levelnfc, Listid, Listoverride, Ls, Ilvl,
    Pnlvlblt, Pnlvlbody, Pnlvlcont, Pnnumbered,
    // character formatting
    Plain, Fs, Cf, B, I, Ul, Ulnone, Ulvariant, Strike, Protect, V,
    // paragraph formatting
    Pard, Ql, Qc, Qr, Qj, Fi, Li, Ri,
    // text
    Par, Break, Line, Tab, Cell, Row, Char,
    // words that only a font table has
    FontFamily,
};

// clang-format on

struct Keyword
{
    std::string_view name;
    Kw kw;
    // Read only for Kw::Char, where bodyWord emits it as text.
    char16_t ch = 0;
};

// clang-format off
constexpr Keyword Keywords[] = {
    {"rtf", Kw::Rtf}, {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca},
    {"ansicpg", Kw::Ansicpg}, {"deff", Kw::Deff}, {"uc", Kw::Uc}, {"u", Kw::U},
    {"bin", Kw::Bin}, {"upr", Kw::Upr}, {"ud", Kw::Ud},

    {"fonttbl", Kw::Fonttbl}, {"colortbl", Kw::Colortbl}, {"pn", Kw::Pn},
    {"pntext", Kw::Pntext}, {"listtext", Kw::Listtext}, {"listtable", Kw::Listtable},
    {"listoverridetable", Kw::Listoverridetable}, {"defchp", Kw::Defchp},

    // Destinations whose content is not part of the text.
    {"stylesheet", Kw::Skip}, {"info", Kw::Skip}, {"header", Kw::Skip}, {"headerl", Kw::Skip},
    {"headerr", Kw::Skip}, {"headerf", Kw::Skip}, {"footer", Kw::Skip}, {"footerl", Kw::Skip},
    {"footerr", Kw::Skip}, {"footerf", Kw::Skip}, {"pict", Kw::Skip}, {"object", Kw::Skip},
    {"themedata", Kw::Skip}, {"colorschememapping", Kw::Skip}, {"datastore", Kw::Skip},
    {"fldinst", Kw::Skip}, {"xmlnstbl", Kw::Skip}, {"revtbl", Kw::Skip}, {"rsidtbl", Kw::Skip},
    {"filetbl", Kw::Skip}, {"generator", Kw::Skip}, {"pgdsctbl", Kw::Skip},
    {"latentstyles", Kw::Skip}, {"footnote", Kw::Skip}, {"annotation", Kw::Skip},
    {"nonshppict", Kw::Skip}, {"shp", Kw::Skip}, {"shpinst", Kw::Skip}, {"shprslt", Kw::Skip},
    {"pntxta", Kw::Skip}, {"pntxtb", Kw::Skip}, {"listpicture", Kw::Skip},
    {"bkmkstart", Kw::Skip}, {"bkmkend", Kw::Skip}, {"template", Kw::Skip},
    {"userprops", Kw::Skip}, {"docvar", Kw::Skip}, {"falt", Kw::Skip}, {"panose", Kw::Skip},
    {"leveltext", Kw::Skip}, {"levelnumbers", Kw::Skip}, {"listname", Kw::Skip},
    {"txe", Kw::Skip}, {"xe", Kw::Skip}, {"tc", Kw::Skip}, {"atnid", Kw::Skip},
    {"atnauthor", Kw::Skip}, {"atnref", Kw::Skip}, {"atrfstart", Kw::Skip},
    {"atrfend", Kw::Skip}, {"protusertbl", Kw::Skip}, {"objdata", Kw::Skip},
    {"objclass", Kw::Skip}, {"ftnsep", Kw::Skip}, {"ftnsepc", Kw::Skip}, {"ftncn", Kw::Skip},
    {"aftnsep", Kw::Skip}, {"aftnsepc", Kw::Skip}, {"aftncn", Kw::Skip},
    {"pnseclvl", Kw::Skip}, {"formfield", Kw::Skip}, {"datafield", Kw::Skip},
    {"fontemb", Kw::Skip}, {"fontfile", Kw::Skip}, {"mmathPr", Kw::Skip},
    {"wgrffmtfilter", Kw::Skip}, {"passwordhash", Kw::Skip}, {"private", Kw::Skip},

    {"f", Kw::F}, {"fcharset", Kw::Fcharset}, {"cpg", Kw::Cpg}, {"red", Kw::Red},
    {"green", Kw::Green}, {"blue", Kw::Blue}, {"list", Kw::List}, {"listlevel", Kw::Listlevel},
    {"levelnfc", Kw::Levelnfc}, {"levelnfcn", Kw::Levelnfc}, {"listid", Kw::Listid},
    {"listoverride", Kw::Listoverride}, {"ls", Kw::Ls}, {"ilvl", Kw::Ilvl},
    {"pnlvlblt", Kw::Pnlvlblt}, {"pnlvlbody", Kw::Pnlvlbody}, {"pnlvl", Kw::Pnlvlbody},
    {"pnlvlcont", Kw::Pnlvlcont}, {"pndec", Kw::Pnnumbered}, {"pnucltr", Kw::Pnnumbered},
    {"pnlcltr", Kw::Pnnumbered}, {"pnucrm", Kw::Pnnumbered}, {"pnlcrm", Kw::Pnnumbered},
    {"pnord", Kw::Pnnumbered}, {"pnordt", Kw::Pnnumbered}, {"pncard", Kw::Pnnumbered},

    {"plain", Kw::Plain}, {"fs", Kw::Fs}, {"cf", Kw::Cf}, {"b", Kw::B}, {"i", Kw::I},
    {"ul", Kw::Ul}, {"ulnone", Kw::Ulnone}, {"uld", Kw::Ulvariant}, {"uldb", Kw::Ulvariant},
    {"ulw", Kw::Ulvariant}, {"ulwave", Kw::Ulvariant}, {"uldash", Kw::Ulvariant},
    {"uldashd", Kw::Ulvariant}, {"uldashdd", Kw::Ulvariant}, {"ulth", Kw::Ulvariant},
    {"ulhwave", Kw::Ulvariant}, {"ulldash", Kw::Ulvariant}, {"ulthd", Kw::Ulvariant},
    {"ulthdash", Kw::Ulvariant}, {"ulthdashd", Kw::Ulvariant}, {"ulthdashdd", Kw::Ulvariant},
    {"ulthldash", Kw::Ulvariant}, {"ululdbwave", Kw::Ulvariant}, {"strike", Kw::Strike},
    {"striked", Kw::Strike}, {"protect", Kw::Protect}, {"v", Kw::V},

    {"pard", Kw::Pard}, {"ql", Kw::Ql}, {"qc", Kw::Qc}, {"qr", Kw::Qr}, {"qj", Kw::Qj},
    {"qd", Kw::Qj}, {"fi", Kw::Fi}, {"li", Kw::Li}, {"ri", Kw::Ri},

    {"par", Kw::Par}, {"page", Kw::Break}, {"sect", Kw::Break}, {"line", Kw::Line},
    {"tab", Kw::Tab}, {"cell", Kw::Cell}, {"nestcell", Kw::Cell}, {"row", Kw::Row},
    {"nestrow", Kw::Row}, {"lquote", Kw::Char, 0x2018}, {"rquote", Kw::Char, 0x2019},
    {"ldblquote", Kw::Char, 0x201C}, {"rdblquote", Kw::Char, 0x201D},
    {"emdash", Kw::Char, 0x2014}, {"endash", Kw::Char, 0x2013}, {"bullet", Kw::Char, 0x2022},
    {"emspace", Kw::Char, 0x2003}, {"enspace", Kw::Char, 0x2002},
    {"qmspace", Kw::Char, 0x2005}, {"zwj", Kw::Char, 0x200D}, {"zwnj", Kw::Char, 0x200C},
    {"ltrmark", Kw::Char, 0x200E}, {"rtlmark", Kw::Char, 0x200F},

    {"fnil", Kw::FontFamily}, {"froman", Kw::FontFamily}, {"fswiss", Kw::FontFamily},
    {"fmodern", Kw::FontFamily}, {"fscript", Kw::FontFamily}, {"fdecor", Kw::FontFamily},
    {"ftech", Kw::FontFamily}, {"fbidi", Kw::FontFamily},
};

// clang-format on

constexpr std::uint32_t hashWord(std::string_view w)
{
    // FNV-1a over the bytes of the word, wrapping at 32 bits. The cast to unsigned keeps a
    // negative char from flipping the upper bits in the XOR.
    std::uint32_t h = 2166136261u;
    for (char c : w)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// An open-addressing hash from a word to its index in Keywords, with -1 for an empty slot. Both
// loops rely on empty slots remaining: in a full table a failed lookup would never end.
class KeywordTable
{
public:
    KeywordTable()
    {
        m_slots.fill(-1);
        for (int i = 0; i < int(std::size(Keywords)); ++i) {
            std::uint32_t h = hashWord(Keywords[i].name) & Mask;
            // Linear probing: a word whose slot is taken moves to the next free one, and the mask
            // wraps from 1023 to 0. If a name were listed twice, the earlier entry would be found.
            while (m_slots[h] >= 0)
                h = (h + 1) & Mask;
            m_slots[h] = std::int16_t(i);
        }
    }

    const Keyword *find(std::string_view w) const
    {
        // Follows the same probe path as the constructor, so the first empty slot proves that the
        // word is not there. The names must be compared because different words can meet on one
        // path; the comparison is exact, case included.
        for (std::uint32_t h = hashWord(w) & Mask; m_slots[h] >= 0; h = (h + 1) & Mask) {
            const Keyword &k = Keywords[m_slots[h]];
            if (k.name == w)
                return &k;
        }
        return nullptr;
    }

private:
    // Works as a modulus only while the number of slots is a power of two.
    static constexpr std::uint32_t Mask = 1023;
    std::array<std::int16_t, Mask + 1> m_slots;
};

const KeywordTable &keywordTable()
{
    // Built on the first call and shared by later ones; the language makes this initialisation
    // happen once even with several threads.
    static const KeywordTable table;
    return table;
}

// ---------------------------------------------------------------------------------------------
// State

enum class Dest : std::uint8_t
{
    // The default, in force before any \rtf, which is how a fragment without a header yields text.
    Body,
    FontTable,
    ColorTable,
    ListMarker, // \pntext, \listtext: the rendered bullet, which our lists draw themselves
    Pn,
    ListTable,
    ListOverrideTable,
    DefaultChar, // \defchp: what \plain resets to
    // Set by skipGroup just before the group closes, so that closeGroup finds no table entry or
    // marker to hand over.
    Skip,
};

enum class ListKind : std::uint8_t
{
    None,
    Bullet,
    Decimal
};
// For bold, italic, underline and strikeout, Unset and Off look alike. Protection tells them
// apart: Unset leaves the property out of the format, Off writes it as false.
enum class Tri : std::uint8_t
{
    Unset,
    Off,
    On
};

// Clamps keep sizes inside what Qt and the classic control accept.
constexpr int MaxHalfPoints = 3276;   // 1638 pt
constexpr int MaxIndentTwips = 31680; // 22 inches
constexpr int MaxUnicodeSkip = 16;
// Groups nested deeper are counted in m_overflow, but their state is not saved.
constexpr int MaxDepth = 256;
constexpr int MaxListLevels = 9;
constexpr int MaxMarkerLength = 32;
constexpr int MaxFontName = 256;
constexpr size_t MaxFonts = 0xFFFE; // slots must fit the 16 bits a format key gives them

// Character formatting as the markup gave it. Font and size keep their "none" values until
// resolved() fills in the defaults, so a default declared later still applies.
struct CharState
{
    int font = -1;      // slot in the font list, -1: the document's default
    int halfPoints = 0; // 0: the document's default size
    int color = 0;      // colour table index, 0: automatic
    Tri bold = Tri::Unset;
    Tri italic = Tri::Unset;
    Tri underline = Tri::Unset;
    Tri strike = Tri::Unset;
    Tri protect = Tri::Unset;
    // Not part of key(): hidden characters are dropped before they reach the builder.
    bool hidden = false;

    // Packs the formatting into one integer for the run test and the format cache. font + 1 fills
    // bits 0 to 15, halfPoints bits 16 to 27 (3276 is below 4096), color bits 28 to 43, and each
    // Tri two bits from 44 on. Bits 54 to 63 stay zero, so no key equals the all-ones value that
    // NoRun and an empty CacheSlot use. A new field that changes the look needs bits here, or two
    // different formats would share a key.
    std::uint64_t key() const
    {
        return std::uint64_t(std::uint16_t(font + 1)) | std::uint64_t(halfPoints) << 16 |
               std::uint64_t(std::uint16_t(color)) << 28 | std::uint64_t(bold) << 44 |
               std::uint64_t(italic) << 46 | std::uint64_t(underline) << 48 |
               std::uint64_t(strike) << 50 | std::uint64_t(protect) << 52;
    }
};

// The three indents are in twips. fi is relative to li, so a hanging indent has a negative fi.
struct ParaState
{
    int fi = 0;
    int li = 0;
    int ri = 0;
    std::uint8_t align = 0; // 0 left, 1 centre, 2 right
    // Set inside a \pn group and copied out when that group closes; \pard clears it.
    ListKind pn = ListKind::None;
    int ls = 0;
    int ilvl = 0;
};

// What a group inherits and gives back: openGroup saves a copy and closeGroup restores it.
// Anything that must outlive its group, such as the font and colour tables, lives in Parser
// instead.
struct State
{
    CharState chr;
    ParaState para;
    Dest dest = Dest::Body;
    int uc = 1;
    int codePage = TextDecoding::Windows1252;
    const char16_t *table = nullptr; // high half of a single-byte code page, else nullptr
    bool uprSkipNext = false;        // \upr: its first group is the ANSI copy
};

struct FontEntry
{
    QString name;
    int charset = -1;
    // When positive, this outranks the charset in the choice of code page.
    int cpg = 0;
};

struct ListDef
{
    int id = 0;
    std::vector<int> levelFormats; // \levelnfc per level
};

// Links the number a paragraph gives with \ls to the id of a list in the list table.
struct ListOverride
{
    int listId = 0;
    int ls = 0;
};

// Takes long long so that a number of up to twelve digits is clamped before it is narrowed.
int clampInt(long long v, int lo, int hi)
{
    return int(std::clamp<long long>(v, lo, hi));
}

// ---------------------------------------------------------------------------------------------
// The document being built: text collects per paragraph with the runs of one format, and goes
// into the document one block and one insertText per run.

class DocumentBuilder
{
public:
    // Fonts and colours are held by reference and still grow while the text is read, so their
    // owner must outlive the builder. The edit block opened here spans all insertions until the
    // destructor closes it.
    DocumentBuilder(QTextDocument *doc, const std::vector<FontEntry> &fonts,
                    const std::vector<QColor> &colors)
        : m_cursor(doc), m_fonts(fonts), m_colors(colors)
    {
        m_cursor.beginEditBlock();
    }
    ~DocumentBuilder() { m_cursor.endEditBlock(); }
    DocumentBuilder(const DocumentBuilder &) = delete;
    DocumentBuilder &operator=(const DocumentBuilder &) = delete;

    // Only notes the format. A run begins when the next character is appended, so a format that no
    // text uses never starts one.
    void setCharState(const CharState &state)
    {
        m_state = state;
        m_key = state.key();
    }

    // Text collects in a plain buffer: appending is the reader's most frequent act.
    void append(const unsigned char *latin1, qsizetype n)
    {
        // Must come before the text grows, since the run records the current length as its start.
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

    int blockCount() const { return m_blocks; }

    bool endsWithTab() const { return !m_text.empty() && m_text.back() == u'\t'; }
    // May leave the last run empty, with its start equal to the length; startRunIfNeeded reuses
    // such a run and endParagraph passes over it.
    void chopLast()
    {
        if (!m_text.empty())
            m_text.pop_back();
    }

    // Kept until endParagraph, so that listKind can tell bullets from numbers by it. An empty
    // marker still counts as one.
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

    // Writes the gathered paragraph: the block with its formats, then one insertion per run, then
    // the list membership, which acts on the block the cursor is in. The caller must have flushed
    // waiting bytes and surrogates first, or they would land in the next paragraph.
    void endParagraph(const ParaState &para, ListKind kind, const CharState &mark)
    {
        // The reference points into m_formats and would dangle if another format were added before
        // its last use below.
        const QTextCharFormat &markFormat = format(mark.key(), mark);
        QTextBlockFormat blockFormat = this->blockFormat(para, kind != ListKind::None);
        if (RichText::hasUnwrappableWord(QStringView(m_text.data(), qsizetype(m_text.size()))))
            blockFormat.setNonBreakableLines(true);
        // A cleared document already has one empty block. The first paragraph takes it over, as
        // inserting another would leave a blank line on top.
        if (m_blocks == 0) {
            m_cursor.setBlockFormat(blockFormat);
            m_cursor.setBlockCharFormat(markFormat);
        } else {
            m_cursor.insertBlock(blockFormat, markFormat);
        }
        ++m_blocks;
        const qsizetype n = qsizetype(m_runs.size());
        const QChar *text = reinterpret_cast<const QChar *>(m_text.data());
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype start = m_runs[i].start;
            // A run ends where the next one begins: starts 0 and 5 in a text of 9 characters give
            // pieces of 5 and 4.
            const qsizetype stop = i + 1 < n ? m_runs[i + 1].start : qsizetype(m_text.size());
            // The document copies the characters, so a view of ours is enough.
            if (stop > start)
                m_cursor.insertText(QString::fromRawData(text + start, stop - start),
                                    m_formats[m_runs[i].format]);
        }
        addToList(kind);
        m_text.clear(); // keeps its buffer for the next paragraph
        m_runs.clear();
        // m_runs is empty now, so the next paragraph must open a run even if the format stays the
        // same.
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
        // No paragraph has this alignment, so the first lookup misses and builds a format.
        std::uint8_t align = 0xFF;
        bool listItem = false;
        bool operator==(const BlockKey &) const = default;
    };
    struct CacheSlot
    {
        std::uint64_t key = ~std::uint64_t(0);
        int index = 0;
    };
    static constexpr std::uint64_t NoRun = ~std::uint64_t(0);

    void startRunIfNeeded()
    {
        if (m_key == m_runKey)
            return;
        m_runKey = m_key;
        const int f = formatIndex(m_key, m_state);
        const qsizetype at = qsizetype(m_text.size());
        // The format changed again with no text between, or the last character was chopped off:
        // the empty run takes the new format.
        if (!m_runs.empty() && m_runs.back().start == at)
            m_runs.back().format = f;
        else
            m_runs.push_back({at, f});
    }

    const QTextCharFormat &format(std::uint64_t key, const CharState &state)
    {
        return m_formats[formatIndex(key, state)];
    }

    // Formats repeat all through a file; a small direct-mapped cache in front of the hash keeps
    // the lookup off the profile.
    int formatIndex(std::uint64_t key, const CharState &state)
    {
        // The multiplication carries the key's low bits upwards, and the shift keeps the top six,
        // an index from 0 to 63.
        CacheSlot &slot = m_cache[(key * 0x9E3779B97F4A7C15ull) >> 58];
        if (slot.key == key)
            return slot.index;
        const auto it = m_formatIndex.constFind(key);
        int index;
        if (it != m_formatIndex.cend()) {
            index = it.value();
        } else {
            // Runs, cache and hash keep positions rather than pointers, so the vector may
            // reallocate.
            m_formats.push_back(charFormat(state));
            index = int(m_formats.size()) - 1;
            m_formatIndex.insert(key, index);
        }
        slot = {key, index};
        return index;
    }

    // The text keeps the look the file gives it whatever the editor's defaults are later, so
    // every run gets all of it: a property the file leaves out is RTF's own default (automatic
    // colour is black, as on paper), and only a file without fonts takes the document's font.
    QTextCharFormat charFormat(const CharState &s) const
    {
        QTextCharFormat f;
        f.setFontFamilies(
            {s.font >= 0 ? m_fonts[s.font].name : m_cursor.document()->defaultFont().family()});
        // 21 half points give 10.5 pt; 0 falls back to 24, which is 12 pt.
        f.setFontPointSize((s.halfPoints > 0 ? s.halfPoints : 24) / 2.0);
        // A second colour table may have come since the index was checked.
        if (s.color > 0 && s.color < int(m_colors.size()) && m_colors[s.color].isValid())
            f.setForeground(m_colors[s.color]);
        else
            f.setForeground(QColor(Qt::black));
        f.setFontWeight(s.bold == Tri::On ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic == Tri::On);
        f.setUnderlineStyle(s.underline == Tri::On ? QTextCharFormat::SingleUnderline
                                                   : QTextCharFormat::NoUnderline);
        f.setFontStrikeOut(s.strike == Tri::On);
        if (s.protect != Tri::Unset)
            f.setProperty(RichText::Protected, s.protect == Tri::On);
        return f;
    }

    // Paragraphs mostly repeat the one before; handing Qt the same format again spares it the
    // hashing of a new one.
    const QTextBlockFormat &blockFormat(const ParaState &p, bool listItem)
    {
        const BlockKey key{p.fi, p.li, p.ri, p.align, listItem};
        if (key == m_blockKey)
            return m_blockFormat;
        QTextBlockFormat f;
        if (p.align == 1)
            f.setAlignment(Qt::AlignHCenter);
        else if (p.align == 2)
            f.setAlignment(Qt::AlignRight);
        // The first value is where the first line starts, the second how far the other lines stand
        // to its right: li 720 with fi -360 gives 360 and 360. A positive fi makes the second one
        // negative.
        RichText::setIndents(f, {p.li + p.fi, -p.fi, p.ri}, listItem);
        m_blockKey = key;
        m_blockFormat = f;
        return m_blockFormat;
    }

    // Puts the block at the cursor into the running list while the kind stays the same. A
    // paragraph outside any list ends it, so numbered items after plain text start a new list, and
    // so does a change between bullets and numbers.
    void addToList(ListKind kind)
    {
        if (kind == ListKind::None) {
            m_list = nullptr;
            return;
        }
        if (m_list && m_listKind == kind) {
            m_list->add(m_cursor.block());
            return;
        }
        QTextListFormat format;
        format.setStyle(kind == ListKind::Bullet ? QTextListFormat::ListDisc
                                                 : QTextListFormat::ListDecimal);
        // A new list format has an indent of 1 in Qt, which would come on top of the indents in
        // the block format.
        format.setIndent(0);
        m_list = m_cursor.createList(format);
        m_listKind = kind;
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
    std::array<CacheSlot, 64> m_cache{};
    BlockKey m_blockKey;
    QTextBlockFormat m_blockFormat;
    int m_blocks = 0;
    bool m_hasMarker = false;
    QString m_marker;
    QTextList *m_list = nullptr;
    ListKind m_listKind = ListKind::None;
};

// ---------------------------------------------------------------------------------------------
// The parser

enum ByteClass : std::uint8_t
{
    Text,
    Backslash,
    Open,
    Close,
    Ignored,
    High
};

// Bytes below 0x20 are layout of the markup and ignored, except the tab, which is text. The three
// structural characters are set last because the loop has marked them as Text.
constexpr std::array<std::uint8_t, 256> makeClasses()
{
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        if (c >= 0x80)
            t[c] = High;
        else if (c < 0x20 && c != '\t')
            t[c] = Ignored;
        else
            t[c] = Text;
    }
    t['\\'] = Backslash;
    t['{'] = Open;
    t['}'] = Close;
    return t;
}

constexpr std::array<std::uint8_t, 256> Classes = makeClasses();

bool isAlpha(unsigned char c)
{
    // Setting bit 0x20 folds capitals onto small letters. '@' becomes 0x60 and '[' becomes 0x7B,
    // just outside the range on either side.
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}
bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(unsigned char c)
{
    if (isDigit(c))
        return c - '0';
    // Folds A to F onto a to f, so both cases are read.
    c |= 0x20;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

struct Word
{
    std::string_view name; // empty when longer than any keyword
    // 0 also when the word has no number; hasParam tells \b from \b0.
    int param = 0;
    bool hasParam = false;
};

// Handlers start after the byte that chose them, except text(), which starts on its first
// character, and they leave m_p on the next unread byte. m_ignorableNext, m_skipChars and
// m_trailPending carry over from one token to the next, so a new handler must respect them.
class Parser
{
public:
    // The builder gets references to vectors that fill as the header is read. The document should
    // be empty, since the first paragraph takes over its first block.
    Parser(QByteArrayView data, QTextDocument *doc)
        : m_p(reinterpret_cast<const unsigned char *>(data.data())), m_end(m_p + data.size()),
          m_builder(doc, m_fonts, m_colors)
    {
        m_stack.reserve(64);
        m_cur.table = TextDecoding::highHalfTable(m_cur.codePage);
    }

    // Each turn consumes at least one byte, so the loop ends. Input that stops before the root
    // group closes still gets its last paragraph from finish().
    void run()
    {
        while (m_p < m_end && !m_done) {
            switch (Classes[*m_p]) {
            case Text:
                text();
                break;
            case Backslash:
                ++m_p;
                control();
                break;
            case Open:
                ++m_p;
                openGroup();
                break;
            case Close:
                ++m_p;
                closeGroup();
                break;
            case Ignored:
                ++m_p;
                break;
            case High:
                // No control word followed the \*, so the group names no destination that could be
                // read.
                if (m_ignorableNext)
                    skipGroup();
                else
                    byte(*m_p++);
                break;
            }
        }
        if (!m_done)
            finish();
    }

private:
    // -- tokens

    void text()
    {
        if (m_ignorableNext) {
            skipGroup();
            return;
        }
        // The second byte of a two-byte character can be an ASCII letter, so one byte goes to the
        // buffer before plain text resumes.
        if (m_trailPending) {
            byte(*m_p++);
            return;
        }
        const unsigned char *s = m_p;
        while (m_p < m_end && Classes[*m_p] == Text)
            ++m_p;
        qsizetype n = m_p - s;
        if (m_skipChars > 0) {
            const qsizetype k = std::min<qsizetype>(n, m_skipChars);
            m_skipChars -= int(k);
            s += k;
            n -= k;
            if (n == 0)
                return;
        }
        flushPending();
        flushSurrogate();
        // Body text goes to the builder in one piece, past sinkChar and sinkText. That works
        // because no surrogate is waiting any more and the class Text holds nothing below 0x20 but
        // the tab.
        if (m_cur.dest == Dest::Body) {
            if (m_cur.chr.hidden)
                return;
            syncCharState();
            m_builder.append(s, n);
            m_afterCell = false;
            return;
        }
        for (qsizetype i = 0; i < n; ++i)
            sinkChar(char16_t(s[i]));
    }

    // Reads what follows a backslash. Letters make a control word; anything else is a symbol of
    // one character, to which \' adds up to two hex digits.
    void control()
    {
        if (m_p >= m_end)
            return;
        const unsigned char c = *m_p;
        if (isAlpha(c)) {
            word(readWord());
            return;
        }
        ++m_p;
        // Does not count as a skipped character; the next token decides whether the group is read
        // or dropped.
        if (c == '*') {
            m_ignorableNext = true;
            return;
        }
        if (m_ignorableNext) {
            skipGroup(); // "\*" names no destination; an escaped brace is not a group's end
            return;
        }
        // Comes before the skip test because a skipped \'hh must consume its digits as well;
        // hexByte does its own counting.
        if (c == '\'') {
            hexByte();
            return;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(c);
            break;
        case '~':
            character(0x00A0);
            break;
        case '-':
            character(0x00AD);
            break;
        case '_':
            character(0x2011);
            break;
        case '\t':
            character(u'\t');
            break;
        // An escaped line end is a paragraph mark. With CR LF only the CR is escaped and the LF is
        // then ignored as layout, so one paragraph results.
        case '\r':
        case '\n':
            if (m_cur.dest == Dest::Body)
                paragraph();
            break;
        default:
            break;
        }
    }

    // Reads letters, an optional signed number and one delimiting space, so \b0 followed by two
    // blanks leaves one blank as text. A minus sign belongs to the word only if a digit follows.
    Word readWord()
    {
        const unsigned char *s = m_p;
        while (m_p < m_end && isAlpha(*m_p))
            ++m_p;
        Word w;
        // The name is a view into the input and is good only as long as the data. A word of more
        // than 32 letters is still consumed, but word() treats its empty name as unknown.
        if (m_p - s <= 32)
            w.name = std::string_view(reinterpret_cast<const char *>(s), size_t(m_p - s));
        bool negative = false;
        if (m_p + 1 < m_end && *m_p == '-' && isDigit(m_p[1])) {
            negative = true;
            ++m_p;
        }
        long long v = 0;
        int digits = 0;
        while (m_p < m_end && isDigit(*m_p)) {
            // Twelve digits fit a long long easily, and further ones are consumed without
            // counting: 99999999999999 is read as 999999999999, which the clamp turns into
            // 2147483647.
            if (digits++ < 12)
                v = v * 10 + (*m_p - '0');
            ++m_p;
        }
        if (digits > 0) {
            w.hasParam = true;
            w.param = clampInt(negative ? -v : v, -2147483647, 2147483647);
        }
        if (m_p < m_end && *m_p == ' ')
            ++m_p;
        return w;
    }

    // The digits are consumed even when the byte is then skipped. With fewer than two digits there
    // is no text, but one skip is still used up.
    void hexByte()
    {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_p < m_end) {
            const int h = hexValue(*m_p);
            if (h < 0)
                break;
            value = value * 16 + h;
            ++digits;
            ++m_p;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (digits == 2)
            byte(static_cast<unsigned char>(value));
    }

    // A byte of text in the current code page: raw in the markup or from \'hh.
    void byte(unsigned char b)
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        // Tested before the ASCII case because a trail byte may be below 0x80: in code page 932,
        // \'83\'5c is one character and not a lead byte followed by a backslash.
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
        // A single-byte code page needs no decoder. Anything still waiting goes out first, to keep
        // the order of the text.
        if (m_cur.table) {
            flushPending();
            sinkChar(m_cur.table[b - 0x80]);
            return;
        }
        // One decoder takes the whole buffer, so bytes of two code pages must not mix in it.
        if (!m_pending.isEmpty() && m_pendingCodePage != m_cur.codePage)
            flushPending();
        m_pendingCodePage = m_cur.codePage;
        m_pending.append(char(b));
        m_trailPending = TextDecoding::isLeadByte(m_cur.codePage, b);
    }

    // Decodes the waiting bytes and sends them on. sinkText goes by the current destination and
    // format, so openGroup() and closeGroup() call this before they touch the state.
    void flushPending()
    {
        m_trailPending = false;
        if (m_pending.isEmpty())
            return;
        // The decoder is kept between calls and replaced only when the code page changes.
        if (m_decoderCodePage != m_pendingCodePage) {
            m_decoder = TextDecoding::decoder(m_pendingCodePage);
            m_decoderCodePage = m_pendingCodePage;
        }
        const QString s = TextDecoding::decode(m_decoder, m_pending);
        m_pending.clear();
        for (QChar c : s)
            sinkChar(c.unicode());
    }

    // \uN: signed 16 bits by the book, but writers also give unsigned values and, rarely, whole
    // code points.
    void unicode(int value)
    {
        flushPending();
        // -3913 becomes 61623, which is 0xF0B7, while 8364 passes as it is. Below -65536 the sum
        // stays negative and, like a value above 0x10FFFF, gives U+FFFD.
        if (value < 0)
            value += 65536;
        if (value < 0 || value > 0x10FFFF) {
            character(0xFFFD);
            return;
        }
        // 128512 is split into 0xD83D and 0xDE00; sinkChar sees them as a pair and passes both on.
        if (value > 0xFFFF) {
            character(QChar::highSurrogate(char32_t(value)));
            character(QChar::lowSurrogate(char32_t(value)));
            return;
        }
        character(char16_t(value));
    }

    // Every character of text passes here, so that a high surrogate waits for its low half.
    void character(char16_t c)
    {
        flushPending();
        sinkChar(c);
    }

    // Holds a high half back until the next character shows whether it has a partner. Without one
    // it becomes U+FFFD and the new character is handled in its own right, so two high halves in a
    // row give one U+FFFD and leave the second waiting.
    void sinkChar(char16_t c)
    {
        if (m_highSurrogate) {
            const char16_t high = m_highSurrogate;
            m_highSurrogate = 0;
            if (QChar::isLowSurrogate(c)) {
                sinkText(high);
                sinkText(c);
                return;
            }
            sinkText(0xFFFD);
        }
        if (QChar::isHighSurrogate(c)) {
            m_highSurrogate = c;
            return;
        }
        if (QChar::isLowSurrogate(c))
            c = 0xFFFD;
        else if (c == 0xF0B7)
            c = 0x2022; // the symbol font's bullet
        sinkText(c);
    }

    // Called ahead of plain text, at paragraph ends and before most control words, where the low
    // half can no longer follow.
    void flushSurrogate()
    {
        if (m_highSurrogate) {
            m_highSurrogate = 0;
            sinkText(0xFFFD);
        }
    }

    // The last stage for a single character: the destination of the current group decides where it
    // goes, and destinations not named in the switch swallow it.
    void sinkText(char16_t c)
    {
        // Characters the document would read as structure, and controls, are not text.
        if ((c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC ||
            c == 0xFEFF) {
            return;
        }
        switch (m_cur.dest) {
        case Dest::Body:
            if (m_cur.chr.hidden)
                return;
            syncCharState();
            m_builder.append(c);
            m_afterCell = false;
            break;
        case Dest::FontTable:
            // The semicolon ends the entry and is not part of the name.
            if (c == u';')
                commitFont();
            else if (m_fontName.size() < MaxFontName)
                m_fontName.append(QChar(c));
            break;
        case Dest::ColorTable:
            if (c == u';')
                commitColor();
            break;
        case Dest::ListMarker:
            if (m_marker.size() < MaxMarkerLength)
                m_marker.append(QChar(c));
            break;
        default:
            break;
        }
    }

    // Hands the format over only when text needs it, so a chain of control words costs one update.
    // Code that changes a visible character property of the state must set m_charDirty, or the
    // text keeps the old look.
    void syncCharState()
    {
        if (m_charDirty) {
            m_builder.setCharState(resolved(m_cur.chr));
            m_charDirty = false;
        }
    }

    // The document's default font and size in place of "none".
    CharState resolved(CharState c) const
    {
        // \deff gives an RTF font number, often before the font table has been read, so its slot
        // is looked up at each use. Without such a font the result stays -1 and the builder takes
        // the document's font.
        if (c.font < 0)
            c.font = m_fontSlots.value(m_defaultFont, -1);
        if (c.halfPoints == 0)
            c.halfPoints = m_defaultHalfPoints;
        return c;
    }

    // -- groups

    void openGroup()
    {
        flushPending();
        m_skipChars = 0;
        if (m_ignorableNext) {
            // "{\*{" names no destination: the group is of no use to us.
            --m_p;
            skipGroup();
            return;
        }
        const bool skipAnsiCopy = m_cur.uprSkipNext;
        m_cur.uprSkipNext = false;
        if (m_stack.size() >= MaxDepth) {
            // Such a group works on the outer state without a copy. closeGroup counts these down
            // before it pops anything, which keeps the braces matched.
            ++m_overflow;
        } else {
            m_stack.push_back(m_cur);
        }
        if (skipAnsiCopy && !startsWith("\\*\\ud"))
            skipGroup();
    }

    // Looks ahead without moving m_p, past blanks and line ends after the brace.
    bool startsWith(std::string_view s) const
    {
        const unsigned char *q = m_p;
        while (q < m_end && (*q == ' ' || *q == '\r' || *q == '\n'))
            ++q;
        return size_t(m_end - q) >= s.size() &&
               std::string_view(reinterpret_cast<const char *>(q), s.size()) == s;
    }

    void closeGroup()
    {
        // The waiting bytes belong to the closing group, so they go out before its destination and
        // format are lost.
        flushPending();
        m_skipChars = 0;
        m_ignorableNext = false;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.empty())
            return; // a stray "}" outside every group
        // The \rtf group itself closes: the document is complete and whatever follows is not read.
        if (m_rootDepth == int(m_stack.size())) {
            finish();
            return;
        }
        const State closed = m_cur;
        m_cur = m_stack.back();
        m_stack.pop_back();
        // The builder may still have the inner group's format.
        m_charDirty = true;
        // A group nested in its own destination, such as one entry inside the font table, hands
        // nothing over; that waits until the destination itself is left.
        if (closed.dest == m_cur.dest)
            return;
        switch (closed.dest) {
        case Dest::FontTable:
            // The last font may lack its semicolon.
            if (!m_fontName.trimmed().isEmpty())
                commitFont();
            m_fontIndex = -1;
            // The fonts are known now, so the code page of the text around the table may be
            // another one.
            refreshCodePage();
            break;
        case Dest::ColorTable:
            if (m_colorHasValue)
                commitColor();
            break;
        case Dest::Pn:
            // The \pn group describes the paragraph around it, so its kind must survive the
            // restored state.
            m_cur.para.pn = closed.para.pn;
            break;
        case Dest::ListMarker:
            m_builder.markListItem(m_marker);
            break;
        default:
            break;
        }
    }

    // Consumes the rest of the current group, minding \bin so that binary data cannot close it.
    void skipGroup()
    {
        m_ignorableNext = false;
        flushPending();
        // The current group is already open, so its own closing brace brings the count to 0. For
        // \{ and \} both characters are stepped over, and they do not count.
        int depth = 1;
        while (m_p < m_end) {
            const unsigned char c = *m_p++;
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (--depth == 0)
                    break;
            } else if (c == '\\' && m_p < m_end) {
                if (isAlpha(*m_p)) {
                    const Word w = readWord();
                    if (w.name == "bin")
                        skipBinary(w);
                } else {
                    ++m_p;
                }
            }
        }
        if (m_overflow == 0)
            m_cur.dest = Dest::Skip; // the state goes with the group; past the cap none was saved
        // The closing brace is consumed already, so only its bookkeeping is left. This also runs
        // when the data ended before the brace.
        closeGroup();
    }

    void skipBinary(const Word &w)
    {
        // A missing or negative length counts as 0, and one beyond the input stops at its end.
        const long long n = w.hasParam ? std::max(0, w.param) : 0;
        m_p += std::min<long long>(n, m_end - m_p);
    }

    // -- control words

    void word(const Word &w)
    {
        const Keyword *k = w.name.empty() ? nullptr : keywordTable().find(w.name);
        const Kw kw = k ? k->kw : Kw::Unknown;
        if (m_ignorableNext) {
            m_ignorableNext = false;
            // Only these words are read after a \*. Any other, known or not, drops its whole
            // group.
            if (kw != Kw::Pn && kw != Kw::Listtable && kw != Kw::Listoverridetable &&
                kw != Kw::Ud && kw != Kw::Defchp) {
                skipGroup();
                return;
            }
        }
        // Handled before the skip count, because the raw bytes must be jumped over even inside a
        // fallback. The word and its data count as one character there.
        if (kw == Kw::Bin) {
            skipBinary(w);
            if (m_skipChars > 0)
                --m_skipChars;
            return;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (kw == Kw::Unknown)
            return;
        if (m_cur.dest == Dest::FontTable && (kw == Kw::Par || kw == Kw::Pard)) {
            // A font table that never closed: the text has begun.
            if (!m_fontName.trimmed().isEmpty())
                commitFont();
            m_cur.dest = Dest::Body;
            refreshCodePage();
        }
        if (kw != Kw::U)
            flushPending();
        if (kw != Kw::U && kw != Kw::Uc)
            flushSurrogate();
        if (isDestination(kw)) {
            destination(kw);
            return;
        }
        // After the destination's own handler the word goes on to bodyWord too, which checks the
        // destination where a word has a second meaning, as \f has in a font table and \ls in the
        // override table.
        switch (m_cur.dest) {
        case Dest::FontTable:
            fontTableWord(kw, w);
            break;
        case Dest::ColorTable:
            colorTableWord(kw, w);
            break;
        case Dest::ListTable:
        case Dest::ListOverrideTable:
            listTableWord(kw, w);
            break;
        case Dest::Pn:
            pnWord(kw);
            break;
        case Dest::DefaultChar:
            // Becomes the size of text that has no \fs of its own. A font given here is lost when
            // the group closes.
            if (kw == Kw::Fs && w.hasParam) {
                m_defaultHalfPoints = clampInt(w.param, 2, MaxHalfPoints);
                m_charDirty = true;
            }
            break;
        default:
            break;
        }
        bodyWord(kw, w, k);
    }

    // These words change where text goes or how the group is read. They end in destination() and
    // do not reach bodyWord.
    static bool isDestination(Kw kw)
    {
        switch (kw) {
        case Kw::Fonttbl:
        case Kw::Colortbl:
        case Kw::Pn:
        case Kw::Pntext:
        case Kw::Listtext:
        case Kw::Listtable:
        case Kw::Listoverridetable:
        case Kw::Defchp:
        case Kw::Skip:
        case Kw::Upr:
        case Kw::Ud:
        case Kw::Rtf:
            return true;
        default:
            return false;
        }
    }

    void destination(Kw kw)
    {
        // Past the depth cap no state is saved, so a destination could not be left again.
        if (m_overflow > 0 && kw != Kw::Ud && kw != Kw::Rtf) {
            skipGroup();
            return;
        }
        switch (kw) {
        case Kw::Rtf:
            // The first \rtf inside a group fixes the root at the current stack size, which is 1
            // for a file that begins with {\rtf1. Without it the depth stays -1 and the data is
            // read to its end.
            if (m_rootDepth < 0 && !m_stack.empty() && m_overflow == 0)
                m_rootDepth = int(m_stack.size());
            break;
        case Kw::Fonttbl:
            m_cur.dest = Dest::FontTable;
            m_fontIndex = -1;
            m_fontName.clear();
            break;
        case Kw::Colortbl:
            m_cur.dest = Dest::ColorTable;
            // A second table starts again at index 0 and does not add to the first.
            m_colors.clear();
            m_colorHasValue = false;
            m_red = m_green = m_blue = 0;
            break;
        case Kw::Pn:
            m_cur.dest = Dest::Pn;
            // The kind for a \pn without a level word; pnWord changes it when one comes.
            m_cur.para.pn = ListKind::Bullet;
            break;
        case Kw::Pntext:
        case Kw::Listtext:
            m_cur.dest = Dest::ListMarker;
            m_marker.clear();
            break;
        case Kw::Listtable:
            m_cur.dest = Dest::ListTable;
            break;
        case Kw::Listoverridetable:
            m_cur.dest = Dest::ListOverrideTable;
            break;
        case Kw::Defchp:
            m_cur.dest = Dest::DefaultChar;
            break;
        case Kw::Upr:
            // Takes effect at the next opening brace within this group.
            m_cur.uprSkipNext = true;
            break;
        case Kw::Skip:
            skipGroup();
            break;
        default:
            break;
        }
    }

    void fontTableWord(Kw kw, const Word &w)
    {
        switch (kw) {
        case Kw::F:
            // A new entry begins: a name whose semicolon is missing is first stored under the
            // number before it.
            if (!m_fontName.trimmed().isEmpty())
                commitFont();
            m_fontName.clear();
            m_fontIndex = w.param;
            m_fontCharset = -1;
            m_fontCpg = 0;
            // The charset of the entry before must not decide how this name is decoded.
            setCodePage(m_ansiCodePage);
            break;
        case Kw::Fcharset:
            m_fontCharset = w.param;
            setCodePage(TextDecoding::codePageOfCharset(w.param, m_ansiCodePage));
            break;
        case Kw::Cpg:
            m_fontCpg = w.param;
            if (w.param > 0)
                setCodePage(w.param);
            break;
        default:
            break;
        }
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        m_fontName.clear();
        // The number is used up by each stored entry, so a second semicolon adds nothing.
        if (m_fontIndex < 0 || name.isEmpty())
            return;
        // A number declared again overwrites its slot, so formats that name the slot stay in
        // range.
        int slot = m_fontSlots.value(m_fontIndex, -1);
        if (slot < 0) {
            if (m_fonts.size() >= MaxFonts)
                return;
            slot = int(m_fonts.size());
            m_fonts.push_back({});
            m_fontSlots.insert(m_fontIndex, slot);
        }
        m_fonts[slot] = {name, m_fontCharset, m_fontCpg};
        m_fontIndex = -1;
    }

    void colorTableWord(Kw kw, const Word &w)
    {
        const int v = clampInt(w.param, 0, 255);
        switch (kw) {
        case Kw::Red:
            m_red = v;
            m_colorHasValue = true;
            break;
        case Kw::Green:
            m_green = v;
            m_colorHasValue = true;
            break;
        case Kw::Blue:
            m_blue = v;
            m_colorHasValue = true;
            break;
        default:
            break;
        }
    }

    // An entry without components becomes an invalid QColor, which stands for the automatic
    // colour. ";\red255\green0\blue0;" gives an invalid entry 0 and red as entry 1, the one \cf1
    // means. The cap keeps each index within the 16 bits of a format key.
    void commitColor()
    {
        if (m_colors.size() < 0xFFFF)
            m_colors.push_back(m_colorHasValue ? QColor(m_red, m_green, m_blue) : QColor());
        m_colorHasValue = false;
        m_red = m_green = m_blue = 0;
    }

    // Serves both list tables, since \listid is a list's own id in one and a reference to a list
    // in the other. Values go to the newest list, level or override, so they must follow the word
    // that opens it; before the first one they are dropped.
    void listTableWord(Kw kw, const Word &w)
    {
        const bool table = m_cur.dest == Dest::ListTable;
        switch (kw) {
        case Kw::List:
            if (table)
                m_lists.push_back({});
            break;
        case Kw::Listlevel:
            if (table && !m_lists.empty() && m_lists.back().levelFormats.size() < MaxListLevels)
                m_lists.back().levelFormats.push_back(0);
            break;
        case Kw::Levelnfc:
            if (table && !m_lists.empty() && !m_lists.back().levelFormats.empty())
                m_lists.back().levelFormats.back() = w.param;
            break;
        case Kw::Listid:
            if (table && !m_lists.empty())
                m_lists.back().id = w.param;
            else if (!table && !m_overrides.empty())
                m_overrides.back().listId = w.param;
            break;
        case Kw::Listoverride:
            if (!table)
                m_overrides.push_back({});
            break;
        case Kw::Ls:
            if (!table && !m_overrides.empty())
                m_overrides.back().ls = w.param;
            break;
        default:
            break;
        }
    }

    void pnWord(Kw kw)
    {
        switch (kw) {
        case Kw::Pnlvlblt:
            m_cur.para.pn = ListKind::Bullet;
            break;
        case Kw::Pnlvlbody:
        case Kw::Pnnumbered:
            m_cur.para.pn = ListKind::Decimal;
            break;
        case Kw::Pnlvlcont:
            m_cur.para.pn = ListKind::None;
            break;
        default:
            break;
        }
    }

    void bodyWord(Kw kw, const Word &w, const Keyword *k)
    {
        CharState &c = m_cur.chr;
        ParaState &para = m_cur.para;
        // \b and \b1 switch on, \b0 switches off. A word without a number has param 0 as well, so
        // hasParam must be asked too.
        const Tri onOff = w.hasParam && w.param == 0 ? Tri::Off : Tri::On;
        switch (kw) {
        case Kw::Ansi:
            setAnsiCodePage(TextDecoding::Windows1252);
            break;
        case Kw::Mac:
            setAnsiCodePage(10000);
            break;
        case Kw::Pc:
            setAnsiCodePage(437);
            break;
        case Kw::Pca:
            setAnsiCodePage(850);
            break;
        case Kw::Ansicpg:
            setAnsiCodePage(w.param > 0 ? w.param : TextDecoding::Windows1252);
            break;
        case Kw::Deff:
            m_defaultFont = w.param;
            refreshCodePage();
            m_charDirty = true;
            break;
        case Kw::Uc:
            m_cur.uc = clampInt(w.param, 0, MaxUnicodeSkip);
            break;
        case Kw::U:
            // Elsewhere the character has no use, but its fallback must still be skipped.
            if (m_cur.dest == Dest::FontTable || m_cur.dest == Dest::Body ||
                m_cur.dest == Dest::ListMarker) {
                unicode(w.param);
            }
            // text(), byte(), hexByte(), control() and word() count this down, and a brace clears
            // it.
            m_skipChars = m_cur.uc;
            break;
        case Kw::Plain:
            // This also ends hidden text, and the font falls back to the default one, whose code
            // page may differ.
            c = CharState{};
            refreshCodePage();
            m_charDirty = true;
            break;
        case Kw::F:
            if (m_cur.dest == Dest::FontTable)
                break;
            // A number the font table lacks gives -1, the default font. The code page follows the
            // font, because \'hh bytes are read in the font's charset.
            c.font = m_fontSlots.value(w.param, -1);
            refreshCodePage();
            m_charDirty = true;
            break;
        case Kw::Fs:
            // \fs0 is raised to 2 half points, since 0 in the state would mean the default size.
            c.halfPoints = w.hasParam ? clampInt(w.param, 2, MaxHalfPoints) : 24;
            m_charDirty = true;
            break;
        case Kw::Cf:
            // Entry 0, missing entries and automatic ones all give 0, so a nonzero index named a
            // real colour when it was set.
            c.color = w.param > 0 && w.param < int(m_colors.size()) && m_colors[w.param].isValid()
                          ? w.param
                          : 0;
            m_charDirty = true;
            break;
        case Kw::B:
            c.bold = onOff;
            m_charDirty = true;
            break;
        case Kw::I:
            c.italic = onOff;
            m_charDirty = true;
            break;
        case Kw::Ul:
        case Kw::Ulvariant:
            c.underline = onOff;
            m_charDirty = true;
            break;
        case Kw::Ulnone:
            c.underline = Tri::Off;
            m_charDirty = true;
            break;
        case Kw::Strike:
            c.strike = onOff;
            m_charDirty = true;
            break;
        case Kw::Protect:
            c.protect = onOff;
            m_charDirty = true;
            break;
        case Kw::V:
            // m_charDirty is not needed: hidden text is stopped before the builder, and no format
            // holds the property.
            c.hidden = onOff == Tri::On;
            break;
        case Kw::Pard:
            // Ends list membership too, since pn and ls are back at none.
            para = ParaState{};
            break;
        case Kw::Ql:
        case Kw::Qj:
            para.align = 0;
            break;
        case Kw::Qc:
            para.align = 1;
            break;
        case Kw::Qr:
            para.align = 2;
            break;
        case Kw::Fi:
            para.fi = clampInt(w.param, -MaxIndentTwips, MaxIndentTwips);
            break;
        case Kw::Li:
            para.li = clampInt(w.param, -MaxIndentTwips, MaxIndentTwips);
            break;
        case Kw::Ri:
            para.ri = clampInt(w.param, -MaxIndentTwips, MaxIndentTwips);
            break;
        case Kw::Ls:
            // In the override table \ls defines a number rather than using it.
            if (m_cur.dest == Dest::Body)
                para.ls = w.param;
            break;
        case Kw::Ilvl:
            para.ilvl = clampInt(w.param, 0, MaxListLevels - 1);
            break;
        case Kw::Par:
            if (m_cur.dest == Dest::Body)
                paragraph();
            break;
        case Kw::Break:
            // A page or section break after a paragraph mark adds no paragraph of its own.
            if (m_cur.dest == Dest::Body && m_builder.hasContent())
                paragraph();
            break;
        case Kw::FontFamily:
            // A font entry strayed out of its table: its name is not text.
            if (m_cur.dest == Dest::Body && m_rootDepth >= 0 && int(m_stack.size()) > m_rootDepth) {
                skipGroup();
            }
            break;
        case Kw::Line:
            character(0x2028);
            break;
        case Kw::Tab:
            character(u'\t');
            break;
        case Kw::Cell:
            character(u'\t');
            // Must follow character(), which clears the flag on its way through sinkText.
            m_afterCell = m_cur.dest == Dest::Body;
            break;
        case Kw::Row:
            if (m_cur.dest == Dest::Body) {
                // The tab of the last cell separates nothing: "a\cell b\cell\row" gives "a", a tab
                // and "b". Text after the last \cell clears m_afterCell, and then nothing is
                // removed.
                if (m_afterCell && m_builder.endsWithTab())
                    m_builder.chopLast();
                paragraph();
            }
            break;
        case Kw::Char:
            // k is not null here, because a word missing from the table has already returned from
            // word().
            character(k->ch);
            break;
        default:
            break;
        }
    }

    // -- code pages

    void setAnsiCodePage(int codePage)
    {
        m_ansiCodePage = codePage;
        // Fonts without a code page of their own depend on the new value.
        refreshCodePage();
    }

    void setCodePage(int codePage)
    {
        m_cur.codePage = codePage;
        m_cur.table = TextDecoding::highHalfTable(codePage);
    }

    // The font's own \cpg comes first, then its charset; without a known font the document's ANSI
    // code page applies.
    int codePageOfSlot(int slot) const
    {
        if (slot < 0 || slot >= int(m_fonts.size()))
            return m_ansiCodePage;
        const FontEntry &f = m_fonts[slot];
        if (f.cpg > 0)
            return f.cpg;
        return TextDecoding::codePageOfCharset(f.charset, m_ansiCodePage);
    }

    void refreshCodePage()
    {
        // Inside a font table the entry's own \fcharset and \cpg rule, and the font of the text
        // must not override them.
        if (m_cur.dest == Dest::FontTable)
            return;
        const int slot =
            m_cur.chr.font >= 0 ? m_cur.chr.font : m_fontSlots.value(m_defaultFont, -1);
        setCodePage(codePageOfSlot(slot));
    }

    // -- paragraphs

    ListKind listKind() const
    {
        // The sources are tried in order: the list tables through \ls, then \pn, then the look of
        // the rendered marker.
        const ParaState &para = m_cur.para;
        if (para.ls > 0) {
            // Searched from the back, so the last of several overrides with one number wins. If
            // its list is missing or has no levels, \pn and the marker decide.
            for (auto o = m_overrides.rbegin(); o != m_overrides.rend(); ++o) {
                if (o->ls != para.ls)
                    continue;
                for (const ListDef &l : m_lists) {
                    if (l.id != o->listId || l.levelFormats.empty())
                        continue;
                    // A level deeper than the list defines takes the deepest there is: \ilvl3 in a
                    // list with one level uses level 0.
                    const int level = std::min<int>(para.ilvl, int(l.levelFormats.size()) - 1);
                    const int nfc = l.levelFormats[level];
                    if (nfc == 23)
                        return ListKind::Bullet;
                    // This value alone makes no list item; the paragraph must also have brought a
                    // rendered marker.
                    if (nfc == 255)
                        return m_builder.hasMarker() ? ListKind::Bullet : ListKind::None;
                    return ListKind::Decimal;
                }
                break;
            }
        }
        if (para.pn != ListKind::None)
            return para.pn;
        if (m_builder.hasMarker()) {
            const QString &marker = m_builder.marker();
            // "1." holds a digit and counts as numbered, while "a)" holds none and counts as a
            // bullet.
            const bool numbered =
                std::any_of(marker.cbegin(), marker.cend(), [](QChar c) { return c.isDigit(); });
            return numbered ? ListKind::Decimal : ListKind::Bullet;
        }
        return ListKind::None;
    }

    void paragraph()
    {
        // Waiting text must reach the builder before the paragraph is written. The character
        // format in force now becomes that of the paragraph mark.
        flushPending();
        flushSurrogate();
        m_builder.endParagraph(m_cur.para, listKind(), resolved(m_cur.chr));
        m_afterCell = false;
    }

    // Reached when the root group closes or the data ends, whichever comes first; m_done keeps
    // run() from calling it a second time.
    void finish()
    {
        flushPending();
        flushSurrogate();
        // A file without text still says how typing in it looks.
        if (m_builder.hasContent() || m_builder.blockCount() == 0)
            m_builder.endParagraph(m_cur.para, listKind(), resolved(m_cur.chr));
        m_done = true;
    }

    // The order of declaration matters: m_end is computed from m_p, and the two vectors stand
    // before the builder so that they are destroyed after it.
    const unsigned char *m_p;
    const unsigned char *m_end;
    std::vector<FontEntry> m_fonts;
    std::vector<QColor> m_colors;
    DocumentBuilder m_builder;

    State m_cur;
    std::vector<State> m_stack;
    int m_overflow = 0;
    // Stack size inside the \rtf group, or -1 until that word is seen.
    int m_rootDepth = -1;
    bool m_done = false;
    bool m_ignorableNext = false;
    // Starts true so that the first text sends its format to the builder.
    bool m_charDirty = true;
    bool m_afterCell = false;
    int m_skipChars = 0;
    char16_t m_highSurrogate = 0;

    int m_ansiCodePage = TextDecoding::Windows1252;
    int m_defaultFont = -1;
    int m_defaultHalfPoints = 24;
    QByteArray m_pending; // bytes of a multi-byte code page, decoded together
    int m_pendingCodePage = 0;
    bool m_trailPending = false;
    QStringDecoder m_decoder;
    int m_decoderCodePage = 0;

    QHash<int, int> m_fontSlots; // RTF font number to slot in m_fonts
    // RTF number of the entry being read, or -1 between entries, when commitFont stores nothing.
    int m_fontIndex = -1;
    int m_fontCharset = -1;
    int m_fontCpg = 0;
    QString m_fontName;

    bool m_colorHasValue = false;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;

    std::vector<ListDef> m_lists;
    std::vector<ListOverride> m_overrides;
    QString m_marker;
};

} // namespace

// Accepts a byte order mark and then blanks before the header, and nothing else, whereas read()
// also finds a header behind other bytes. Empty data gives false, and what follows {\rtf is not
// checked.
bool isRtf(QByteArrayView data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' ||
                               data[i] == '\n' || data[i] == '\f' || data[i] == '\v')) {
        ++i;
    }
    return data.sliced(i).startsWith("{\\rtf");
}

// The undo stack goes: the old content is gone, and recording every insertion would cost a tenth
// of the time for nothing.
void read(QByteArrayView data, QTextDocument *doc)
{
    // What comes before the header (a byte order mark, blanks, mail or clipboard litter) is not
    // part of the document; a fragment without a header is read from its start.
    const qsizetype header = data.first(std::min<qsizetype>(data.size(), 4096)).indexOf("{\\rtf");
    // indexOf gives -1 without a header and 0 with one at the start, and neither needs a cut. A
    // header past the first 4096 bytes is not found.
    if (header > 0)
        data = data.sliced(header);
    // The caller's setting returns at the end, after the temporary Parser is destroyed and its
    // builder has closed the edit block. Undo goes off before clear(), so the clearing is not
    // recorded either.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    Parser(data, doc).run();
    doc->setUndoRedoEnabled(undo);
}

} // namespace RtfReader
