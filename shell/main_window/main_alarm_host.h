/*
 * Lets alarm code read and set note alarms by number, bring a note's window forward and show the
 * date and time in the status bar. It holds references only, so all four objects must outlive it.
 */
#pragma once

#include "alarm/alarm_host.h"

class CommandHost;
class NoteTable;
class PanelStatusBar;
class QWidget;

// The alarm scheduler's view of the note table and the main window.
class MainAlarmHost : public AlarmHost
{
public:
    MainAlarmHost(QWidget &mainWindow, CommandHost &windows, NoteTable &table,
                  PanelStatusBar &stbMain);

    int noteCount() const override;
    DateTime noteAlarm(int n) const override;
    QString noteRepeat(int n) const override;
    void setNoteAlarm(int n, DateTime alarm) override;
    void bringToFront(int n) override;
    void showDateTime(const QString &date, const QString &time) override;

private:
    QWidget &m_mainWindow;
    CommandHost &m_windows;
    NoteTable &m_table;
    PanelStatusBar &m_stbMain;
};
