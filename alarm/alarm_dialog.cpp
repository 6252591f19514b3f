/*
 * Builds the alarm dialog at fixed pixel positions, fills it from a request and turns OK or Reset
 * into the stored choice. While it is open, the widgets themselves hold the date, time and
 * weekdays; the date label follows the calendar through selectionChanged, and the weekday list
 * follows the check box. Every change of date by button goes through showDate. OK reads all fields
 * afresh, Reset reads none, and both set m_choice before accept(), so a cancelled dialog leaves it
 * empty.
 */
#include "alarm/alarm_dialog.h"

#include "alarm/adjust_repeat_alarm_date.h"
#include "platform/dialogs/message_boxes.h"
#include "platform/files/app_error.h"
#include "platform/services/clock.h"
#include "platform/text/int_parse.h"
#include "platform/widgets/up_down.h"
#include "store/note_table.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextCharFormat>

#include <algorithm>

namespace {

// The hint text lives in a dynamic property, so tool tips can be emptied and filled again without
// losing it.
const char *const hintProperty = "hint";

// Sunday comes first because list row i stands for character i + 1 of the repeat pattern.
const char *const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

// Returns the widget it was given, so that creating, naming and hinting fit in one expression.
// Without a hint the property stays unset, which is how setHintsShown knows to leave a widget
// alone.
template <class W> W *named(W *widget, const char *name, const char *hint = nullptr)
{
    widget->setObjectName(QLatin1String(name));
    if (hint)
        widget->setProperty(hintProperty, QString::fromLatin1(hint));
    return widget;
}

// The hour and minute as OK reads them: leading blanks skipped, then the digits up to the first
// other character; no digits read as 0. Any number too large for a time stays too large.
int leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    int value = 0;
    // isDigit also accepts digits of other scripts, whose code minus '0' is no digit value, hence
    // the limit to ASCII. The cap keeps a long row of digits from overflowing: the largest step is
    // 1000000 * 10 + 9, which fits an int. "12a" gives 12.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), 1000000);
    return value;
}

} // namespace

// The clock and the message boxes are kept by reference and must outlive the dialog. The widgets
// have to exist before the tab order is set and the request is shown.
AlarmDialog::AlarmDialog(const AlarmDialogService::Request &request, const Clock &clock,
                         MessageBoxes &messages, QWidget *parent)
    : QDialog(parent), m_clock(clock), m_messages(messages)
{
    setObjectName(QStringLiteral("frmAlarm"));
    createWidgets();
    setTabOrder();
    showCurrentValues(request);
}

void AlarmDialog::createWidgets()
{
    // No border icons at all: the dialog ends through its own buttons and Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(282, 300);
    // The font is sized in pixels, like the geometry, so that text and boxes keep their
    // proportions.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    auto *panMain = named(new QFrame(this), "panMain");
    panMain->setGeometry(0, 0, 282, 269);
    panMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The inner bevel, four pixels inside the outer one.
    auto *inner = new QFrame(panMain);
    inner->setGeometry(5, 5, 272, 259);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);

    m_lblDate = named(new QLabel(panMain), "lblDate");
    m_lblDate->setGeometry(12, 8, 260, 20);
    m_lblDate->setAlignment(Qt::AlignCenter);

    m_calDate = named(new QCalendarWidget(panMain), "calDate", "Click to select a date");
    m_calDate->setGeometry(13, 28, 255, 95);
    m_calDate->setAccessibleName(QStringLiteral("Alarm Date"));
    m_calDate->setFirstDayOfWeek(Qt::Sunday);
    // With the calendar's own bar hidden, the five buttons below it step the month and year.
    m_calDate->setNavigationBarVisible(false);
    m_calDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calDate->setGridVisible(true);
    m_calDate->setDateEditEnabled(false);
    // The same bounds are checked in stepDate; change both together.
    m_calDate->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    connect(m_calDate, &QCalendarWidget::selectionChanged, this, &AlarmDialog::dateChanged);
    // Weekends look like the other days.
    const QTextCharFormat weekday = m_calDate->weekdayTextFormat(Qt::Monday);
    m_calDate->setWeekdayTextFormat(Qt::Saturday, weekday);
    m_calDate->setWeekdayTextFormat(Qt::Sunday, weekday);
    if (auto *view = m_calDate->findChild<QTableView *>()) {
        // The header and six lines of weeks share the calendar's height, whatever the font.
        view->verticalHeader()->setMinimumSectionSize(1);
        // Enter on the calendar is OK, as everywhere else in the dialog.
        view->installEventFilter(this);
        // The days' table is what takes the focus.
        view->setAccessibleName(m_calDate->accessibleName());
    }

    createCalendarButtons(panMain);
    createTimeFields(panMain);

    m_chkRepeat = named(new QCheckBox(QStringLiteral("&Repeat Settings"), panMain), "chkRepeat",
                        "Enable/Disable Repeat Settings");
    m_chkRepeat->setGeometry(13, 175, 255, 19);
    // toggled also fires when showCurrentValues sets the check mark, so a repeating alarm opens
    // with its list enabled.
    connect(m_chkRepeat, &QCheckBox::toggled, this, &AlarmDialog::toggleRepeat);

    // Three columns filled from the top down, as many lines as the height holds.
    m_lstWeekdays = named(new QListWidget(panMain), "lstWeekdays", "Weekdays to Repeat Alarm");
    m_lstWeekdays->setGeometry(13, 197, 255, 59);
    m_lstWeekdays->setAccessibleName(QStringLiteral("Weekdays to Repeat Alarm"));
    m_lstWeekdays->setSelectionMode(QAbstractItemView::MultiSelection);
    m_lstWeekdays->setFlow(QListView::TopToBottom);
    m_lstWeekdays->setWrapping(true);
    m_lstWeekdays->setUniformItemSizes(true);
    // A third of the width inside the frame, rounded down: with a frame of 1 pixel, 253 / 3 = 84,
    // so three columns fit without scrolling.
    m_lstWeekdays->setGridSize(QSize((255 - 2 * m_lstWeekdays->frameWidth()) / 3, 13));
    m_lstWeekdays->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstWeekdays->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char *day : weekdays)
        m_lstWeekdays->addItem(QLatin1String(day));
    // Matches the check box, which starts unchecked and so sends no signal for an alarm without
    // repeat.
    m_lstWeekdays->setEnabled(false);

    m_btnSet = named(new QPushButton(QStringLiteral("OK"), this), "btnSet", "Set Alarm");
    m_btnSet->setGeometry(42, 270, 75, 25);
    m_btnSet->setDefault(true);
    connect(m_btnSet, &QPushButton::clicked, this, &AlarmDialog::acceptAlarm);

    m_btnCancel =
        named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel", "Cancel Changes");
    m_btnCancel->setGeometry(123, 270, 75, 25);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_btnReset =
        named(new QPushButton(QStringLiteral("&Reset"), this), "btnReset", "Reset/Remove Alarm");
    m_btnReset->setGeometry(203, 270, 75, 25);
    connect(m_btnReset, &QPushButton::clicked, this, &AlarmDialog::removeAlarm);
}

void AlarmDialog::createCalendarButtons(QWidget *panel)
{
    // The buttons join edge to edge and span the calendar's width: 13 + 48 = 61, and so on to 220
    // + 48 = 268, which is 13 + 255.
    const struct
    {
        // The address of the member, so that the loop can fill it in; stepDate later tells the
        // buttons apart by these members.
        QPushButton **button;
        const char *name;
        const char *caption;
        const char *hint;
        int left;
        int width;
    } buttons[] = {
        {&m_btnYearBack, "btnYearBack", "<<", "1 Year Back", 13, 48},
        {&m_btnMonthBack, "btnMonthBack", "<", "1 Month Back", 61, 48},
        {&m_btnToday, "btnToday", "Today", "Select Today's Date", 109, 63},
        {&m_btnMonthFore, "btnMonthFore", ">", "1 Month Forward", 172, 48},
        {&m_btnYearFore, "btnYearFore", ">>", "1 Year Forward", 220, 48},
    };
    for (const auto &b : buttons) {
        auto *button = named(new QPushButton(QLatin1String(b.caption), panel), b.name, b.hint);
        // "<<" read out is no help; the hint says what the button does, with hints off too.
        if (b.button != &m_btnToday)
            button->setAccessibleName(QLatin1String(b.hint));
        button->setGeometry(b.left, 122, b.width, 18);
        // The button is captured by value, because the table and the loop variable are gone by the
        // time of a click.
        connect(button, &QPushButton::clicked, this, [this, button] { stepDate(button); });
        *b.button = button;
    }
}

void AlarmDialog::createTimeFields(QWidget *panel)
{
    auto *lblTime = named(new QLabel(QStringLiteral("&Time"), panel), "lblTime");
    // Right-aligned, it ends where it always did; its start leaves room for wider fonts.
    lblTime->setGeometry(104, 154, 33, 13);
    lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_txtHour = named(new QLineEdit(QStringLiteral("0"), panel), "txtHour", "Hours");
    m_txtHour->setGeometry(144, 151, 25, 21);
    // Makes Alt+T move the keyboard to the hour.
    lblTime->setBuddy(m_txtHour);
    // Hours run from 0 to 11, so noon and midnight are both 0, told apart by PM and AM.
    m_udwHour = named(new UpDown(m_txtHour, 0, 11, panel), "udwHour", "Hours");
    m_udwHour->setGeometry(169, 151, 12, 21);
    m_udwHour->setWrap(true);
    m_txtHour->setAccessibleName(QStringLiteral("Hours"));
    m_udwHour->setAccessibleNames(QStringLiteral("Hours"));

    m_txtMinute = named(new QLineEdit(QStringLiteral("0"), panel), "txtMinute", "Minutes");
    m_txtMinute->setGeometry(187, 151, 25, 21);
    m_udwMinute = named(new UpDown(m_txtMinute, 0, 59, panel), "udwMinute", "Minutes");
    m_udwMinute->setGeometry(212, 151, 12, 21);
    m_udwMinute->setWrap(true);
    m_txtMinute->setAccessibleName(QStringLiteral("Minutes"));
    m_udwMinute->setAccessibleNames(QStringLiteral("Minutes"));
    // Connected only after the field has its first "0", so that text is not padded to "00" here.
    connect(m_txtMinute, &QLineEdit::textChanged, this, &AlarmDialog::minuteChanged);

    m_cboAMPM = named(new QComboBox(panel), "cboAMPM", "AM / PM");
    m_cboAMPM->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
    m_cboAMPM->setGeometry(230, 151, 39, 21);
    m_cboAMPM->setAccessibleName(QStringLiteral("AM / PM"));
    // A narrow arrow, so that "PM" shows whole in the narrow box.
    m_cboAMPM->setStyleSheet(QStringLiteral("QComboBox { padding-left: 3px; }"
                                            "QComboBox::drop-down { width: 12px; }"));
}

void AlarmDialog::setTabOrder()
{
    // The up-downs take no focus: the arrow keys in their fields step them.
    QWidget *const order[] = {m_calDate,      m_btnYearBack, m_btnMonthBack, m_btnToday,
                              m_btnMonthFore, m_btnYearFore, m_txtHour,      m_txtMinute,
                              m_cboAMPM,      m_chkRepeat,   m_lstWeekdays,  m_btnSet,
                              m_btnCancel,    m_btnReset};
    // Links each widget to the one before it. The QWidget:: is needed, since this method hides the
    // static function of the same name.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void AlarmDialog::showCurrentValues(const AlarmDialogService::Request &request)
{
    setWindowTitle(QStringLiteral("Alarm [") + request.subject + QLatin1Char(']'));
    // A note without an alarm starts from the present moment.
    const DateTime start = NoteTable::hasAlarm(request.alarm) ? request.alarm : m_clock.now();
    const DateTime::Parts parts = start.decode();
    m_startDate = QDate(parts.year, parts.month, parts.day);
    showDate(m_startDate);
    // Called directly because selectionChanged stays silent when the date was already the selected
    // one, and the label would then stay empty.
    dateChanged();

    m_cboAMPM->setCurrentIndex(parts.hour > 11 ? 1 : 0);
    // Minute 0 keeps the field's own "0": writing the text it already holds changes nothing.
    const QString minute = QString::number(parts.minute);
    // Any other minute passes through minuteChanged, so 5 is shown as "05".
    if (m_txtMinute->text() != minute)
        m_txtMinute->setText(minute);
    // Hour 0 shows as 0 AM, 12 as 0 PM and 23 as 11 PM; acceptAlarm reverses this.
    m_txtHour->setText(QString::number(parts.hour > 11 ? parts.hour - 12 : parts.hour));

    const QString &repeat = request.repeat;
    m_chkRepeat->setChecked(repeat.startsWith(QLatin1Char('1')));
    // A pattern that is too short leaves the remaining days unselected instead of being read past
    // its end.
    for (int i = 0; i < m_lstWeekdays->count(); ++i)
        m_lstWeekdays->item(i)->setSelected(i + 1 < repeat.size() &&
                                            repeat[i + 1] == QLatin1Char('1'));
    m_calDate->setFocus();
}

void AlarmDialog::setHintsShown(bool on)
{
    for (QWidget *w : findChildren<QWidget *>()) {
        const QVariant hint = w->property(hintProperty);
        if (hint.isValid())
            w->setToolTip(on ? hint.toString() : QString());
    }
}

void AlarmDialog::setVisible(bool visible)
{
    // Centred on the screen of the window it is opened from, not over that window.
    if (visible && !testAttribute(Qt::WA_Moved)) {
        // This must come before the base class shows the dialog, as QDialog places one itself
        // unless it has been moved. move() sets WA_Moved, so a dialog shown again keeps its
        // position.
        const QWidget *origin = QApplication::activeWindow();
        const QScreen *screen = origin ? origin->screen() : QGuiApplication::primaryScreen();
        // Subtracting half the dialog turns a centre into a top left corner: a screen centre of
        // (959, 519) less (140, 149) gives (819, 370).
        if (screen)
            move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::setVisible(visible);
}

void AlarmDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

bool AlarmDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the calendar's inner table only. Return and keypad Enter click OK and
    // stop there; other keys go on to the calendar.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_btnSet->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AlarmDialog::showDate(QDate date)
{
    // Selecting a different date updates the label through selectionChanged. The page is set as
    // well, so that the date is in view even if it was already selected.
    m_calDate->setSelectedDate(date);
    m_calDate->setCurrentPage(date.year(), date.month());
}

void AlarmDialog::dateChanged()
{
    const QDate d = m_calDate->selectedDate();
    m_lblDate->setText(DateTime::encodeDate(d.year(), d.month(), d.day()).longDate());
}

void AlarmDialog::stepDate(QPushButton *sender)
{
    if (sender == m_btnToday) {
        showDate(m_startDate);
        return;
    }
    const QDate shown = m_calDate->selectedDate();
    int year = shown.year();
    int month = shown.month();
    if (sender == m_btnYearBack)
        --year;
    else if (sender == m_btnYearFore)
        ++year;
    else if (sender == m_btnMonthBack)
        --month;
    else
        ++month;
    // A month step can leave the year by one month only: January 2024 back gives month 0, which
    // becomes December 2023.
    if (month == 0) {
        month = 12;
        --year;
    } else if (month == 13) {
        month = 1;
        ++year;
    }
    // The calendar ends with the years 1 and 9999.
    if (year < 1 || year > 9999)
        return;
    // The day is cut to the length of the new month: 31 March 2024 one month back becomes 29
    // February.
    showDate(QDate(year, month, std::min(shown.day(), QDate(year, month, 1).daysInMonth())));
}

void AlarmDialog::toggleRepeat()
{
    // Only the enabling changes; selected days survive switching the repeat off and on again, and
    // acceptAlarm ignores them while it is off.
    m_lstWeekdays->setEnabled(m_chkRepeat->isChecked());
}

void AlarmDialog::minuteChanged()
{
    const QString text = m_txtMinute->text();
    const std::optional<int> minute = parseInt(text, HexPrefix::Dollar);
    if (!minute) {
        m_messages.standardError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return;
    }
    // Pads to two digits and drops extra leading zeros: "5" becomes "05", and a further 5 makes
    // "055", then "55". Writing the text calls this method again, and the comparison ends that,
    // because the second pass finds nothing to change.
    const QString shown = QString::asprintf("%2.2d", *minute);
    if (shown != text)
        m_txtMinute->setText(shown);
}

void AlarmDialog::acceptAlarm()
{
    int hour = leadingNumber(m_txtHour->text());
    // "0" with PM is 12 and "11" is 23.
    if (m_cboAMPM->currentText() == QLatin1String("PM"))
        hour += 12;
    const int minute = leadingNumber(m_txtMinute->text());
    const QDate d = m_calDate->selectedDate();
    DateTime alarm;
    try {
        alarm = DateTime::encode(d.year(), d.month(), d.day(), hour, minute, 0, 0);
    } catch (const AppError &e) {
        // The dialog stays open with m_choice untouched, so the time can be corrected.
        m_messages.standardError(e.message());
        return;
    }
    QString repeat = NoteTable::noRepeat();
    if (m_chkRepeat->isChecked()) {
        for (int i = 0; i < m_lstWeekdays->count(); ++i)
            if (m_lstWeekdays->item(i)->isSelected())
                repeat[i + 1] = QLatin1Char('1');
    }
    // The switch is set only when a day was selected, so a checked box without days gives a
    // one-time alarm. Monday and Friday give "10100010".
    if (repeat != NoteTable::noRepeat())
        repeat[0] = QLatin1Char('1');
    // A one-time alarm comes back unchanged, even one in the past.
    const DateTime next = adjustRepeatAlarmDate(alarm, repeat, m_clock.now());
    // A weekly alarm left without an allowed day before the year 10000 is none, as after Reset.
    m_choice = AlarmDialogService::Choice{next, NoteTable::hasAlarm(next) ? repeat
                                                                          : NoteTable::noRepeat()};
    accept();
}

void AlarmDialog::removeAlarm()
{
    m_choice = AlarmDialogService::Choice{NoteTable::noAlarm(), NoteTable::noRepeat()};
    accept();
}
