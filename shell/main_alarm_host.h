/*
 * Declares the adapter through which the alarm code reads and sets alarms by note number and
 * reaches the window, knowing only the AlarmHost interface.
 */
#pragma once

#include "alarm/alarm_host.h"

class NoteTable;
class PanelStatusBar;
class MainWindow;

// The alarm scheduler's view of the note table and the main window.
class MainAlarmHost : public AlarmHost
{
public:
    MainAlarmHost(MainWindow &main, NoteTable &table, PanelStatusBar &stbMain);

    int noteCount() const override;
    DateTime noteAlarm(int n) const override;
    QString noteRepeat(int n) const override;
    void setNoteAlarm(int n, DateTime alarm) override;
    void bringToFront(int n) override;
    void alarmChanged(int n) override;
    void showDateTime(const QString &date, const QString &time) override;

private:
    // Held by reference, so all three must outlive this object.
    MainWindow &m_main;
    NoteTable &m_table;
    PanelStatusBar &m_stbMain;
};
