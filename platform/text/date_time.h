#pragma once

#include <QString>

// A point in time as a count of days since 1899-12-30, the time of day being the fraction:
// adding 1 adds one day. Millisecond precision survives encoding and decoding.
class DateTime
{
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : m_days(days) {}

    constexpr double days() const { return m_days; }

    // Both throw AppError("Invalid argument to date encode" / "... time encode").
    static DateTime encodeDate(int year, int month, int day);
    static DateTime encodeTime(int hour, int minute, int second, int msec);
    static DateTime encode(int year, int month, int day, int hour, int minute, int second,
                           int msec);

    // The first and the last moment encode makes, 0001-01-01 00:00 and 9999-12-31 23:59:59.999:
    // a four-digit year holds no other.
    static DateTime earliest();
    static DateTime latest();
    // Whether encode makes a moment of this day: its year is 1 to 9999.
    bool inRange() const;
    // This moment when it is in range, else the end of the range it lies beyond.
    DateTime bounded() const;

    struct Parts
    {
        int year, month, day, hour, minute, second, msec;
    };
    Parts decode() const;

    // 1 = Sunday ... 7 = Saturday.
    int dayOfWeek() const;

    // "yyyy", "mm", "dd", "hh", "nn", "ss", "zzz", "ddddd" (short date), "dddddd" (long date),
    // "t" (short time), "tt" (long time), "c" (short date and long time); other characters are
    // copied. Locale formats come from the system locale.
    QString format(const QString &pattern) const;

    QString shortDate() const;
    QString longDate() const;
    QString shortTime() const;
    QString longTime() const;

    friend constexpr DateTime operator+(DateTime a, DateTime b)
    {
        return DateTime(a.m_days + b.m_days);
    }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_days == b.m_days; }

private:
    double m_days = 0.0;
};
