/*
 * Runs one request through a dialog on the stack; the choice is read before the dialog is
 * destroyed.
 */
#include "alarm/modal_alarm_dialog_service.h"

#include "alarm/alarm_dialog.h"
#include "platform/dialogs/modal_dialog.h"

std::optional<AlarmDialogService::Choice> ModalAlarmDialogService::setAlarm(const Request &request)
{
    AlarmDialog dialog(request, m_clock, m_messages);
    dialog.setHintsShown(request.hints);
    ModalDialog::exec(dialog);
    return dialog.choice();
}
