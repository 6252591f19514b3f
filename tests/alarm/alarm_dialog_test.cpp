/*
 * Drives the alarm dialog through its real widgets, found by object name, with a fake clock and
 * fake message boxes in place of the services. A test opens the dialog on an alarm and a repeat
 * pattern, types or clicks, and then looks at the fields, the recorded errors and choice(), which
 * stays empty until the dialog hands something back. Tables cover opening, the calendar buttons,
 * OK and rejected times; single tests cover the keys, the weekday list, the tab order and the
 * hints. Repeat patterns have eight digits, the switch first, while weekday selections have seven.
 */
#include "alarm/alarm_dialog.h"

#include "platform/widgets/up_down.h"
#include "store/note_table.h"
#include "tests/support/fake_services.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// "2026-12-21 17:05", local wall-clock time.
DateTime at(const char *text)
{
    const QDateTime t =
        QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd HH:mm"));
    return DateTime::encode(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                            t.time().minute(), 0, 0);
}

QDate day(const char *text)
{
    return QDate::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd"));
}

QString minute(DateTime t)
{
    return t.format(QStringLiteral("yyyy-mm-dd hh:nn"));
}

// The dialog on its own, on a clock that reads Sunday 2026-12-20 10:30.
class AlarmDialogTest : public ::testing::Test
{
protected:
    // The clock is set before open() builds a dialog, because a note without an alarm shows the
    // present time.
    void SetUp() override { clock.set(at("2026-12-20 10:30")); }

    void TearDown() override
    {
        // The fixture's own dialog goes first; an alarm dialog still found among the top-level
        // widgets after that is one nobody destroyed.
        dialog.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<AlarmDialog *>(w)) << "an alarm dialog leaked";
    }

    // alarm nullptr: the note has none.
    AlarmDialog &open(const char *alarm, const char *repeat = "00000000")
    {
        // On a second open() in one test the new dialog is built before the assignment destroys
        // the old one, so both exist for a moment. The message list carries over between them.
        dialog = std::make_unique<AlarmDialog>(
            AlarmDialogService::Request{alarm ? at(alarm) : NoteTable::noAlarm(),
                                        QLatin1String(repeat), QStringLiteral("Shopping"), true},
            clock, messages);
        dialog->show();
        return *dialog;
    }

    template <class W> W *child(const char *name)
    {
        W *w = dialog->findChild<W *>(QLatin1String(name));
        // This records a failure but does not stop the test, and the helpers below use the pointer
        // unchecked. Renaming a control in the dialog therefore means renaming it here.
        EXPECT_TRUE(w) << name;
        return w;
    }

    QCalendarWidget *calendar() { return child<QCalendarWidget>("calDate"); }
    QLineEdit *hour() { return child<QLineEdit>("txtHour"); }
    QLineEdit *minuteField() { return child<QLineEdit>("txtMinute"); }
    QComboBox *ampm() { return child<QComboBox>("cboAMPM"); }
    QCheckBox *repeat() { return child<QCheckBox>("chkRepeat"); }
    QListWidget *weekdays() { return child<QListWidget>("lstWeekdays"); }
    // click() works synchronously, so the result can be checked on the next line; on a disabled
    // button it does nothing.
    void click(const char *button) { child<QPushButton>(button)->click(); }

    // The weekdays selected, Sunday first, as "0"/"1".
    QString selectedWeekdays()
    {
        // The result lacks the switch digit of a repeat pattern: "10100010" selects "0100010".
        QString s;
        for (int i = 0; i < weekdays()->count(); ++i)
            s += weekdays()->item(i)->isSelected() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    void type(QLineEdit *field, const QString &text)
    {
        // With the old text selected the first key replaces it. Key events, unlike setText(), also
        // go through the field's handling of edits by a person.
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Collects over the whole test and is not emptied by reading, so a later check sees earlier
    // messages as well.
    QStringList errors() const { return messages.standardErrors; }

    FakeClock clock;
    FakeMessageBoxes messages;
    // Declared after the clock and the message boxes it is built with, so it is destroyed before
    // them.
    std::unique_ptr<AlarmDialog> dialog;
};

// -- Opening

struct OpeningRow
{
    const char *name;
    const char *alarm; // nullptr: none
    // Eight digits, the switch first; the row's weekdays below have seven.
    const char *repeat;
    const char *date;
    // The hour runs from 0 to 11: 17:05 shows "5" with PM, and both midnight and noon show "0",
    // told apart by AM and PM.
    const char *hour;
    // A minute from 1 to 9 opens with two digits, "05", but a full hour opens as a single "0".
    const char *minute;
    const char *ampm;
    bool repeats;
    const char *weekdays;
};

void PrintTo(const OpeningRow &row, std::ostream *out)
{
    *out << row.name;
}

class AlarmDialogOpeningTest : public AlarmDialogTest,
                               public ::testing::WithParamInterface<OpeningRow>
{
};

TEST_P(AlarmDialogOpeningTest, itShowsTheNotesAlarmOrThePresentTime)
{
    const OpeningRow &row = GetParam();
    open(row.alarm, row.repeat);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Alarm [Shopping]"));
    EXPECT_EQ(calendar()->selectedDate(), day(row.date));
    // The calendar keeps the page it shows apart from the selected date, so a right date on a
    // wrong page would pass the check above.
    EXPECT_EQ(calendar()->monthShown(), day(row.date).month());
    EXPECT_EQ(calendar()->yearShown(), day(row.date).year());
    const QDate d = day(row.date);
    // The expected label comes from the same longDate() formatting, so the check holds whatever
    // wording that gives.
    EXPECT_EQ(child<QLabel>("lblDate")->text(),
              DateTime::encodeDate(d.year(), d.month(), d.day()).longDate());
    EXPECT_EQ(hour()->text(), QLatin1String(row.hour));
    EXPECT_EQ(minuteField()->text(), QLatin1String(row.minute));
    EXPECT_EQ(ampm()->currentText(), QLatin1String(row.ampm));
    EXPECT_EQ(repeat()->isChecked(), row.repeats);
    // The list follows the switch, not the selection: "01000000" leaves it disabled with Sunday
    // still selected.
    EXPECT_EQ(weekdays()->isEnabled(), row.repeats);
    EXPECT_EQ(selectedWeekdays(), QLatin1String(row.weekdays));
    // Filling in the fields must not set off the report about invalid numbers that typing can.
    EXPECT_TRUE(errors().isEmpty());
}

// The short pattern "101" reads as switch on, Sunday off, Monday on; the weekdays it lacks count
// as off, which gives "0100000".
INSTANTIATE_TEST_SUITE_P(
    Notes, AlarmDialogOpeningTest,
    ::testing::Values(OpeningRow{"no alarm: today at the present time", nullptr, "00000000",
                                 "2026-12-20", "10", "30", "AM", false, "0000000"},
                      OpeningRow{"17:05 on Monday and Friday", "2026-12-21 17:05", "10100010",
                                 "2026-12-21", "5", "05", "PM", true, "0100010"},
                      OpeningRow{"17:00 keeps one digit of minute", "2026-12-21 17:00", "00000000",
                                 "2026-12-21", "5", "0", "PM", false, "0000000"},
                      OpeningRow{"midnight", "2027-01-02 00:09", "00000000", "2027-01-02", "0",
                                 "09", "AM", false, "0000000"},
                      OpeningRow{"noon", "2027-01-02 12:30", "00000000", "2027-01-02", "0", "30",
                                 "PM", false, "0000000"},
                      OpeningRow{"the 31st while this month is shorter", "2027-03-31 08:15",
                                 "00000000", "2027-03-31", "8", "15", "AM", false, "0000000"},
                      OpeningRow{"February 29 of a leap year", "2028-02-29 23:59", "00000000",
                                 "2028-02-29", "11", "59", "PM", false, "0000000"},
                      OpeningRow{"switch off but Sunday on, from a hand-edited file",
                                 "2026-12-27 09:00", "01000000", "2026-12-27", "9", "0", "AM",
                                 false, "1000000"},
                      OpeningRow{"a short pattern", "2026-12-27 09:00", "101", "2026-12-27", "9",
                                 "0", "AM", true, "0100000"}));

// -- The calendar buttons

struct CalendarRow
{
    const char *name;
    const char *start;   // the note's alarm date
    const char *chosen;  // the date the person picks on the calendar first, or nullptr
    // One click for each character, in order.
    const char *buttons; // "<" ">" "(" ")" for year back and forth, "T" for Today
    const char *expected;
};

void PrintTo(const CalendarRow &row, std::ostream *out)
{
    *out << row.name;
}

class AlarmDialogCalendarTest : public AlarmDialogTest,
                                public ::testing::WithParamInterface<CalendarRow>
{
};

TEST_P(AlarmDialogCalendarTest, theButtonsStepByMonthsAndYearsWithinTheMonthsLength)
{
    const CalendarRow &row = GetParam();
    // The joined text is a temporary that lives until the end of this statement, long enough
    // because at() has parsed it by then.
    open((QByteArray(row.start) + " 08:00").constData());
    // Moves the selection away from the alarm's date, so that Today can be seen to return to the
    // alarm and not to the last date picked.
    if (row.chosen)
        calendar()->setSelectedDate(day(row.chosen));
    // A character without a case is skipped silently, so a typing error in a row shows up only
    // through its expected date.
    for (const char *b = row.buttons; *b; ++b) {
        switch (*b) {
        case '<':
            click("btnMonthBack");
            break;
        case '>':
            click("btnMonthFore");
            break;
        case '(':
            click("btnYearBack");
            break;
        case ')':
            click("btnYearFore");
            break;
        case 'T':
            click("btnToday");
            break;
        }
    }
    const QDate expected = day(row.expected);
    EXPECT_EQ(calendar()->selectedDate(), expected);
    EXPECT_EQ(calendar()->monthShown(), expected.month());
    EXPECT_EQ(calendar()->yearShown(), expected.year());
    EXPECT_EQ(child<QLabel>("lblDate")->text(),
              DateTime::encodeDate(expected.year(), expected.month(), expected.day()).longDate());
}

// A step starts from the date now selected and remembers no earlier day: January 31 goes to
// February 28 and then to March 28, not 31. At the ends of the range a step changes nothing, so
// "(<" from 0001-01-15 and ")>" from 9999-12-15 stay where they are. 2100 is no leap year and 2000
// is one, which is why their Februaries end differently.
INSTANTIATE_TEST_SUITE_P(
    Steps, AlarmDialogCalendarTest,
    ::testing::Values(
        CalendarRow{"Jan 31 to Feb 28", "2027-01-31", nullptr, ">", "2027-02-28"},
        CalendarRow{"Jan 31 to Feb 29 in a leap year", "2028-01-31", nullptr, ">", "2028-02-29"},
        CalendarRow{"Jan 31 to Feb 28 in 2100", "2100-01-31", nullptr, ">", "2100-02-28"},
        CalendarRow{"Jan 31 to Feb 29 in 2000", "2000-01-31", nullptr, ">", "2000-02-29"},
        CalendarRow{"Mar 31 back to Feb 28", "2027-03-31", nullptr, "<", "2027-02-28"},
        CalendarRow{"Mar 31 back to Feb 29 in a leap year", "2024-03-31", nullptr, "<",
                    "2024-02-29"},
        CalendarRow{"Aug 31 to Sep 30", "2027-08-31", nullptr, ">", "2027-09-30"},
        CalendarRow{"Dec 15 to Jan 15 of the next year", "2026-12-15", nullptr, ">", "2027-01-15"},
        CalendarRow{"Jan 15 back to Dec 15 of the year before", "2027-01-15", nullptr, "<",
                    "2026-12-15"},
        CalendarRow{"Feb 29 a year on to Feb 28", "2024-02-29", nullptr, ")", "2025-02-28"},
        CalendarRow{"Feb 29 a year back to Feb 28", "2024-02-29", nullptr, "(", "2023-02-28"},
        CalendarRow{"a shortened day stays short", "2027-01-31", nullptr, ">>", "2027-03-28"},
        CalendarRow{"Today returns to the alarm's date, not today's", "2027-02-10", nullptr, ">>)T",
                    "2027-02-10"},
        CalendarRow{"Today from a picked March 31 back to February", "2027-02-10", "2027-03-31",
                    "T", "2027-02-10"},
        CalendarRow{"the first year is the end", "0001-01-15", nullptr, "(<", "0001-01-15"},
        CalendarRow{"the last year is the end", "9999-12-15", nullptr, ")>", "9999-12-15"}));

TEST_F(AlarmDialogTest, todayWithoutAnAlarmReturnsToTheDayItOpenedOnEvenAfterMidnight)
{
    open(nullptr);
    click("btnYearFore");
    // The day to return to is fixed when the dialog opens: from 2027-12-20 the button goes back to
    // 2026-12-20, though the clock has passed into the 21st.
    clock.set(at("2026-12-21 00:01"));
    click("btnToday");
    EXPECT_EQ(calendar()->selectedDate(), day("2026-12-20"));
}

// -- The time fields

TEST_F(AlarmDialogTest, theMinuteShowsTwoDigitsAsItIsTyped)
{
    open("2026-12-21 17:05");
    type(minuteField(), QStringLiteral("7"));
    EXPECT_EQ(minuteField()->text(), QStringLiteral("07"));
    // Two keys in a row: the zero put before a single digit must not remain, or this would read
    // "045".
    type(minuteField(), QStringLiteral("45"));
    EXPECT_EQ(minuteField()->text(), QStringLiteral("45"));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(AlarmDialogTest, aMinuteThatIsNoNumberIsReportedAndStaysAsTyped)
{
    open("2026-12-21 17:05");
    type(minuteField(), QStringLiteral("x"));
    EXPECT_EQ(minuteField()->text(), QStringLiteral("x"));
    // Deleting the last character is an edit too, and the empty field is reported like any other
    // text that is no number.
    QTest::keyClick(minuteField(), Qt::Key_Backspace);
    EXPECT_EQ(minuteField()->text(), QString());
    // The whole list is compared, so reporting the same text twice would fail here as well.
    EXPECT_EQ(errors(), QStringList({QStringLiteral("'x' is not a valid integer value"),
                                     QStringLiteral("'' is not a valid integer value")}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(AlarmDialogTest, theUpDownsWrapAroundTheirRanges)
{
    open("2026-12-21 11:59");
    // From 59 the minute wraps to 0 and is shown with two digits; the hour at 11 is not carried
    // along.
    QTest::mouseClick(child<UpDown>("udwMinute")->upButton(), Qt::LeftButton);
    EXPECT_EQ(minuteField()->text(), QStringLiteral("00"));
    QTest::keyClick(minuteField(), Qt::Key_Up);
    EXPECT_EQ(minuteField()->text(), QStringLiteral("01"));
    // Two steps down from 01 pass 00 and wrap to 59.
    QTest::keyClick(minuteField(), Qt::Key_Down);
    QTest::keyClick(minuteField(), Qt::Key_Down);
    EXPECT_EQ(minuteField()->text(), QStringLiteral("59"));

    // The hour's range is 0 to 11, so up from 11 gives 0 and down from 0 gives 11, shown without a
    // leading zero.
    QTest::keyClick(hour(), Qt::Key_Up);
    EXPECT_EQ(hour()->text(), QStringLiteral("0"));
    QTest::keyClick(hour(), Qt::Key_Down);
    EXPECT_EQ(hour()->text(), QStringLiteral("11"));
    // The step starts from what the field shows, once it is a number in the range.
    type(hour(), QStringLiteral("4"));
    child<UpDown>("udwHour")->step(1);
    EXPECT_EQ(hour()->text(), QStringLiteral("5"));
    // 40 is out of range, so the step counts from the last good value, the 5 reached just before,
    // and gives 6.
    type(hour(), QStringLiteral("40"));
    child<UpDown>("udwHour")->step(1);
    EXPECT_EQ(hour()->text(), QStringLiteral("6"));
}

// -- OK

struct SetRow
{
    const char *name;
    const char *hour;
    const char *minute;
    const char *ampm;
    bool repeats;
    // Seven digits, one for each item of the list; the loop in the test reads exactly that many.
    const char *weekdays; // Sunday first
    const char *alarm;    // what OK hands back
    // Eight digits with the switch. It is all zeros whenever the alarm does not repeat, whatever
    // weekdays are selected.
    const char *pattern;
};

void PrintTo(const SetRow &row, std::ostream *out)
{
    *out << row.name;
}

class AlarmDialogSetTest : public AlarmDialogTest, public ::testing::WithParamInterface<SetRow>
{
};

// The note's alarm is on Tuesday 2026-12-15, five days before the clock's Sunday.
TEST_P(AlarmDialogSetTest, okHandsBackTheAlarmAsEntered)
{
    const SetRow &row = GetParam();
    open("2026-12-15 08:00");
    hour()->setText(QLatin1String(row.hour));
    minuteField()->setText(QLatin1String(row.minute));
    ampm()->setCurrentText(QLatin1String(row.ampm));
    // The switch goes on first so that the list is enabled while the weekdays are set. The row's
    // own setting follows, which lets a row leave weekdays selected in a list that is disabled
    // when OK is pressed.
    repeat()->setChecked(true);
    for (int i = 0; i < 7; ++i)
        weekdays()->item(i)->setSelected(row.weekdays[i] == '1');
    repeat()->setChecked(row.repeats);
    click("btnSet");

    EXPECT_TRUE(errors().isEmpty());
    // Stops the test when there is no choice, since the lines below dereference it.
    ASSERT_TRUE(dialog->choice());
    EXPECT_EQ(minute(dialog->choice()->alarm), QLatin1String(row.alarm));
    // The fields hold no seconds, so the alarm must fall on the full minute and not pick up a rest
    // from elsewhere.
    EXPECT_EQ(dialog->choice()->alarm.decode().second, 0);
    EXPECT_EQ(dialog->choice()->alarm.decode().msec, 0);
    EXPECT_EQ(dialog->choice()->repeat, QLatin1String(row.pattern));
    EXPECT_FALSE(dialog->isVisible());
}

// PM adds 12 to an hour, so "0" PM is 12:00 and " 3x" PM, read as 3, is 15:15; AM leaves the hour
// as typed, so "12" AM is 12:00 too. A repeating alarm entered for Tuesday the 15th is looked for
// from the clock's Sunday the 20th on: with Monday and Friday it becomes Monday the 21st, with
// Sunday it becomes the 20th at 08:00, although it is already 10:30. A one-time alarm keeps its
// past date.
INSTANTIATE_TEST_SUITE_P(
    Entries, AlarmDialogSetTest,
    ::testing::Values(SetRow{"a one-time alarm in the past stays as entered", "7", "45", "PM",
                             false, "0000000", "2026-12-15 19:45", "00000000"},
                      SetRow{"repeat with no weekday is one-time", "7", "45", "AM", true, "0000000",
                             "2026-12-15 07:45", "00000000"},
                      SetRow{"weekdays left in the disabled list do not repeat", "7", "45", "AM",
                             false, "0100010", "2026-12-15 07:45", "00000000"},
                      SetRow{"a past repeating alarm moves to the first weekday from today", "8",
                             "00", "AM", true, "0100010", "2026-12-21 08:00", "10100010"},
                      SetRow{"today allowed keeps today, though the time has passed", "8", "00",
                             "AM", true, "1000000", "2026-12-20 08:00", "11000000"},
                      SetRow{"0 PM is noon", "0", "00", "PM", false, "0000000", "2026-12-15 12:00",
                             "00000000"},
                      SetRow{"12 AM is noon as well", "12", "00", "AM", false, "0000000",
                             "2026-12-15 12:00", "00000000"},
                      SetRow{"0 AM is midnight", "0", "00", "AM", false, "0000000",
                             "2026-12-15 00:00", "00000000"},
                      SetRow{"the fields are read up to their first other character", " 3x", "15",
                             "PM", false, "0000000", "2026-12-15 15:15", "00000000"}));

struct TimeErrorRow
{
    const char *name;
    const char *hour;
    const char *minute;
    const char *ampm;
};

void PrintTo(const TimeErrorRow &row, std::ostream *out)
{
    *out << row.name;
}

class AlarmDialogTimeErrorTest : public AlarmDialogTest,
                                 public ::testing::WithParamInterface<TimeErrorRow>
{
};

TEST_P(AlarmDialogTimeErrorTest, okReportsATimeOutOfRangeAndStaysOpen)
{
    const TimeErrorRow &row = GetParam();
    open("2026-12-21 17:05");
    hour()->setText(QLatin1String(row.hour));
    minuteField()->setText(QLatin1String(row.minute));
    ampm()->setCurrentText(QLatin1String(row.ampm));
    click("btnSet");
    // One message for the failed OK, and the dialog keeps no choice and stays visible, so that the
    // person can correct the time.
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Invalid argument to time encode")});
    EXPECT_FALSE(dialog->choice());
    EXPECT_TRUE(dialog->isVisible());

    // Corrected, the same dialog takes it.
    hour()->setText(QStringLiteral("1"));
    // The row's AM or PM is left as it was, which gives 01:02 or 13:02.
    minuteField()->setText(QStringLiteral("2"));
    click("btnSet");
    ASSERT_TRUE(dialog->choice());
    // Checks the minute alone, because the hour depends on the row's AM or PM.
    EXPECT_EQ(dialog->choice()->alarm.decode().minute, 2);
}

// 12 PM fails because 12 and 12 make 24, the same hour the second row types directly. The last row
// has more digits than a 32-bit integer holds and must be reported like the others instead of
// wrapping to some valid hour.
INSTANTIATE_TEST_SUITE_P(Times, AlarmDialogTimeErrorTest,
                         ::testing::Values(TimeErrorRow{"12 PM", "12", "00", "PM"},
                                           TimeErrorRow{"an hour of 24", "24", "00", "AM"},
                                           TimeErrorRow{"minute 60", "1", "60", "AM"},
                                           TimeErrorRow{"a number beyond any integer",
                                                        "99999999999999", "0", "AM"}));

// -- Enter, Reset, Cancel and Escape

// Moved on to Monday 10000-01-03, the alarm was shown as it and written in a line no start could
// read back.
TEST_F(AlarmDialogTest, okOnAWeeklyAlarmWithNoAllowedDayLeftInTheYear9999SetsNone)
{
    // The date is a Friday and the pattern allows Mondays alone, so no allowed day is left.
    open("9999-12-31 08:00", "10100000");
    click("btnSet");
    EXPECT_TRUE(errors().isEmpty());
    ASSERT_TRUE(dialog->choice());
    // Compares the whole choice: the repeat pattern must go along with the alarm, not stay behind
    // without one.
    EXPECT_EQ(*dialog->choice(),
              (AlarmDialogService::Choice{NoteTable::noAlarm(), NoteTable::noRepeat()}));
}

TEST_F(AlarmDialogTest, enterOnTheCalendarIsOk)
{
    open("2026-12-21 17:05", "10100010");
    calendar()->setSelectedDate(day("2026-12-25"));
    // The key goes to the table view inside the calendar, the widget that handles keys there,
    // rather than to the calendar itself.
    QTest::keyClick(calendar()->findChild<QTableView *>(), Qt::Key_Return);
    ASSERT_TRUE(dialog->choice());
    // The picked day is joined with the time still in the fields. December 25 is a Friday, which
    // the pattern allows, so the date is not moved on.
    EXPECT_EQ(minute(dialog->choice()->alarm), QStringLiteral("2026-12-25 17:05"));
    EXPECT_EQ(dialog->choice()->repeat, QStringLiteral("10100010"));
}

TEST_F(AlarmDialogTest, resetHandsBackNoAlarmAlsoForANoteWithoutOne)
{
    // The cast gives both elements the type const char *; with a bare nullptr the list's type
    // could not be deduced.
    for (const char *alarm : {"2026-12-21 17:05", static_cast<const char *>(nullptr)}) {
        // The pattern is passed in the round without an alarm as well, so Reset has something to
        // clear there too.
        open(alarm, "10100010");
        click("btnReset");
        ASSERT_TRUE(dialog->choice());
        EXPECT_EQ(*dialog->choice(),
                  (AlarmDialogService::Choice{NoteTable::noAlarm(), QStringLiteral("00000000")}));
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(AlarmDialogTest, cancelAndEscapeHandBackNothing)
{
    open("2026-12-21 17:05", "10100010");
    // A change made first shows that Cancel drops it; the typed minute does the same for Escape
    // below.
    click("btnYearFore");
    click("btnCancel");
    // An empty choice means leave the note alone. Reset differs in handing back a choice, one that
    // holds no alarm.
    EXPECT_FALSE(dialog->choice());
    EXPECT_FALSE(dialog->isVisible());

    open("2026-12-21 17:05", "10100010");
    type(minuteField(), QStringLiteral("30"));
    QTest::keyClick(calendar()->findChild<QTableView *>(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->choice());
    EXPECT_FALSE(dialog->isVisible());
}

// -- The list of weekdays and the dialog's frame

TEST_F(AlarmDialogTest, theWeekdaysKeepTheirSelectionWhileDisabledAndEachClickTogglesOne)
{
    open("2026-12-21 17:05", "10100010");
    QListWidget *list = weekdays();
    auto clickDay = [list](int i) {
        // Item views take mouse events on their viewport, and visualItemRect() is in its
        // coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(i)).center());
    };
    // Monday and Friday are selected at first. A click on item 0 adds Sunday and one on item 5
    // removes Friday, with Monday untouched, hence "1100000".
    clickDay(0);
    clickDay(5);
    EXPECT_EQ(selectedWeekdays(), QStringLiteral("1100000"));
    repeat()->setChecked(false);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(selectedWeekdays(), QStringLiteral("1100000"));
    repeat()->setChecked(true);
    EXPECT_EQ(selectedWeekdays(), QStringLiteral("1100000"));
    // Three columns filled from the top: Thursday heads the second.
    EXPECT_EQ(list->visualItemRect(list->item(4)).top(), list->visualItemRect(list->item(0)).top());
    // Wednesday, item 3, ends the first column, so a column holds four days.
    EXPECT_GT(list->visualItemRect(list->item(4)).left(),
              list->visualItemRect(list->item(3)).left());
}

TEST_F(AlarmDialogTest, tabWalksTheControlsInTheirOrderFromTheCalendar)
{
    open("2026-12-21 17:05", "10100010");
    // The calendar stands at both ends to show that the chain closes on itself. The alarm repeats,
    // so the weekday list is enabled during the walk.
    const char *order[] = {"calDate",     "btnYearBack", "btnMonthBack", "btnToday", "btnMonthFore",
                           "btnYearFore", "txtHour",     "txtMinute",    "cboAMPM",  "chkRepeat",
                           "lstWeekdays", "btnSet",      "btnCancel",    "btnReset", "calDate"};
    QStringList controls;
    for (const char *name : order)
        controls << QLatin1String(name);
    // The control a focus widget belongs to: the calendar's own view is the calendar.
    auto controlOf = [&controls](QWidget *w) {
        // Climbs from the widget to the nearest ancestor with a listed name; a widget outside the
        // listed controls gives an empty string and fails the comparison.
        while (w && !controls.contains(w->objectName()))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    };
    // When the calendar passes its focus to an inner widget, the walk has to begin at that one.
    QWidget *w = calendar()->focusProxy() ? calendar()->focusProxy() : calendar();
    for (const char *name : order) {
        EXPECT_EQ(controlOf(w), QLatin1String(name));
        w = w->nextInFocusChain();
        // Skips what Tab would not stop at: widgets that take no focus from it or are hidden
        // within the dialog. The focus chain is circular, so the loop ends as long as one control
        // qualifies.
        while (w->focusPolicy() == Qt::NoFocus || !(w->focusPolicy() & Qt::TabFocus) ||
               !w->isVisibleTo(dialog.get()))
            w = w->nextInFocusChain();
    }
}

TEST_F(AlarmDialogTest, hintsFollowTheSetting)
{
    open(nullptr);
    dialog->setHintsShown(true);
    EXPECT_EQ(calendar()->toolTip(), QStringLiteral("Click to select a date"));
    EXPECT_EQ(child<QPushButton>("btnToday")->toolTip(), QStringLiteral("Select Today's Date"));
    // Turning the hints off empties the tooltips of the open dialog at once, without opening it
    // again.
    dialog->setHintsShown(false);
    EXPECT_EQ(calendar()->toolTip(), QString());
    EXPECT_EQ(child<QPushButton>("btnToday")->toolTip(), QString());
}

} // namespace
