/*
 * Reads the local time once, so date and time of day cannot straddle midnight.
 */
#include "platform/clock.h"

#include <QDateTime>

DateTime SystemClock::now() const
{
    QDateTime t = QDateTime::currentDateTime();
    QDate d = t.date();
    QTime tm = t.time();
    return DateTime::encode(d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(),
                            tm.msec());
}
