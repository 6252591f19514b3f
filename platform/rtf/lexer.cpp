#include "platform/rtf/lexer.h"

#include "platform/rtf/reader_state.h"

#include <algorithm>

namespace RtfReader {

Word Input::readWord()
{
    const unsigned char *s = p;
    while (p < end && isAlpha(*p))
        ++p;
    Word w;
    if (p - s <= 32)
        w.name = std::string_view(reinterpret_cast<const char *>(s), size_t(p - s));
    bool negative = false;
    if (p + 1 < end && *p == '-' && isDigit(p[1])) {
        negative = true;
        ++p;
    }
    long long v = 0;
    int digits = 0;
    while (p < end && isDigit(*p)) {
        if (digits++ < 12)
            v = v * 10 + (*p - '0');
        ++p;
    }
    if (digits > 0) {
        w.hasParam = true;
        w.param = clampInt(negative ? -v : v, -2147483647, 2147483647);
    }
    if (p < end && *p == ' ')
        ++p;
    return w;
}

bool Input::startsWith(std::string_view s) const
{
    const unsigned char *q = p;
    while (q < end && (*q == ' ' || *q == '\r' || *q == '\n'))
        ++q;
    return size_t(end - q) >= s.size() &&
           std::string_view(reinterpret_cast<const char *>(q), s.size()) == s;
}

void Input::skipBinary(const Word &w)
{
    const long long n = w.hasParam ? std::max(0, w.param) : 0;
    p += std::min<long long>(n, end - p);
}

} // namespace RtfReader
