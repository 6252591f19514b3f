#pragma once

#include "platform/alarm_dialogs.h"

class Clock;
class MessageBoxes;

// The alarm dialog, built for each request and shown modally.
class ModalAlarmDialogs : public AlarmDialogs
{
public:
    ModalAlarmDialogs(const Clock &clock, MessageBoxes &messages)
        : m_clock(clock), m_messages(messages)
    {
    }

    std::optional<Choice> setAlarm(const Request &request) override;

private:
    const Clock &m_clock;
    MessageBoxes &m_messages;
};
