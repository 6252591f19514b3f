/*
 * Turns calendar dates and clock times into one signed day count and back into fields and text.
 * The encoders check their arguments and throw on a bad one, while everything that reads a value
 * goes through split(), so range checks, weekday and text agree on the same rounded millisecond.
 * Locale texts take their patterns from LocaleFormats, except the long date, which is Qt's own.
 */
#include "platform/text/date_time.h"

#include "platform/files/app_error.h"
#include "platform/text/locale_formats.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace {

constexpr qint64 msPerDay = 86400000;

qint64 epochJulianDay()
{
    static const qint64 jd = QDate(1899, 12, 30).toJulianDay();
    return jd;
}

struct Split
{
    QDate date;
    QTime time;
};

// The whole part picks the day and the size of the fraction is the time after that day's midnight,
// also for negative values: -1.25 is day -1 at 06:00, so 1899-12-29 06:00.
Split split(double days)
{
    double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * msPerDay);
    qint64 day = static_cast<qint64>(whole);
    // Rounding can fill the day: 0.999999999 gives 86400000 ms, which QTime does not accept, so it
    // becomes midnight of day 1.
    if (ms >= msPerDay) {
        ms -= msPerDay;
        day += days < 0 ? -1 : 1;
    }
    return {QDate::fromJulianDay(epochJulianDay() + day),
            QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))};
}

QString two(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

DateTime DateTime::encodeDate(int year, int month, int day)
{
    // QDate alone takes years outside 1 to 9999, so the year is checked separately.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw AppError(QStringLiteral("Invalid argument to date encode"));
    return DateTime(static_cast<double>(QDate(year, month, day).toJulianDay() - epochJulianDay()));
}

DateTime DateTime::encodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        throw AppError(QStringLiteral("Invalid argument to time encode"));
    qint64 ms = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return DateTime(static_cast<double>(ms) / msPerDay);
}

// 1899-12-29 06:00 is day -1 and time 0.25, stored as -1.25; adding them would give -0.75, which
// split() reads as 18:00 on 1899-12-30.
DateTime DateTime::encode(int year, int month, int day, int hour, int minute, int second, int msec)
{
    DateTime date = encodeDate(year, month, day);
    DateTime time = encodeTime(hour, minute, second, msec);
    // Before the epoch the time of day still counts forward from midnight of that day.
    return DateTime(date.m_days < 0 ? date.m_days - time.m_days : date.m_days + time.m_days);
}

DateTime DateTime::earliest()
{
    static const DateTime value = encode(1, 1, 1, 0, 0, 0, 0);
    return value;
}

DateTime DateTime::latest()
{
    static const DateTime value = encode(9999, 12, 31, 23, 59, 59, 999);
    return value;
}

// The year is taken after rounding, so a value less than half a millisecond short of year 10000
// already counts as outside.
bool DateTime::inRange() const
{
    const int year = split(m_days).date.year();
    return year >= 1 && year <= 9999;
}

DateTime DateTime::bounded() const
{
    if (inRange())
        return *this;
    return m_days > 0 ? latest() : earliest();
}

DateTime::Parts DateTime::decode() const
{
    Split s = split(m_days);
    return {s.date.year(),   s.date.month(),  s.date.day(), s.time.hour(),
            s.time.minute(), s.time.second(), s.time.msec()};
}

// The remainder turns Qt's Sunday, 7, into 0 and so into 1, while Saturday's 6 becomes 7.
int DateTime::dayOfWeek() const
{
    // Qt counts Monday = 1 ... Sunday = 7.
    return split(m_days).date.dayOfWeek() % 7 + 1;
}

QString DateTime::shortDate() const
{
    const QLocale locale = QLocale::system();
    return locale.toString(split(m_days).date, LocaleFormats::shortDate(locale));
}

QString DateTime::longDate() const
{
    return QLocale::system().toString(split(m_days).date, QLocale::LongFormat);
}

QString DateTime::shortTime() const
{
    const QLocale locale = QLocale::system();
    return locale.toString(split(m_days).time, LocaleFormats::shortTime(locale));
}

QString DateTime::longTime() const
{
    const QLocale locale = QLocale::system();
    return locale.toString(split(m_days).time, LocaleFormats::longTime(locale));
}

// At each position the first matching token wins, in either case, so longer tokens must be tried
// before their own beginnings: with "dd" ahead of "ddddd" a short date would come out as day
// numbers. Months are "mm" and minutes "nn". A lone "t" or "c" is a token even inside a word.
QString DateTime::format(const QString &pattern) const
{
    Parts p = decode();
    QString out;
    int i = 0;
    auto take = [&](const char *token) {
        QLatin1String t(token);
        if (pattern.mid(i, t.size()).compare(t, Qt::CaseInsensitive) == 0) {
            i += t.size();
            return true;
        }
        return false;
    };
    while (i < pattern.size()) {
        if (take("yyyy"))
            out += QString::number(p.year).rightJustified(4, QLatin1Char('0'));
        else if (take("dddddd"))
            out += longDate();
        else if (take("ddddd"))
            out += shortDate();
        else if (take("dd"))
            out += two(p.day);
        else if (take("mm"))
            out += two(p.month);
        else if (take("hh"))
            out += two(p.hour);
        else if (take("nn"))
            out += two(p.minute);
        else if (take("ss"))
            out += two(p.second);
        else if (take("zzz"))
            out += QString::number(p.msec).rightJustified(3, QLatin1Char('0'));
        else if (take("tt"))
            out += longTime();
        else if (take("t"))
            out += shortTime();
        else if (take("c"))
            out += shortDate() + QLatin1Char(' ') + longTime();
        else
            out += pattern.at(i++);
    }
    return out;
}
