/*
 * Reads the system's local time through Qt and settles out-of-range years before encoding the
 * parts.
 */
#include "platform/services/clock.h"

#include <QDateTime>

DateTime SystemClock::now() const
{
    return fromLocal(QDateTime::currentDateTime());
}

DateTime SystemClock::fromLocal(const QDateTime &t)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    if (d.year() > 9999)
        return DateTime::latest();
    // An invalid date ends here too, since QDate::year() then gives 0.
    if (d.year() < 1)
        return DateTime::earliest();
    return DateTime::encode(d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(),
                            tm.msec());
}
