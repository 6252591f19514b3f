/*
 * Writes a date-time as twelve digits, zero-padded so that character order equals time order.
 */
#include "alarm/minute_text.h"

#include <algorithm>
#include <cstring>

namespace {

// Fills from the right and returns the position after the field: 7 in width 2 gives "07".
char *digits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

} // namespace

MinuteText::MinuteText(DateTime t)
{
    const DateTime::Parts p = t.decode();
    char *out = m_text.data();
    // Clamping keeps values within their widths, which add up to 12.
    out = digits(out, std::clamp(p.year, 0, 9999), 4);
    out = digits(out, std::clamp(p.month, 0, 99), 2);
    out = digits(out, std::clamp(p.day, 0, 99), 2);
    out = digits(out, std::clamp(p.hour, 0, 99), 2);
    digits(out, std::clamp(p.minute, 0, 99), 2);
}

bool MinuteText::isNoAlarmDate() const
{
    // Compares the eight date characters, leaving out the time.
    return std::memcmp(m_text.data(), "19000101", 8) == 0;
}

QString MinuteText::toString() const
{
    return QString::fromLatin1(m_text.data(), qsizetype(m_text.size()));
}
