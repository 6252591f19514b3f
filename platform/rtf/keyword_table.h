#pragma once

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
    char16_t ch = 0;
};

// Whether the word opens a destination: a group whose content is not, or not only, the text.
bool isDestination(Kw kw);

class KeywordTable
{
public:
    static const KeywordTable &instance();
    const Keyword *find(std::string_view word) const;

private:
    KeywordTable();
    static constexpr std::uint32_t Mask = 1023;
    std::array<std::int16_t, Mask + 1> m_slots;
};

} // namespace RtfReader
