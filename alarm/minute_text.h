#pragma once

#include "platform/text/date_time.h"

#include <QString>
#include <array>
#include <compare>

// A date-time as its "yyyymmddhhnn" text, made without allocating. Alarms fall due by these
// texts: compared character by character they order as the minutes do, and the tick makes one
// for every alarm once a minute and one for the clock every second.
class MinuteText
{
public:
    explicit MinuteText(DateTime t);

    // The date of noAlarm, 1900-01-01, whatever the time of day: a note without an alarm.
    bool isNoAlarmDate() const;
    QString toString() const;

    friend auto operator<=>(const MinuteText &, const MinuteText &) = default;

private:
    std::array<char, 12> m_text{};
};
