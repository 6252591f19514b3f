#include "platform/text/int_parse.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The same rules written a second way, on the UTF-8 bytes with the standard library.
std::optional<int> reference(std::string_view s, HexPrefix prefix)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (prefix == HexPrefix::Dollar && s.starts_with('$')) {
        base = 16;
        s.remove_prefix(1);
    } else if (prefix == HexPrefix::ZeroX && s.size() > 2 &&
               (s.starts_with("0x") || s.starts_with("0X"))) {
        base = 16;
        s.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFu)
            return std::nullopt;
        auto bits = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return std::nullopt;
    return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                     : static_cast<std::int64_t>(magnitude));
}

} // namespace

// Any text read from a settings file or a note trailer: never a crash, the same answer as the
// second reading, and whatever parses prints back in decimal to a text that parses to the same
// value under either prefix.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray utf8 = text.toUtf8(); // invalid sequences replaced, as the program sees them
    for (HexPrefix prefix : {HexPrefix::Dollar, HexPrefix::ZeroX}) {
        const std::optional<int> value = parseInt(text, prefix);
        if (value != reference(std::string_view(utf8.constData(), utf8.size()), prefix))
            std::abort();
        if (!value)
            continue;
        const QString decimal = QString::number(*value);
        if (parseInt(decimal, HexPrefix::Dollar) != value ||
            parseInt(decimal, HexPrefix::ZeroX) != value)
            std::abort();
    }
    return 0;
}
