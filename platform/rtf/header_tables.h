#pragma once

#include "platform/rtf/keyword_table.h"
#include "platform/rtf/reader_state.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <vector>

// The tables of a file's header: fonts, colours and Word's list definitions, as the reader fills
// them from their control words and as the body refers to them.
namespace RtfReader {

struct FontEntry
{
    QString name;
    int charset = -1;
    int cpg = 0;
};

struct ListDef
{
    int id = 0;
    std::vector<int> levelFormats; // \levelnfc per level
    std::vector<int> levelStarts;  // \levelstartat per level
};

struct ListOverride
{
    int listId = 0;
    int ls = 0;
};

class HeaderTables
{
public:
    const std::vector<FontEntry> &fonts() const { return m_fonts; }
    const std::vector<QColor> &colours() const { return m_colours; }

    // The slot in fonts() of RTF font number n, -1 when the file defines none.
    int slotOf(int n) const { return m_fontSlots.value(n, -1); }
    bool hasColour(int index) const
    {
        return index > 0 && index < int(m_colours.size()) && m_colours[index].isValid();
    }
    int codePageOfSlot(int slot, int ansiCodePage) const;

    // -- font table
    void beginFontTable();
    // The code page the font entry's name is in from now on, or 0 when the word leaves it.
    int fontTableWord(Kw kw, int param, int ansiCodePage);
    void fontNameCharacter(char16_t c);
    void finishFontEntry(); // the entry so far, when it has a name
    void endFontTable();

    // -- colour table
    void beginColourTable();
    void colourTableWord(Kw kw, int param);
    void colourTableCharacter(char16_t c);
    void endColourTable();

    // -- \listtable and \listoverridetable
    void listTableWord(Kw kw, int param, bool listTable);
    // The kind of list a paragraph is in by Word's tables, its \\pn or its rendered marker.
    ListItem listItem(const ParaState &para, bool hasMarker, const QString &marker) const;

private:
    void commitFont();
    void commitColour();

    std::vector<FontEntry> m_fonts;
    std::vector<QColor> m_colours;
    QHash<int, int> m_fontSlots; // RTF font number to slot in m_fonts
    int m_fontIndex = -1;
    int m_fontCharset = -1;
    int m_fontCpg = 0;
    QString m_fontName;

    bool m_colourHasValue = false;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;

    std::vector<ListDef> m_lists;
    std::vector<ListOverride> m_overrides;
};

} // namespace RtfReader
