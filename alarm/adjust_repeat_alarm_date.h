#pragma once

#include "platform/text/date_time.h"

#include <QString>

// The weekly repeat of an alarm. The pattern has eight characters "0"/"1": the repeat switch
// the alarm dialog keeps, then Sunday to Saturday. Any pattern but "00000000" repeats; the
// switch itself is never read here.

// The alarm moved to the first weekday the pattern allows, on or after its own date, at the same
// time of day; an alarm of a day before today first moves to today. A pattern that allows no
// weekday moves it seven days. A one-time alarm stays as it is. An alarm that would move past
// 9999-12-31 has no next time and becomes noAlarm.
DateTime adjustRepeatAlarmDate(DateTime alarm, const QString &repeat, DateTime now);

// What a fired alarm becomes: a one-time alarm is used up (noAlarm), a repeating one goes one day
// on and then to its next allowed weekday.
DateTime alarmAfterFiring(DateTime alarm, const QString &repeat, DateTime now);
