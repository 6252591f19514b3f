#pragma once

#include "platform/rtf/keyword_table.h"
#include "platform/text/text_decoding.h"

#include <algorithm>
#include <cstdint>

// What the reader keeps per group: the destination, character and paragraph properties, the code
// page of the text and the \uc count.
namespace RtfReader {

enum class Dest : std::uint8_t
{
    Body,
    FontTable,
    ColorTable,
    ListMarker, // \pntext, \listtext: the rendered bullet, which our lists draw themselves
    Pn,
    ListTable,
    ListOverrideTable,
    DefaultChar, // \defchp: what \plain resets to
    Footnote,    // its text goes in brackets at the end of the paragraph that refers to it
    Skip,
};

enum class ListKind : std::uint8_t
{
    None,
    Bullet,
    Decimal,
    LowerAlpha,
    UpperAlpha,
    LowerRoman,
    UpperRoman,
    Continued, // a paragraph of the list item before it, without a marker of its own
};

inline bool isNumbered(ListKind kind)
{
    return kind >= ListKind::Decimal && kind <= ListKind::UpperRoman;
}

// What list a paragraph is an item of, and the number its list starts at.
struct ListItem
{
    ListKind kind = ListKind::None;
    int start = 1;
};
enum class Tri : std::uint8_t
{
    Unset,
    Off,
    On
};
enum class Script : std::uint8_t
{
    Baseline,
    Super,
    Sub
};
enum class Caps : std::uint8_t
{
    Mixed,
    All,
    Small
};

// Clamps keep sizes inside what Qt and the classic control accept.
constexpr int MaxHalfPoints = 3276;   // 1638 pt
constexpr int MaxIndentTwips = 31680; // 22 inches
constexpr int MaxUnicodeSkip = 16;
constexpr int MaxDepth = 256;
constexpr int MaxListLevels = 9;
constexpr int MaxMarkerLength = 32;
constexpr int MaxFontName = 256;
constexpr size_t MaxFonts = 0xFFFE; // slots must fit the 16 bits a format key gives them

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
    Script script = Script::Baseline;
    Caps caps = Caps::Mixed;
    bool hidden = false;

    std::uint64_t key() const
    {
        return std::uint64_t(std::uint16_t(font + 1)) | std::uint64_t(halfPoints) << 16 |
               std::uint64_t(std::uint16_t(color)) << 28 | std::uint64_t(bold) << 44 |
               std::uint64_t(italic) << 46 | std::uint64_t(underline) << 48 |
               std::uint64_t(strike) << 50 | std::uint64_t(protect) << 52 |
               std::uint64_t(script) << 54 | std::uint64_t(caps) << 56;
    }
};

struct ParaState
{
    int fi = 0;
    int li = 0;
    int ri = 0;
    std::uint8_t align = 0; // 0 left, 1 centre, 2 right
    ListKind pn = ListKind::None;
    int pnStart = 1;
    int ls = 0;
    int ilvl = 0;
};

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

inline int clampInt(long long v, int lo, int hi)
{
    return int(std::clamp<long long>(v, lo, hi));
}

// Character and paragraph words that change nothing but the group's own state; false for any
// other word. Inline: most words of a file's body are these.
inline bool applyFormattingWord(Kw kw, int param, bool hasParam, State &state)
{
    CharState &c = state.chr;
    ParaState &para = state.para;
    const Tri onOff = hasParam && param == 0 ? Tri::Off : Tri::On;
    switch (kw) {
    case Kw::Fs:
        c.halfPoints = hasParam ? clampInt(param, 2, MaxHalfPoints) : 24;
        return true;
    case Kw::B:
        c.bold = onOff;
        return true;
    case Kw::I:
        c.italic = onOff;
        return true;
    case Kw::Ul:
    case Kw::Ulvariant:
        c.underline = onOff;
        return true;
    case Kw::Ulnone:
        c.underline = Tri::Off;
        return true;
    case Kw::Strike:
        c.strike = onOff;
        return true;
    case Kw::Protect:
        c.protect = onOff;
        return true;
    case Kw::V:
        c.hidden = onOff == Tri::On;
        return true;
    case Kw::Super:
        c.script = onOff == Tri::On ? Script::Super : Script::Baseline;
        return true;
    case Kw::Sub:
        c.script = onOff == Tri::On ? Script::Sub : Script::Baseline;
        return true;
    case Kw::Nosupersub:
        c.script = Script::Baseline;
        return true;
    case Kw::Up: // raised or lowered by half-points: shown as the script it looks like
        c.script = !hasParam || param > 0 ? Script::Super : Script::Baseline;
        return true;
    case Kw::Dn:
        c.script = !hasParam || param > 0 ? Script::Sub : Script::Baseline;
        return true;
    case Kw::Caps:
        c.caps = onOff == Tri::On ? Caps::All : Caps::Mixed;
        return true;
    case Kw::Scaps:
        c.caps = onOff == Tri::On ? Caps::Small : Caps::Mixed;
        return true;
    case Kw::Pard:
        para = ParaState{};
        return true;
    case Kw::Ql:
    case Kw::Qj:
        para.align = 0;
        return true;
    case Kw::Qc:
        para.align = 1;
        return true;
    case Kw::Qr:
        para.align = 2;
        return true;
    case Kw::Fi:
        para.fi = clampInt(param, -MaxIndentTwips, MaxIndentTwips);
        return true;
    case Kw::Li:
        para.li = clampInt(param, -MaxIndentTwips, MaxIndentTwips);
        return true;
    case Kw::Ri:
        para.ri = clampInt(param, -MaxIndentTwips, MaxIndentTwips);
        return true;
    case Kw::Ilvl:
        para.ilvl = clampInt(param, 0, MaxListLevels - 1);
        return true;
    default:
        return false;
    }
}

// The classic control's numbering words inside {\*\pn ...}.
void applyNumberingWord(Kw kw, int param, ParaState &para);

} // namespace RtfReader
