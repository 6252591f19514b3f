/*
 * Runs a new dialog for each request and returns its choice, which is empty after Cancel.
 */
#include "alarm/modal_alarm_dialogs.h"

#include "alarm/alarm_dialog.h"
#include "platform/modal_dialog.h"

std::optional<AlarmDialogs::Choice> ModalAlarmDialogs::setAlarm(const Request &request)
{
    AlarmDialog dialog(request, m_clock, m_messages);
    dialog.setHintsShown(request.hints);
    ModalDialog::exec(dialog);
    return dialog.choice();
}
