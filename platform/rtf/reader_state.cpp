#include "platform/rtf/reader_state.h"

namespace RtfReader {

bool applyFormattingWord(Kw kw, int param, bool hasParam, State &state)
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

void applyNumberingWord(Kw kw, ParaState &para)
{
    switch (kw) {
    case Kw::Pnlvlblt:
        para.pn = ListKind::Bullet;
        break;
    case Kw::Pnlvlbody:
    case Kw::Pnnumbered:
        para.pn = ListKind::Decimal;
        break;
    case Kw::Pnlvlcont:
        para.pn = ListKind::None;
        break;
    default:
        break;
    }
}

} // namespace RtfReader
