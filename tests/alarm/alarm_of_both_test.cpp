/*
 * Runs AlarmOfBoth::choose over a table of alarm pairs at a fixed present and checks which side it
 * keeps. Each row gives the alarm of both sides as text, which at() turns into a DateTime, and
 * says whether ours must win. The chosen version must match the winner in alarm and in repeat.
 */
#include "alarm/alarm_of_both.h"

#include "store/note_table.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// "2027-01-04 08:00" local time; nullptr for no alarm.
DateTime at(const char *text)
{
    if (!text)
        return NoteTable::noAlarm();
    const QDateTime t =
        QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm"));
    return DateTime::encode(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                            t.time().minute(), 0, 0);
}

struct Row
{
    const char *name;
    const char *ours;
    const char *theirs;
    bool oursWins;
};

// The present is 2027-01-04 09:00 in every row.
const Row rows[] = {
    {"rangThereAndClearedBeatsTheDueOneHere", "2027-01-04 08:00", nullptr, false},
    {"rangHereAndClearedBeatsTheDueOneThere", nullptr, "2027-01-04 08:00", true},
    {"aRepeatThatMovedOnBeatsTheDueOne", "2027-01-04 08:00", "2027-01-05 08:00", false},
    {"aSetAlarmBeatsOneClearedBeforeItCameDue", nullptr, "2027-01-06 08:00", false},
    {"ofTwoComingTheEarlierWins", "2027-01-07 08:00", "2027-01-06 08:00", false},
    {"ofTwoDueTheLaterWins", "2027-01-04 07:00", "2027-01-04 08:30", false},
    {"theSameMinuteKeepsOurs", "2027-01-06 08:00", "2027-01-06 08:00", true},
};

TEST(AlarmOfBothTest, choosesTheVersionThatHasNotRungYet)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The two sides carry different repeats, so the repeat tells which side was chosen even
        // where both alarms are equal, as in the last row.
        const AlarmOfBoth ours{at(row.ours), QStringLiteral("00000000")};
        const AlarmOfBoth theirs{at(row.theirs), QStringLiteral("10111110")};
        const AlarmOfBoth chosen = AlarmOfBoth::choose(ours, theirs, at("2027-01-04 09:00"));
        const AlarmOfBoth &expected = row.oursWins ? ours : theirs;
        // Compared down to the minute; seconds do not enter.
        EXPECT_EQ(chosen.alarm.format(QStringLiteral("yyyymmddhhnn")),
                  expected.alarm.format(QStringLiteral("yyyymmddhhnn")));
        EXPECT_EQ(chosen.repeat, expected.repeat);
    }
}

} // namespace
