/*
 * Sets a paragraph's list kind from the numbering words of a \pn group; other words leave it as it
 * was.
 */
#include "platform/rtf/reader_state.h"

namespace RtfReader {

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
