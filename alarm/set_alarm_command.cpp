/*
 * Asks for an alarm for one live note and writes an accepted choice back to it. A scope object
 * brackets both the dialog call and the write, so its callbacks run on each way out after the
 * liveness check.
 */
#include "alarm/set_alarm_command.h"

#include "platform/services/alarm_dialog_service.h"
#include "store/note_table.h"

namespace {

void call(const std::function<void()> &f)
{
    // Calling an empty std::function would throw, so unset callbacks are skipped.
    if (f)
        f();
}

// Whatever way the dialog ends, also by an error, the timer runs again and the notes kept on
// top come back.
class DialogScope
{
public:
    explicit DialogScope(const SetAlarmCommand::Callbacks &callbacks) : m_callbacks(callbacks)
    {
        call(m_callbacks.hideTopmostNotes);
        if (m_callbacks.switchMainTimer)
            m_callbacks.switchMainTimer(false);
    }
    ~DialogScope()
    {
        if (m_callbacks.switchMainTimer)
            m_callbacks.switchMainTimer(true);
        call(m_callbacks.showTopmostNotes);
    }
    DialogScope(const DialogScope &) = delete;
    DialogScope &operator=(const DialogScope &) = delete;

private:
    // A reference, so the callbacks must outlive the scope; run() passes the command's own member.
    const SetAlarmCommand::Callbacks &m_callbacks;
};

} // namespace

SetAlarmCommand::SetAlarmCommand(NoteTable &table, AlarmDialogService &dialogs, Callbacks callbacks)
    : m_table(table), m_dialogs(dialogs), m_callbacks(std::move(callbacks))
{
}

bool SetAlarmCommand::run(int note, const QString &listLine, bool hints)
{
    if (!m_table.isLive(note))
        return false;
    DialogScope scope(m_callbacks);
    m_table.currentNote = note;
    const std::optional<AlarmDialogService::Choice> choice =
        m_dialogs.setAlarm({m_table.note(note).alarm, m_table.note(note).repeat, listLine, hints});
    if (!choice)
        return false;
    // Still inside the scope: the timer is switched on only after the new alarm is written.
    m_table.note(note).setAlarm(choice->alarm, choice->repeat);
    return true;
}
