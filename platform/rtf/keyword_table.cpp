/*
 * Holds the fixed list of control words and builds the hash index through which find() looks them
 * up. Several spellings can share one Kw, as "page" and "sect" both give Break, so the reader
 * handles them alike. Rows of kind Char also carry the character they stand for, which spares each
 * of them a Kw of its own. The index is built once, on the first call of instance(), and is
 * read-only from then on. A new word needs just a row here, made of letters and at most 32 long,
 * because Input::readWord() yields no other names.
 */
#include "platform/rtf/keyword_table.h"

namespace RtfReader {

namespace {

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
    {"footerr", Kw::Skip}, {"footerf", Kw::Skip}, {"pict", Kw::Pict}, {"object", Kw::Skip},
    {"themedata", Kw::Skip}, {"colorschememapping", Kw::Skip}, {"datastore", Kw::Skip},
    {"fldinst", Kw::Skip}, {"xmlnstbl", Kw::Skip}, {"revtbl", Kw::Skip}, {"rsidtbl", Kw::Skip},
    {"filetbl", Kw::Skip}, {"generator", Kw::Skip}, {"pgdsctbl", Kw::Skip},
    {"latentstyles", Kw::Skip}, {"footnote", Kw::Footnote}, {"annotation", Kw::Skip},
    {"nonshppict", Kw::Skip}, {"shppict", Kw::Shppict}, {"shp", Kw::Skip}, {"shpinst", Kw::Skip}, {"shprslt", Kw::Skip},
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
    {"wgrffmtfilter", Kw::Skip}, {"nonesttables", Kw::Skip}, {"passwordhash", Kw::Skip}, {"private", Kw::Skip},

    {"f", Kw::F}, {"fcharset", Kw::Fcharset}, {"cpg", Kw::Cpg}, {"red", Kw::Red},
    {"green", Kw::Green}, {"blue", Kw::Blue}, {"list", Kw::List}, {"listlevel", Kw::Listlevel},
    {"levelnfc", Kw::Levelnfc}, {"levelnfcn", Kw::Levelnfc}, {"listid", Kw::Listid},
    {"listoverride", Kw::Listoverride}, {"ls", Kw::Ls}, {"ilvl", Kw::Ilvl},
    {"pnlvlblt", Kw::Pnlvlblt}, {"pnlvlbody", Kw::Pnlvlbody}, {"pnlvl", Kw::Pnlvlbody},
    {"pnlvlcont", Kw::Pnlvlcont}, {"pndec", Kw::Pnnumbered}, {"pnucltr", Kw::Pnucltr},
    {"pnlcltr", Kw::Pnlcltr}, {"pnucrm", Kw::Pnucrm}, {"pnlcrm", Kw::Pnlcrm},
    {"pnstart", Kw::Pnstart}, {"levelstartat", Kw::Levelstartat},
    {"pnord", Kw::Pnnumbered}, {"pnordt", Kw::Pnnumbered}, {"pncard", Kw::Pnnumbered},

    {"plain", Kw::Plain}, {"fs", Kw::Fs}, {"cf", Kw::Cf}, {"b", Kw::B}, {"i", Kw::I},
    {"ul", Kw::Ul}, {"ulnone", Kw::Ulnone}, {"uld", Kw::Ulvariant}, {"uldb", Kw::Ulvariant},
    {"ulw", Kw::Ulvariant}, {"ulwave", Kw::Ulvariant}, {"uldash", Kw::Ulvariant},
    {"uldashd", Kw::Ulvariant}, {"uldashdd", Kw::Ulvariant}, {"ulth", Kw::Ulvariant},
    {"ulhwave", Kw::Ulvariant}, {"ulldash", Kw::Ulvariant}, {"ulthd", Kw::Ulvariant},
    {"ulthdash", Kw::Ulvariant}, {"ulthdashd", Kw::Ulvariant}, {"ulthdashdd", Kw::Ulvariant},
    {"ulthldash", Kw::Ulvariant}, {"ululdbwave", Kw::Ulvariant}, {"strike", Kw::Strike},
    {"striked", Kw::Strike}, {"protect", Kw::Protect}, {"v", Kw::V}, {"super", Kw::Super},
    {"sub", Kw::Sub}, {"nosupersub", Kw::Nosupersub}, {"up", Kw::Up}, {"dn", Kw::Dn},
    {"caps", Kw::Caps}, {"scaps", Kw::Scaps},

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

} // namespace

// Keeps a pointer to the static array rather than a copy, so the entries that find() returns stay
// valid for the whole run of the program.
KeywordTable::KeywordTable() : m_keywords(Keywords)
{
    // A negative slot marks the end of a probe in find(), so every slot has to be -1 before the
    // first insertion; the array has no initial values of its own.
    m_slots.fill(-1);
    // Rows go in from first to last. Were a name listed twice, find() would meet the earlier row
    // first and the later one would never be returned.
    for (int i = 0; i < int(std::size(Keywords)); ++i) {
        // Masking with 1023 keeps the low ten bits, so a hash of 1029 lands in slot 5. Hash, mask
        // and step must match those in find(), or stored words would be missed.
        std::uint32_t h = hash(Keywords[i].name) & Mask;
        // Linear probing: if two words both hash to slot 700, the second goes to 701, and slot
        // 1023 wraps round to 0. The number of rows must stay below the 1024 slots, since with no
        // free slot left this loop, and a find() for an unknown word, would not end.
        while (m_slots[h] >= 0)
            h = (h + 1) & Mask;
        // Slots hold the row number rather than the entry, which keeps the index small; a row
        // number below 1024 fits easily in 16 bits.
        m_slots[h] = std::int16_t(i);
    }
}

const KeywordTable &KeywordTable::instance()
{
    // A local static is initialised once even when several threads arrive together, and as the
    // table is const afterwards, look-ups need no lock.
    static const KeywordTable table;
    return table;
}

} // namespace RtfReader
