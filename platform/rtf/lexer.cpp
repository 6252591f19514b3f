/*
 * Look-ahead and binary skipping for the reader, both bounded by the end of the input.
 */
#include "platform/rtf/lexer.h"

#include <algorithm>

namespace RtfReader {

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
    // A missing or negative count skips nothing.
    const long long n = w.hasParam ? std::max(0, w.param) : 0;
    p += std::min<long long>(n, end - p);
}

} // namespace RtfReader
