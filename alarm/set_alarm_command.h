#pragma once

#include <QString>
#include <functional>

class AlarmDialogService;
class NoteTable;

// "Set &Alarm": the alarm dialog on the note of the selected list line. OK and Reset write the
// note's alarm and repeat pattern, which the list and the note's status bar follow; Cancel
// leaves them as they were.
class SetAlarmCommand
{
public:
    struct Callbacks
    {
        std::function<void()> hideTopmostNotes;
        std::function<void()> showTopmostNotes;
        // The main timer: switched off before the dialog is made and on again once it closed,
        // so that no alarm fires or moves while one is being set. Empty while there is no timer.
        std::function<void(bool on)> switchMainTimer = nullptr;
    };

    SetAlarmCommand(NoteTable &table, AlarmDialogService &dialogs, Callbacks callbacks);

    // mnuSetAlarmClick on note `note`, whose list line reads `listLine`. Nothing happens
    // without a live note. True when the note took a new alarm or lost its alarm.
    bool run(int note, const QString &listLine, bool hints);

private:
    NoteTable &m_table;
    AlarmDialogService &m_dialogs;
    Callbacks m_callbacks;
};
