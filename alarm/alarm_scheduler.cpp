#include "alarm/alarm_scheduler.h"

#include "alarm/adjust_repeat_alarm_date.h"
#include "alarm/alarm_host.h"
#include "alarm/alarm_sound.h"
#include "platform/files/app_error.h"
#include "platform/services/services.h"

AlarmScheduler::AlarmScheduler(AlarmHost &host, Services &services, AlarmSound &sound)
    : m_host(host), m_services(services), m_sound(sound)
{
    m_tmrMain.setObjectName(QStringLiteral("tmrMain"));
    m_tmrMain.setInterval(interval);
    QObject::connect(&m_tmrMain, &QTimer::timeout, [this] { tmrMainTimer(); });
}

void AlarmScheduler::start()
{
    m_started = true;
    switchTimer();
}

void AlarmScheduler::pause()
{
    ++m_pauses;
    switchTimer();
}

void AlarmScheduler::resume()
{
    if (m_pauses > 0)
        --m_pauses;
    switchTimer();
}

void AlarmScheduler::switchTimer()
{
    const bool on = m_started && m_pauses == 0 && !m_ticking;
    if (on && !m_tmrMain.isActive())
        m_tmrMain.start();
    else if (!on)
        m_tmrMain.stop();
}

void AlarmScheduler::tmrMainTimer()
{
    if (m_ticking)
        return;
    // Whatever happens in the tick, the timer runs again at its end.
    struct Ticking
    {
        AlarmScheduler &s;
        explicit Ticking(AlarmScheduler &scheduler) : s(scheduler)
        {
            s.m_ticking = true;
            s.switchTimer();
        }
        ~Ticking()
        {
            s.m_ticking = false;
            s.switchTimer();
        }
    } ticking(*this);

    const DateTime now = m_services.clock->now();
    const MinuteText minute(now);
    if (minute == m_lastTickMinute)
        return;
    m_host.showDateTime(now.shortDate(), now.shortTime());
    const int count = m_host.noteCount();
    // A sound that failed is not tried again in the same tick: after a sleep of days every
    // passed alarm would show the same error box.
    bool sound = true;
    for (int n = 1; n <= count; ++n) {
        const MinuteText alarm(m_host.noteAlarm(n));
        if (alarm.isNoAlarmDate() || alarm > minute)
            continue;
        fire(n, now, sound);
    }
    m_lastTickTime = now;
    m_lastTickMinute = minute;
}

void AlarmScheduler::fire(int n, DateTime now, bool &sound)
{
    try {
        m_host.bringToFront(n);
        // A sound that fails has shown why; the alarm has rung all the same, or it would ring
        // again, and fail again, every minute.
        if (sound)
            sound = m_sound.playAlarmSound();
    } catch (const std::exception &e) {
        m_services.messages->standardError(errorText(e));
    }
    m_host.setNoteAlarm(n, alarmAfterFiring(m_host.noteAlarm(n), m_host.noteRepeat(n), now));
}
