#pragma once

#include "platform/services/alarm_dialog_service.h"

#include <QDate>
#include <QDialog>
#include <optional>

class Clock;
class MessageBoxes;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class UpDown;

// "Alarm [...]": the alarm of one note, as a date on a calendar, a time on a 12-hour clock and
// the weekdays it repeats on. OK hands back the alarm entered (a repeating one moved on to its
// first weekday from today), Reset hands back no alarm, Cancel and Escape hand back nothing.
// Errors in the time fields are shown and leave the dialog open.
//
// The controls carry their names ("calDate", "btnToday", "txtMinute", ...).
class AlarmDialog : public QDialog
{
    Q_OBJECT
public:
    AlarmDialog(const AlarmDialogService::Request &request, const Clock &clock,
                MessageBoxes &messages, QWidget *parent = nullptr);

    void setHintsShown(bool on);
    void setVisible(bool visible) override;
    // Once the dialog has closed: what OK or Reset chose; nothing after Cancel.
    const std::optional<AlarmDialogService::Choice> &choice() const { return m_choice; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createCalendarButtons(QWidget *panel);
    void createTimeFields(QWidget *panel);
    void setTabOrder();
    void showCurrentValues(const AlarmDialogService::Request &request);
    void dateChanged();
    void stepDate(QPushButton *sender);
    void toggleRepeat();
    void minuteChanged();
    void acceptAlarm();
    void removeAlarm();
    void showDate(QDate date);

    const Clock &m_clock;
    MessageBoxes &m_messages;
    QDate m_startDate;
    std::optional<AlarmDialogService::Choice> m_choice;

    QLabel *m_lblDate = nullptr;
    QCalendarWidget *m_calDate = nullptr;
    QPushButton *m_btnYearBack = nullptr;
    QPushButton *m_btnMonthBack = nullptr;
    QPushButton *m_btnToday = nullptr;
    QPushButton *m_btnMonthFore = nullptr;
    QPushButton *m_btnYearFore = nullptr;
    QLineEdit *m_txtHour = nullptr;
    UpDown *m_udwHour = nullptr;
    QLineEdit *m_txtMinute = nullptr;
    UpDown *m_udwMinute = nullptr;
    QComboBox *m_cboAMPM = nullptr;
    QCheckBox *m_chkRepeat = nullptr;
    QListWidget *m_lstWeekdays = nullptr;
    QPushButton *m_btnSet = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnReset = nullptr;
};
