/*
 * Turns the numbering words of a \pn group into the list kind and start number of a paragraph; for
 * the kind, a later word replaces an earlier one, except where noted.
 */
#include "platform/rtf/reader_state.h"

namespace RtfReader {

void applyNumberingWord(Kw kw, int param, ParaState &para)
{
    switch (kw) {
    case Kw::Pnlvlblt:
        para.pn = ListKind::Bullet;
        break;
    case Kw::Pnlvlbody:
        // A numbering already chosen is kept, so LowerAlpha stays. The bullet that \pn begins with
        // becomes Decimal.
        if (!isNumbered(para.pn))
            para.pn = ListKind::Decimal;
        break;
    case Kw::Pnnumbered:
        para.pn = ListKind::Decimal;
        break;
    case Kw::Pnlcltr:
        para.pn = ListKind::LowerAlpha;
        break;
    case Kw::Pnucltr:
        para.pn = ListKind::UpperAlpha;
        break;
    case Kw::Pnlcrm:
        para.pn = ListKind::LowerRoman;
        break;
    case Kw::Pnucrm:
        para.pn = ListKind::UpperRoman;
        break;
    case Kw::Pnstart:
        para.pnStart = clampInt(param, 0, 32767);
        break;
    case Kw::Pnlvlcont:
        para.pn = ListKind::Continued;
        break;
    default:
        break;
    }
}

} // namespace RtfReader
