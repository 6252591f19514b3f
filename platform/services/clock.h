#pragma once

#include "platform/text/date_time.h"

class QDateTime;

// Where "now" comes from, so that tests can set the time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

class SystemClock : public Clock
{
public:
    DateTime now() const override;
    // A local wall-clock time as the program counts it. One beyond the years 1 to 9999 is the
    // end of those years it lies beyond: a clock set past them must not end the program, nor
    // stamp anything with a date that cannot be written down and read back.
    static DateTime fromLocal(const QDateTime &t);
};
