#include "shell/main_window/main_alarm_host.h"

#include "note/note_window.h"
#include "platform/widgets/panel_status_bar.h"
#include "platform/x11/window_activation.h"
#include "shell/commands/command_host.h"
#include "store/note.h"
#include "store/note_table.h"

MainAlarmHost::MainAlarmHost(QWidget &mainWindow, CommandHost &windows, NoteTable &table,
                             PanelStatusBar &stbMain)
    : m_mainWindow(mainWindow), m_windows(windows), m_table(table), m_stbMain(stbMain)
{
}

int MainAlarmHost::noteCount() const
{
    return m_table.noteCount();
}

DateTime MainAlarmHost::noteAlarm(int n) const
{
    return m_table.note(n).alarm;
}

QString MainAlarmHost::noteRepeat(int n) const
{
    return m_table.note(n).repeat;
}

void MainAlarmHost::setNoteAlarm(int n, DateTime alarm)
{
    Note &note = m_table.note(n);
    note.setAlarm(alarm, note.repeat);
}

void MainAlarmHost::bringToFront(int n)
{
    // The program first: a minimized main window comes back with the notes it took along. A
    // main window on the screen is not raised: xfwm4 takes a raise of an inactive program's
    // window for its activation, and kept the keyboard there instead of the note's.
    if (m_mainWindow.isMinimized())
        m_mainWindow.showNormal();
    NoteWindow *w = m_windows.noteWindow(n);
    if (!w)
        return;
    w->setWindowStateCode(Note::Normal);
    w->show();
    WindowActivation::bringToFront(w);
}

void MainAlarmHost::showDateTime(const QString &date, const QString &time)
{
    m_stbMain.setText(1, date);
    m_stbMain.setText(2, time);
}
