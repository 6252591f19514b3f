#pragma once

#include <QStringView>
#include <optional>

// Integer texts as the program's stores write them: leading spaces skipped, an optional sign,
// then decimal digits or, after the hexadecimal prefix, hexadecimal digits. Anything else
// (an empty text, a trailing space, a value outside 32 bits) does not parse. Decimal texts must
// fit a signed 32-bit integer; hexadecimal ones stand for a 32-bit pattern, so "$FFFFFFFF" is -1
// and "-$1" is -1, as the classic runtime reads them.
enum class HexPrefix
{
    Dollar, // note trailers: "$1F"
    ZeroX,  // settings: "0x1F" / "0X1F", longer than the prefix itself
};

std::optional<int> parseInt(QStringView text, HexPrefix prefix);
