#pragma once

#include "platform/services/alarm_dialog_service.h"

class Clock;
class MessageBoxes;

// The alarm dialog, built for each request and shown modally.
class ModalAlarmDialogService : public AlarmDialogService
{
public:
    ModalAlarmDialogService(const Clock &clock, MessageBoxes &messages)
        : m_clock(clock), m_messages(messages)
    {
    }

    std::optional<Choice> setAlarm(const Request &request) override;

private:
    const Clock &m_clock;
    MessageBoxes &m_messages;
};
