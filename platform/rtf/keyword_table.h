#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

// The control words the reader knows, found by name in a small open-addressed hash table.
namespace RtfReader {

// clang-format off
enum class Kw : std::uint8_t {
    Unknown,
    // structure and character sets
    Rtf, Ansi, Mac, Pc, Pca, Ansicpg, Deff, Uc, U, Bin, Upr, Ud,
    // destinations
    Fonttbl, Colortbl, Pn, Pntext, Listtext, Listtable, Listoverridetable, Defchp, Footnote, Pict, Shppict,
    Skip,
    // tables in the header
    F, Fcharset, Cpg, Red, Green, Blue,
    List, Listlevel, Levelnfc, Listid, Listoverride, Ls, Ilvl,
    Pnlvlblt, Pnlvlbody, Pnlvlcont, Pnnumbered, Pnlcltr, Pnucltr, Pnlcrm, Pnucrm, Pnstart,
    Levelstartat,
    // character formatting
    Plain, Fs, Cf, B, I, Ul, Ulnone, Ulvariant, Strike, Protect, V, Super, Sub, Nosupersub, Up,
    Dn, Caps, Scaps,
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
    char16_t ch = 0;
};

// Whether the word opens a destination: a group whose content is not, or not only, the text.
inline bool isDestination(Kw kw)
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
    case Kw::Footnote:
    case Kw::Pict:
    case Kw::Shppict:
    case Kw::Skip:
    case Kw::Upr:
    case Kw::Ud:
    case Kw::Rtf:
        return true;
    default:
        return false;
    }
}

// Lookups are inline: the reader makes one for every control word of a file.
class KeywordTable
{
public:
    static const KeywordTable &instance();

    const Keyword *find(std::string_view word) const
    {
        for (std::uint32_t h = hash(word) & Mask; m_slots[h] >= 0; h = (h + 1) & Mask) {
            const Keyword &k = m_keywords[m_slots[h]];
            if (k.name.size() == word.size() &&
                std::equal(word.begin(), word.end(), k.name.begin()))
                return &k;
        }
        return nullptr;
    }

private:
    KeywordTable();

    static constexpr std::uint32_t hash(std::string_view w)
    {
        std::uint32_t h = 2166136261u;
        for (char c : w)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }

    static constexpr std::uint32_t Mask = 1023;
    const Keyword *m_keywords;
    std::array<std::int16_t, Mask + 1> m_slots;
};

} // namespace RtfReader
