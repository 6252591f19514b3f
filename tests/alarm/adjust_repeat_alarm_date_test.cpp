/*
 * Checks how a repeating alarm finds its next date, once after it has fired and once right after
 * the dialog stored it. Rows of text describe an alarm, a repeat pattern, the present time and the
 * expected result; apply() turns a row into the matching call and the result is compared to the
 * minute. The same rows type serves a second fixture that switches the process to a zone with
 * daylight saving and puts the old zone back afterwards.
 */
#include "alarm/adjust_repeat_alarm_date.h"

#include "store/note_table.h"

#include <QDateTime>
#include <cctype>
#include <ctime>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// "2026-12-14 08:00", local wall-clock time.
DateTime at(const char *text)
{
    const QDateTime t =
        QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm"));
    // Seconds and milliseconds are zero, so two dates built from the same text are equal to the
    // minute and beyond.
    return DateTime::encode(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                            t.time().minute(), 0, 0);
}

QString minute(DateTime t)
{
    // In this format "mm" is the month and "nn" the minute. Comparing text makes a failed row
    // print both dates in readable form.
    return t.format(QStringLiteral("yyyy-mm-dd hh:nn"));
}

enum class Step
{
    Fired,   // the tick, after the alarm fired
    Adjusted // the alarm dialog, right after it stored the alarm
};

struct Row
{
    const char *name;
    Step step;
    const char *alarm;
    // For example "10100010" has the switch on and Monday and Friday allowed.
    const char *repeat;
    const char *now;
    const char *expected; // nullptr: no alarm any more
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside Row; without it a
// failure prints the bytes of the struct.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

// The two steps differ for an alarm on an allowed day: after firing it leaves its date, after the
// dialog it stays. With the clock at Sunday 2026-12-20 10:30 and Sundays allowed, an overdue alarm
// of 2026-12-06 08:00 lands on 2026-12-20 08:00, although that time has passed.
DateTime apply(const Row &row)
{
    const QString repeat = QLatin1String(row.repeat);
    return row.step == Step::Fired ? alarmAfterFiring(at(row.alarm), repeat, at(row.now))
                                   : adjustRepeatAlarmDate(at(row.alarm), repeat, at(row.now));
}

// 2026-12-14 is a Monday, 2026-12-20 a Sunday. Patterns: the switch, then Sunday to Saturday.
const Row rows[] = {
    {"Monday and Friday: Monday moves to Friday", Step::Fired, "2026-12-14 08:00", "10100010",
     "2026-12-14 08:00", "2026-12-18 08:00"},
    {"Monday and Friday: Friday moves to Monday", Step::Fired, "2026-12-18 08:00", "10100010",
     "2026-12-18 08:00", "2026-12-21 08:00"},
    {"the switch alone moves eight days on", Step::Fired, "2026-12-14 08:00", "10000000",
     "2026-12-14 08:00", "2026-12-22 08:00"},
    {"Sunday without the switch still repeats", Step::Fired, "2026-12-20 08:00", "01000000",
     "2026-12-20 08:00", "2026-12-27 08:00"},
    {"a one-time alarm is used up", Step::Fired, "2026-12-14 08:00", "00000000", "2026-12-14 08:00",
     nullptr},
    {"days overdue, to the first allowed weekday from today", Step::Fired, "2026-12-14 08:00",
     "10111110", "2026-12-20 10:30", "2026-12-21 08:00"},
    {"weeks overdue, to today when today is allowed", Step::Fired, "2026-12-06 08:00", "11000000",
     "2026-12-20 10:30", "2026-12-20 08:00"},
    {"days overdue, to later today", Step::Fired, "2026-12-16 18:00", "11111111",
     "2026-12-20 10:30", "2026-12-20 18:00"},
    {"a pattern cut short allows only the weekdays it has", Step::Fired, "2026-12-14 08:00", "101",
     "2026-12-14 08:00", "2026-12-21 08:00"},
    {"set earlier today on an allowed day, it stays", Step::Adjusted, "2026-12-20 08:00",
     "11000000", "2026-12-20 10:30", "2026-12-20 08:00"},
    {"set on a day the pattern does not allow", Step::Adjusted, "2026-12-23 07:15", "10100000",
     "2026-12-20 10:30", "2026-12-28 07:15"},
    {"a one-time alarm in the past is left alone", Step::Adjusted, "2026-12-01 09:00", "00000000",
     "2026-12-20 10:30", "2026-12-01 09:00"},
    // 9999-12-31 is a Friday, the last day a date holds.
    {"weekly past the last day is used up", Step::Fired, "9999-12-31 08:00", "10100000",
     "9999-12-31 08:00", nullptr},
    {"daily on the last day is used up", Step::Fired, "9999-12-31 08:00", "11111111",
     "9999-12-31 08:00", nullptr},
    {"set on the last day for a weekday after it is none", Step::Adjusted, "9999-12-31 08:00",
     "10100000", "2026-12-20 10:30", nullptr},
    {"set on the last day, which the pattern allows, stays", Step::Adjusted, "9999-12-31 23:59",
     "10000010", "2026-12-20 10:30", "9999-12-31 23:59"},
    {"a Friday before the last day moves to it", Step::Fired, "9999-12-24 08:00", "10000010",
     "9999-12-24 08:00", "9999-12-31 08:00"},
};

class AlarmRepeatTest : public ::testing::TestWithParam<Row>
{
};

TEST_P(AlarmRepeatTest, walksToTheNextAllowedWeekday)
{
    const Row &row = GetParam();
    const DateTime result = apply(row);
    // at() needs a text, so a row without an expected date takes the other branch and asks the
    // note table whether the result still counts as an alarm.
    if (row.expected)
        EXPECT_EQ(minute(result), minute(at(row.expected)));
    else
        EXPECT_FALSE(NoteTable::hasAlarm(result));
}

// Test names from the rows' own: letters and digits kept, the rest "_".
std::string rowName(const ::testing::TestParamInfo<Row> &param)
{
    // GoogleTest takes letters, digits and underscores here and needs distinct names: "a one-time
    // alarm is used up" becomes "a_one_time_alarm_is_used_up", so two rows must differ in more
    // than punctuation.
    std::string name;
    for (const char *c = param.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, AlarmRepeatTest, ::testing::ValuesIn(rows), rowName);

class DaylightSavingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The value alone cannot tell an unset variable from an empty one, hence the flag beside
        // it.
        m_zone = qgetenv("TZ");
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Berlin");
        // Makes the C library read the changed variable; the zone is process-wide state.
        tzset();
    }
    // Runs after a failed assertion too, so the zone does not leak into later tests.
    void TearDown() override
    {
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
    }

    // Seconds east of UTC: 3600 for a winter time in Berlin, 7200 for a summer one.
    static int offset(const char *text)
    {
        return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm"))
            .offsetFromUtc();
    }

private:
    QByteArray m_zone;
    bool m_hadZone = false;
};

TEST_F(DaylightSavingTest, aDayOnKeepsTheTimeOfDayAcrossBothChanges)
{
    const Row changes[] = {
        {"spring", Step::Fired, "2027-03-27 08:00", "11111111", "2027-03-27 08:00",
         "2027-03-28 08:00"},
        {"spring, an hour the clocks skip", Step::Fired, "2027-03-27 02:30", "11111111",
         "2027-03-27 02:30", "2027-03-28 02:30"},
        {"autumn", Step::Fired, "2027-10-30 08:00", "11111111", "2027-10-30 08:00",
         "2027-10-31 08:00"},
        {"autumn, an hour the clocks repeat", Step::Fired, "2027-10-30 02:30", "11111111",
         "2027-10-30 02:30", "2027-10-31 02:30"},
    };
    // The rows straddle the changes of this zone.
    ASSERT_NE(offset("2027-03-27 08:00"), offset("2027-03-28 08:00"));
    // If the zone did not take effect, both offsets would be equal and the rows below would pass
    // without crossing a change, so the test stops here instead.
    ASSERT_NE(offset("2027-10-30 08:00"), offset("2027-10-31 08:00"));
    for (const Row &row : changes) {
        // Names the row in a failure, which the shared expectation in the loop could not do.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(minute(apply(row)), minute(at(row.expected)));
    }
    // The skipped 02:30 is an earlier minute than the 03:00 the clocks jump to, so it fires then.
    EXPECT_LT(at("2027-03-28 02:30").format(QStringLiteral("yyyymmddhhnn")),
              at("2027-03-28 03:00").format(QStringLiteral("yyyymmddhhnn")));
}

} // namespace
