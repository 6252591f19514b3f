#pragma once

#include "platform/text/date_time.h"

#include <QString>
#include <optional>

// Asking the person for an alarm: a date and a time of day, once or weekly on chosen weekdays.
// Tests script the answers.
class AlarmDialogService
{
public:
    struct Request
    {
        DateTime alarm;  // the present alarm; one dated 1900-01-01 stands for none
        QString repeat;  // "0"/"1": the repeat switch, then Sunday to Saturday
        QString subject; // what the alarm is for, shown in the caption
        bool hints = true;
    };
    // Reset gives the alarm dated 1900-01-01 with "00000000".
    struct Choice
    {
        DateTime alarm;
        QString repeat;
        bool operator==(const Choice &) const = default;
    };

    virtual ~AlarmDialogService() = default;
    // The alarm as the person set or reset it; nothing when they cancelled.
    virtual std::optional<Choice> setAlarm(const Request &request) = 0;
};
