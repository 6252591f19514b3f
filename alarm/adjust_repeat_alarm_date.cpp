#include "alarm/adjust_repeat_alarm_date.h"

#include "store/note_table.h"

#include <cmath>

namespace {

bool repeats(const QString &repeat)
{
    return repeat != NoteTable::noRepeat();
}

// Weekday d (1 = Sunday) is character d + 1 of the pattern, counted from 1.
bool allows(const QString &repeat, int weekday)
{
    return weekday < repeat.size() && repeat.at(weekday) == QLatin1Char('1');
}

} // namespace

DateTime adjustRepeatAlarmDate(DateTime alarm, const QString &repeat, DateTime now)
{
    if (!repeats(repeat))
        return alarm;
    // Day counts are local wall-clock days, so whole days added keep the time of day, also across
    // a change to or from daylight-saving time.
    const double today = std::trunc(now.days());
    double days = alarm.days();
    if (today > days)
        days += today - std::trunc(days);
    const int first = DateTime(days).dayOfWeek();
    for (int step = 0; step < 7; ++step) {
        if (allows(repeat, (first - 1 + step) % 7 + 1))
            break;
        days += 1;
    }
    // Past the last day a date can hold there is no next time: the alarm is used up, as a
    // one-time alarm is, rather than made into one that cannot be shown, stored or read back.
    if (!DateTime(days).inRange())
        return NoteTable::noAlarm();
    return DateTime(days);
}

DateTime alarmAfterFiring(DateTime alarm, const QString &repeat, DateTime now)
{
    if (!repeats(repeat))
        return NoteTable::noAlarm();
    return adjustRepeatAlarmDate(alarm + DateTime(1), repeat, now);
}
