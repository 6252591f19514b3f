#pragma once

#include "platform/text/date_time.h"

#include <QString>

// What the alarm scheduler needs of the program: the notes' alarms by note number, and the
// windows that show them. Numbers run from 1 to noteCount().
class AlarmHost
{
public:
    virtual ~AlarmHost() = default;

    virtual int noteCount() const = 0;
    virtual DateTime noteAlarm(int n) const = 0;
    virtual QString noteRepeat(int n) const = 0;
    // The note list's alarm marking and note n's alarm panel and hint follow by themselves.
    virtual void setNoteAlarm(int n, DateTime alarm) = 0;

    // The program and then note n come to the front of the desktop, the note shown in the
    // normal state and holding the keyboard.
    virtual void bringToFront(int n) = 0;
    // Panels 1 and 2 of the main status bar.
    virtual void showDateTime(const QString &date, const QString &time) = 0;
};
