#pragma once

#include "alarm/minute_text.h"
#include "platform/text/date_time.h"

#include <QTimer>

class AlarmHost;
class AlarmSound;
struct Services;

// The one place where alarms fall due. Its timer tmrMain ticks every second; a tick works only
// when the clock's minute differs from that of the last tick that worked: it then shows the
// date and time and fires every alarm of that minute or an earlier one, in increasing note
// number, so that the highest ends in front. A jump of the clock, or a machine waking from
// suspend, therefore fires at once every alarm it passed.
//
// The timer is off during each tick and while anything has paused it (the alarm dialog, for as
// long as it exists), so ticks never nest and no alarm moves while one is being edited.
class AlarmScheduler
{
public:
    static constexpr int interval = 1000;

    AlarmScheduler(AlarmHost &host, Services &services, AlarmSound &sound);

    // The end of start-up: the timer runs from now on.
    void start();
    // Every pause() is ended by one resume(); the timer runs again after the last.
    void pause();
    void resume();

    // The tick handler.
    void tmrMainTimer();

    QTimer &tmrMain() { return m_tmrMain; }
    DateTime lastTickTime() const { return m_lastTickTime; }

private:
    void fire(int n, DateTime now, bool &sound);
    void switchTimer();

    AlarmHost &m_host;
    Services &m_services;
    AlarmSound &m_sound;
    QTimer m_tmrMain;
    // The date-time origin never equals the present minute, so the first tick always works.
    DateTime m_lastTickTime;
    MinuteText m_lastTickMinute{DateTime()};
    bool m_started = false;
    bool m_ticking = false;
    int m_pauses = 0;
};
