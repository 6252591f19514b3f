/*
 * Compares both versions by their minute text, so alarms differing only in seconds count as equal
 * and ours stays; due against not due is settled before any comparison of times.
 */
#include "alarm/alarm_of_both.h"

#include "alarm/minute_text.h"

AlarmOfBoth AlarmOfBoth::choose(const AlarmOfBoth &ours, const AlarmOfBoth &theirs, DateTime now)
{
    const MinuteText minute(now), a(ours.alarm), b(theirs.alarm);
    if (a == b)
        return ours;
    const bool aDue = !a.isNoAlarmDate() && a <= minute;
    const bool bDue = !b.isNoAlarmDate() && b <= minute;
    if (aDue != bDue)
        return aDue ? theirs : ours;
    if (aDue)
        return a > b ? ours : theirs;
    if (a.isNoAlarmDate() || b.isNoAlarmDate())
        return a.isNoAlarmDate() ? theirs : ours;
    return a < b ? ours : theirs;
}
