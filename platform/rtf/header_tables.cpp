/*
 * Builds the font, colour and list tables of an RTF header one control word or character at a
 * time, then answers the body's questions about them. Font and colour entries gather in pending
 * members and move into their vectors at a semicolon, or when the next font or the end of the
 * table shows that the semicolon was left out. List words instead edit the last list or override
 * pushed, so they must arrive in document order. listItem() joins both list tables to find a
 * paragraph's numbering.
 */
#include "platform/rtf/header_tables.h"

#include <algorithm>

namespace RtfReader {

int HeaderTables::codePageOfSlot(int slot, int ansiCodePage) const
{
    if (slot < 0 || slot >= int(m_fonts.size()))
        return ansiCodePage;
    // An explicit \cpg outranks the charset; 0 means none was given.
    const FontEntry &f = m_fonts[slot];
    if (f.cpg > 0)
        return f.cpg;
    return TextDecoding::codePageOfCharset(f.charset, ansiCodePage);
}

void HeaderTables::beginFontTable()
{
    // Fonts already stored stay, so a second font table adds to the first, whereas a new colour
    // table replaces the old one.
    m_fontIndex = -1;
    m_fontName.clear();
}

int HeaderTables::fontTableWord(Kw kw, int param, int ansiCodePage)
{
    switch (kw) {
    case Kw::F:
        // Must run before the index changes, or a name that lacked its semicolon would be stored
        // under the new font number.
        finishFontEntry();
        m_fontName.clear();
        m_fontIndex = param;
        m_fontCharset = -1;
        m_fontCpg = 0;
        return ansiCodePage;
    case Kw::Fcharset:
        m_fontCharset = param;
        return TextDecoding::codePageOfCharset(param, ansiCodePage);
    case Kw::Cpg:
        m_fontCpg = param;
        return param > 0 ? param : 0;
    default:
        return 0;
    }
}

void HeaderTables::fontNameCharacter(char16_t c)
{
    if (c == u';')
        commitFont();
    else if (m_fontName.size() < MaxFontName)
        m_fontName.append(QChar(c));
}

void HeaderTables::finishFontEntry()
{
    if (!m_fontName.trimmed().isEmpty())
        commitFont();
}

void HeaderTables::endFontTable()
{
    finishFontEntry();
    m_fontIndex = -1;
}

void HeaderTables::commitFont()
{
    const QString name = m_fontName.trimmed();
    m_fontName.clear();
    // The index is -1 before the first \f and after a commit, so stray text between entries is
    // dropped here.
    if (m_fontIndex < 0 || name.isEmpty())
        return;
    // A font number defined twice overwrites its own slot, so slot numbers handed out earlier stay
    // valid.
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

void HeaderTables::beginColourTable()
{
    m_colours.clear();
    m_colourHasValue = false;
    m_red = m_green = m_blue = 0;
}

void HeaderTables::colourTableWord(Kw kw, int param)
{
    const int v = clampInt(param, 0, 255);
    switch (kw) {
    case Kw::Red:
        m_red = v;
        m_colourHasValue = true;
        break;
    case Kw::Green:
        m_green = v;
        m_colourHasValue = true;
        break;
    case Kw::Blue:
        m_blue = v;
        m_colourHasValue = true;
        break;
    default:
        break;
    }
}

void HeaderTables::colourTableCharacter(char16_t c)
{
    if (c == u';')
        commitColour();
}

void HeaderTables::endColourTable()
{
    // Stores a last colour that has no semicolon; without a component there is nothing pending, so
    // no extra entry appears.
    if (m_colourHasValue)
        commitColour();
}

void HeaderTables::commitColour()
{
    // An entry with no component becomes an invalid QColor but still takes an index: ";\red255;"
    // gives an invalid colour 0 and red as colour 1.
    if (m_colours.size() < 0xFFFF)
        m_colours.push_back(m_colourHasValue ? QColor(m_red, m_green, m_blue) : QColor());
    m_colourHasValue = false;
    m_red = m_green = m_blue = 0;
}

void HeaderTables::listTableWord(Kw kw, int param, bool table)
{
    switch (kw) {
    case Kw::List:
        if (table)
            m_lists.push_back({});
        break;
    case Kw::Listlevel:
        // Both vectors grow together, so one level index fits either; format 0 and start 1 hold
        // until the level's own words replace them.
        if (table && !m_lists.empty() && m_lists.back().levelFormats.size() < MaxListLevels) {
            m_lists.back().levelFormats.push_back(0);
            m_lists.back().levelStarts.push_back(1);
        }
        break;
    case Kw::Levelstartat:
        if (table && !m_lists.empty() && !m_lists.back().levelStarts.empty())
            m_lists.back().levelStarts.back() = clampInt(param, 0, 32767);
        break;
    case Kw::Levelnfc:
        if (table && !m_lists.empty() && !m_lists.back().levelFormats.empty())
            m_lists.back().levelFormats.back() = param;
        break;
    // \listid occurs in both tables: it names the list in one and refers to it in the other.
    case Kw::Listid:
        if (table && !m_lists.empty())
            m_lists.back().id = param;
        else if (!table && !m_overrides.empty())
            m_overrides.back().listId = param;
        break;
    case Kw::Listoverride:
        if (!table)
            m_overrides.push_back({});
        break;
    case Kw::Ls:
        if (!table && !m_overrides.empty())
            m_overrides.back().ls = param;
        break;
    default:
        break;
    }
}

ListItem HeaderTables::listItem(const ParaState &para, bool hasMarker, const QString &marker) const
{
    if (para.ls > 0) {
        // Searched backwards so that the last override with a given \ls wins; if its list is not
        // found, the search ends and \pn or the marker decides.
        for (auto o = m_overrides.rbegin(); o != m_overrides.rend(); ++o) {
            if (o->ls != para.ls)
                continue;
            for (const ListDef &l : m_lists) {
                if (l.id != o->listId || l.levelFormats.empty())
                    continue;
                // A paragraph deeper than the list defines uses the last level: ilvl 5 in a list
                // of three levels reads level 2.
                const int level = std::min<int>(para.ilvl, int(l.levelFormats.size()) - 1);
                const int start = l.levelStarts[level];
                switch (l.levelFormats[level]) {
                case 23:
                    return {ListKind::Bullet, 1};
                case 255:
                    return {hasMarker ? ListKind::Bullet : ListKind::None, 1};
                case 1:
                    return {ListKind::UpperRoman, start};
                case 2:
                    return {ListKind::LowerRoman, start};
                case 3:
                    return {ListKind::UpperAlpha, start};
                case 4:
                    return {ListKind::LowerAlpha, start};
                default:
                    return {ListKind::Decimal, start};
                }
            }
            break;
        }
    }
    if (para.pn != ListKind::None)
        return {para.pn, para.pnStart};
    if (hasMarker) {
        const bool numbered =
            std::any_of(marker.cbegin(), marker.cend(), [](QChar c) { return c.isDigit(); });
        int start = 0;
        for (const QChar c : marker.trimmed()) {
            // The bound keeps start at 32769 or less, so long digit runs cannot overflow; "12."
            // gives 12, and a marker with digits but none in front gives 0.
            if (!c.isDigit() || start > 3276)
                break;
            start = start * 10 + c.digitValue();
        }
        return {numbered ? ListKind::Decimal : ListKind::Bullet, numbered ? start : 1};
    }
    return {};
}

} // namespace RtfReader
