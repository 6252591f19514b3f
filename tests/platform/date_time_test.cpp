/*
 * Pins down DateTime, which expresses a moment as a number of days with the time of day as the
 * fraction. The tests encode calendar parts, add to or bound the moment, and compare either the
 * raw number or the decoded parts written as text. SystemClock is checked for turning a QDateTime
 * into a moment of the same range, and impossible parts for ending in an AppError with a fixed
 * message. The samples gather where the count is delicate: before day zero, around midnight, at
 * leap days and at the limits of the years 1 and 9999.
 */
#include "platform/text/date_time.h"

#include "platform/files/app_error.h"
#include "platform/services/clock.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using Parts = DateTime::Parts;

// Parts as one text, so that a failure shows every field.
std::string text(const Parts &p)
{
    // A moment with a four-digit year takes 23 characters; snprintf would cut a longer text rather
    // than run over the buffer.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month,
                  p.day, p.hour, p.minute, p.second, p.msec);
    return buffer;
}

DateTime encode(const Parts &p)
{
    return DateTime::encode(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
}

TEST(DateTime, daysCountFromTheEndOf1899)
{
    // Day 0 is 30 December 1899, so the 31st is 1 and New Year's Day of 1900 is 2. Comparing
    // doubles exactly works here because whole days, halves and quarters have exact binary values.
    EXPECT_EQ(DateTime::encodeDate(1899, 12, 30).days(), 0.0);
    EXPECT_EQ(DateTime::encodeDate(1900, 1, 1).days(), 2.0);
    EXPECT_EQ(DateTime::encodeDate(1997, 3, 5).days(), 35494.0);
    EXPECT_EQ(DateTime::encodeDate(1899, 12, 29).days(), -1.0);
    // The calendar runs back unchanged (no switch to the Julian calendar in 1582).
    EXPECT_EQ(DateTime::encodeDate(1, 1, 1).days(), -693593.0);
    EXPECT_EQ(DateTime::encodeTime(12, 0, 0, 0).days(), 0.5);
    EXPECT_EQ(DateTime::encodeTime(6, 0, 0, 0).days(), 0.25);
}

TEST(DateTime, everyPartSurvivesEncodingToTheMillisecond)
{
    const Parts samples[] = {
        {1900, 1, 1, 1, 1, 1, 1},        {1997, 3, 5, 14, 7, 19, 1},
        {1899, 12, 30, 0, 0, 0, 0},      {1899, 12, 30, 23, 59, 59, 999},
        {1899, 12, 29, 23, 59, 59, 999}, {1800, 6, 15, 12, 34, 56, 789},
        {1, 1, 1, 0, 0, 0, 1},           {9999, 12, 31, 23, 59, 59, 999},
        {2000, 2, 29, 0, 0, 0, 999},     {2026, 12, 20, 12, 0, 0, 0},
    };
    // Near the year 9999 neighbouring doubles lie about 0.04 milliseconds apart, so a time is
    // seldom held exactly. Decoding has to round to the nearest millisecond; cutting off could
    // lose one.
    for (const Parts &p : samples)
        EXPECT_EQ(text(encode(p).decode()), text(p));
}

// A later time on such a day therefore gives a smaller number: midnight of 29 December 1899 is
// -1.0 and six in the morning is -1.25. Plain comparison of the numbers does not follow the order
// in time there.
TEST(DateTime, beforeTheEpochTheTimeStillCountsFromMidnight)
{
    // 1899-12-29 06:00 is -1.25: the whole days go back, the fraction goes forward.
    EXPECT_EQ(DateTime::encode(1899, 12, 29, 6, 0, 0, 0).days(), -1.25);
    EXPECT_EQ(text(DateTime(-1.25).decode()), text({1899, 12, 29, 6, 0, 0, 0}));
    // Just before the epoch both signs stand for the same day.
    EXPECT_EQ(text(DateTime(-0.5).decode()), text({1899, 12, 30, 12, 0, 0, 0}));
    EXPECT_EQ(text(DateTime(0.5).decode()), text({1899, 12, 30, 12, 0, 0, 0}));
}

TEST(DateTime, aFractionCloseToMidnightRoundsIntoTheNextDay)
{
    const double almostTwoDays = 2.0 - 0.1 / 86400000.0; // a tenth of a millisecond short
    // The time rounds up to 24:00, which must carry into the date: day 1 becomes day 2 at
    // midnight.
    EXPECT_EQ(text(DateTime(almostTwoDays).decode()), text({1900, 1, 1, 0, 0, 0, 0}));
    // Below zero the carry goes the other way. The number rounds to -2, which is 28 December,
    // although -1 with a time just short of midnight reads as late on the 29th.
    EXPECT_EQ(text(DateTime(-almostTwoDays).decode()), text({1899, 12, 28, 0, 0, 0, 0}));
}

TEST(DateTime, addingOneAddsADay)
{
    const DateTime later = DateTime::encode(1997, 3, 5, 14, 7, 19, 1) + DateTime(1);
    EXPECT_EQ(text(later.decode()), text({1997, 3, 6, 14, 7, 19, 1}));
    // Whole days add without rounding, so the moments can be compared directly. 1997 has no 29
    // February, and the next day is 1 March.
    EXPECT_EQ(DateTime::encodeDate(1997, 2, 28) + DateTime(1), DateTime::encodeDate(1997, 3, 1));
}

TEST(DateTime, aMomentBeyondTheFourDigitYearsIsBoundedToTheirEnd)
{
    const DateTime last = DateTime::encode(9999, 12, 31, 23, 59, 59, 999);
    const DateTime first = DateTime::encode(1, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(DateTime::latest(), last);
    EXPECT_EQ(DateTime::earliest(), first);
    const struct
    {
        DateTime moment;
        DateTime bounded;
    } rows[] = {
        {last, last},
        {first, first},
        {DateTime::encode(9999, 12, 31, 8, 0, 0, 0), DateTime::encode(9999, 12, 31, 8, 0, 0, 0)},
        {DateTime::encode(1, 1, 1, 12, 0, 0, 0), DateTime::encode(1, 1, 1, 12, 0, 0, 0)},
        {DateTime::encodeDate(9999, 12, 31) + DateTime(1), last},
        {DateTime::encodeDate(9999, 12, 31) + DateTime(400), last},
        {DateTime(first.days() - 1), first},
    };
    for (const auto &row : rows) {
        // This decodes the moments outside the range too, so decoding must cope with a date past
        // 9999 or before the year 1.
        SCOPED_TRACE(text(row.moment.decode()));
        // A moment is in range exactly when bounding leaves it as it is.
        EXPECT_EQ(row.moment.inRange(), row.moment == row.bounded);
        EXPECT_EQ(row.moment.bounded(), row.bounded);
    }
}

// The clock's year 10000 used to end the program with the encoding error.
TEST(SystemClock, aClockPastTheYear9999StopsAtItsLastMoment)
{
    const QDateTime times[] = {
        QDateTime(QDate(10000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(123456, 7, 8), QTime(9, 10, 11)),
    };
    for (const QDateTime &t : times)
        EXPECT_EQ(SystemClock::fromLocal(t), DateTime::latest()) << t.date().year();
    EXPECT_EQ(SystemClock::fromLocal(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))),
              DateTime::latest());
    // An ordinary time passes through unchanged, down to its milliseconds.
    EXPECT_EQ(SystemClock::fromLocal(QDateTime(QDate(2026, 12, 20), QTime(10, 30, 15, 250))),
              DateTime::encode(2026, 12, 20, 10, 30, 15, 250));
    EXPECT_TRUE(SystemClock().now().inRange());
}

TEST(DateTime, weekDaysStartOnSunday)
{
    EXPECT_EQ(DateTime::encodeDate(2026, 12, 20).dayOfWeek(), 1); // a Sunday
    EXPECT_EQ(DateTime::encodeDate(2026, 12, 21).dayOfWeek(), 2);
    EXPECT_EQ(DateTime::encodeDate(2026, 12, 26).dayOfWeek(), 7);
    EXPECT_EQ(DateTime::encode(2026, 12, 20, 23, 59, 59, 999).dayOfWeek(), 1);
    EXPECT_EQ(DateTime::encodeDate(1899, 12, 30).dayOfWeek(), 7); // a Saturday
    // This moment is -1.75. Its day is -1, a Friday; rounding down to -2 would give Thursday, so
    // the fraction has to be cut off towards zero.
    EXPECT_EQ(DateTime::encode(1899, 12, 29, 18, 0, 0, 0).dayOfWeek(), 6);
}

struct BadArgument
{
    const char *name;
    // Kept as a function so that the error is thrown inside the test's try block and not while the
    // table is built.
    std::function<void()> encode;
    const char *message;
};

void PrintTo(const BadArgument &c, std::ostream *os)
{
    *os << c.name;
}

class DateTimeBadArgumentTest : public ::testing::TestWithParam<BadArgument>
{
};

TEST_P(DateTimeBadArgumentTest, isRefusedWithTheMessage)
{
    try {
        GetParam().encode();
        // Reached only when the call accepted the bad value. An exception of another type passes
        // the handler and is reported by Google Test as a failure.
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), GetParam().message);
    }
}

const char dateError[] = "Invalid argument to date encode";
const char timeError[] = "Invalid argument to time encode";

// 1900 and 2100 divide by 100 but not by 400, so they have no leap day. In the last two rows only
// one half is bad, and the message has to name that half.
const BadArgument badArguments[] = {
    {"month13", [] { DateTime::encodeDate(1997, 13, 1); }, dateError},
    {"month0", [] { DateTime::encodeDate(1997, 0, 1); }, dateError},
    {"day0", [] { DateTime::encodeDate(1997, 1, 0); }, dateError},
    {"april31", [] { DateTime::encodeDate(1997, 4, 31); }, dateError},
    {"february29Of1900", [] { DateTime::encodeDate(1900, 2, 29); }, dateError},
    {"february29Of2100", [] { DateTime::encodeDate(2100, 2, 29); }, dateError},
    {"february29OfAnOrdinaryYear", [] { DateTime::encodeDate(1997, 2, 29); }, dateError},
    {"year0", [] { DateTime::encodeDate(0, 1, 1); }, dateError},
    {"year10000", [] { DateTime::encodeDate(10000, 1, 1); }, dateError},
    {"hour24", [] { DateTime::encodeTime(24, 0, 0, 0); }, timeError},
    {"minute60", [] { DateTime::encodeTime(0, 60, 0, 0); }, timeError},
    {"second60", [] { DateTime::encodeTime(0, 0, 60, 0); }, timeError},
    {"msec1000", [] { DateTime::encodeTime(0, 0, 0, 1000); }, timeError},
    {"negativeHour", [] { DateTime::encodeTime(-1, 0, 0, 0); }, timeError},
    {"badTimeOnAGoodDate", [] { DateTime::encode(1997, 3, 5, 24, 0, 0, 0); }, timeError},
    {"badDateWithAGoodTime", [] { DateTime::encode(1997, 2, 30, 1, 0, 0, 0); }, dateError},
};

INSTANTIATE_TEST_SUITE_P(Cases, DateTimeBadArgumentTest, ::testing::ValuesIn(badArguments),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(DateTime, february29OfALeapYearIsAccepted)
{
    // 2000 divides by 400 and 1996 by 4 but not by 100, the two ways in which a year gets its leap
    // day.
    EXPECT_NO_THROW(DateTime::encodeDate(2000, 2, 29));
    EXPECT_NO_THROW(DateTime::encodeDate(1996, 2, 29));
}

TEST(DateTime, formatFillsTheFieldsWithLeadingZeros)
{
    const DateTime t = DateTime::encode(1997, 3, 5, 14, 7, 9, 1);
    // Minutes are written nn, because mm stands for the month.
    EXPECT_EQ(t.format("yyyymmddhhnn"), "199703051407");
    EXPECT_EQ(t.format("yyyy-mm-dd hh:nn:ss.zzz"), "1997-03-05 14:07:09.001");
    EXPECT_EQ(t.format("YYYYMMDD"), "19970305");
    // Reads as 0900, 01, 02, 03, 04, 05 and 060: the year is filled to four digits and the
    // milliseconds to three.
    EXPECT_EQ(DateTime::encode(900, 1, 2, 3, 4, 5, 60).format("yyyymmddhhnnsszzz"),
              "09000102030405060");
    EXPECT_EQ(DateTime::encodeDate(1900, 1, 1).format("yyyymmdd"), "19000101");
}

TEST(DateTime, formatTakesTheLocaleFormsFromTheSystem)
{
    const DateTime t = DateTime::encode(1997, 3, 5, 14, 7, 9, 1);
    // The forms are compared with the methods that give them, not with fixed texts, since they
    // differ between locales.
    EXPECT_EQ(t.format("ddddd"), t.shortDate());
    EXPECT_EQ(t.format("dddddd"), t.longDate());
    EXPECT_EQ(t.format("t"), t.shortTime());
    EXPECT_EQ(t.format("tt"), t.longTime());
    EXPECT_EQ(t.format("c"), t.shortDate() + ' ' + t.longTime());
    // Finding 14 takes a locale with a 24-hour clock. The 97 looked for below fits years of two
    // digits as well as four.
    EXPECT_TRUE(t.longTime().contains("14")) << t.longTime().toStdString();
    EXPECT_TRUE(t.longTime().contains("09")) << t.longTime().toStdString();
    EXPECT_TRUE(t.shortDate().contains("97")) << t.shortDate().toStdString();
}

} // namespace
