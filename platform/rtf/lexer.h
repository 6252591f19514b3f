#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

// Tokens of RTF markup: what a byte is to the reader, and control words with their parameter.
namespace RtfReader {

enum ByteClass : std::uint8_t
{
    Text,
    Backslash,
    Open,
    Close,
    Ignored,
    High
};

constexpr std::array<std::uint8_t, 256> makeClasses()
{
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        if (c >= 0x80)
            t[c] = High;
        else if (c < 0x20 && c != '\t')
            t[c] = Ignored;
        else
            t[c] = Text;
    }
    t['\\'] = Backslash;
    t['{'] = Open;
    t['}'] = Close;
    return t;
}

inline constexpr std::array<std::uint8_t, 256> Classes = makeClasses();

inline bool isAlpha(unsigned char c)
{
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}
inline bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

inline int hexValue(unsigned char c)
{
    if (isDigit(c))
        return c - '0';
    c |= 0x20;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

struct Word
{
    std::string_view name; // empty when longer than any keyword
    int param = 0;
    bool hasParam = false;
};

// The markup still to read.
struct Input
{
    const unsigned char *p;
    const unsigned char *end;

    // A control word after its backslash, with its parameter (clamped) and the space that ends it.
    // Inline: every control word of a file passes here.
    Word readWord()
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
            w.param = int(std::clamp<long long>(negative ? -v : v, -2147483647, 2147483647));
        }
        if (p < end && *p == ' ')
            ++p;
        return w;
    }
    // Whether the markup goes on with s, after blanks and line ends.
    bool startsWith(std::string_view s) const;
    // Steps over the bytes of \bin, never past the end.
    void skipBinary(const Word &w);
};

} // namespace RtfReader
