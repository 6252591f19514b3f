#include "platform/text/int_parse.h"

#include <cstdint>
#include <limits>

namespace {

int digitValue(QChar c, int base)
{
    char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    return v;
}

// The magnitude of digits in base, or nothing when a character is no digit or the magnitude
// exceeds limit. Stops accumulating past the limit so that any number of digits is safe.
std::optional<std::uint64_t> magnitude(QStringView digits, int base, std::uint64_t limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : digits) {
        int d = digitValue(c, base);
        if (d < 0)
            return std::nullopt;
        value = value * base + d;
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> parseInt(QStringView text, HexPrefix prefix)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    QStringView rest = text.mid(i);

    QStringView hexDigits;
    bool hex = false;
    if (prefix == HexPrefix::Dollar && rest.startsWith(u'$')) {
        hex = true;
        hexDigits = rest.mid(1);
    } else if (prefix == HexPrefix::ZeroX && rest.size() > 2 &&
               rest.startsWith(u"0x", Qt::CaseInsensitive)) {
        hex = true;
        hexDigits = rest.mid(2);
    }

    if (hex) {
        // Hexadecimal texts stand for a 32-bit pattern, as the classic runtime reads them:
        // "$FFFFFFFF" is -1 and "-$1" is -1; only more than 32 bits fail.
        auto value = magnitude(hexDigits, 16, std::numeric_limits<std::uint32_t>::max());
        if (!value)
            return std::nullopt;
        auto bits = static_cast<std::uint32_t>(*value);
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    const std::uint64_t limit = negative
                                    ? std::uint64_t(std::numeric_limits<std::int32_t>::max()) + 1
                                    : std::uint64_t(std::numeric_limits<std::int32_t>::max());
    auto value = magnitude(rest, 10, limit);
    if (!value)
        return std::nullopt;
    auto v = static_cast<std::int64_t>(*value);
    return static_cast<int>(negative ? -v : v);
}
