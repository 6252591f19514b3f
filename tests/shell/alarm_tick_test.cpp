/*
 * Drives the alarm timer's handler by hand and checks what a tick does to note windows, the note
 * table, the status panels and the saved files. Notes are written as files before the program
 * starts, so their alarms and window states come from the trailers. The handler is called directly
 * against a scripted clock, so no test waits for a real alarm. Window states and activation arrive
 * through the event loop, which is why these are waited for.
 */
#include "alarm/alarm_scheduler.h"
#include "tests/shell/program_fixture.h"

#include <QApplication>
#include <QTest>

namespace {

using AlarmTickTest = ProgramFixture;

// A note file whose trailer holds a window state (0 normal, 1 minimized, 2 maximized), an alarm
// ("yyyymmddhhnn"), a repeat pattern and the shown flag.
QByteArray noteFile(const char *text, char state, const char *alarm, const char *repeat, char shown)
{
    return QByteArray(text) + "\n{*  30  40 400 300" + state + "199703051407" + alarm + repeat +
           shown + "*}";
}

QByteArray storedAlarm(const QByteArray &file)
{
    // The last mark is taken, so a "{*" inside the note's own text does no harm. The alarm starts
    // 31 characters on: 2 for the mark, 16 for four numbers, 1 for the window state and 12 digits.
    const qsizetype trailer = file.lastIndexOf("{*");
    return trailer < 0 ? QByteArray() : file.mid(trailer + 31, 12);
}

QString alarmPanel(DateTime alarm)
{
    return QStringLiteral("Alarm: ") + alarm.shortDate() + QStringLiteral(" - ") +
           alarm.shortTime();
}

// The scripted clock stands at Sunday 2026-12-20 10:30.
TEST_F(AlarmTickTest, dueNotesComeUpNormalAndTheLastInFrontTheirAlarmsUsedUpOrMovedOn)
{
    // Against 10:30 the first two alarms are overdue, the third is due in this very minute and the
    // fourth is a minute away.
    put("1.HQN", noteFile("hidden", '0', "202612200800", "00000000", '0'));
    put("2.HQN", noteFile("minimized", '1', "202612140800", "10100010", '1'));
    put("3.HQN", noteFile("maximized", '2', "202612201030", "00000000", '1'));
    put("4.HQN", noteFile("later", '0', "202612201031", "00000000", '0'));
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    AlarmScheduler &scheduler = main->alarmScheduler();
    EXPECT_TRUE(scheduler.tmrMain().isActive());
    ASSERT_FALSE(note(1)->isVisible());
    // The tick must find the window really minimized, or its return to normal would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return note(2)->isMinimized(); }));

    scheduler.tmrMainTimer();

    const DateTime now = fakes->clock->now();
    EXPECT_EQ(mainPanel(1), now.shortDate());
    EXPECT_EQ(mainPanel(2), now.shortTime());
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(note(n)->isVisible());
        EXPECT_EQ(note(n)->windowState(), Qt::WindowNoState);
        EXPECT_TRUE(table().note(n).visible);
    }
    EXPECT_FALSE(note(4)->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == note(3); }));

    EXPECT_FALSE(NoteTable::hasAlarm(table().note(1).alarm));
    EXPECT_EQ(note(1)->statusPanel(1), QString());
    // Monday and Friday: from Sunday the next Monday.
    const DateTime monday = DateTime::encode(2026, 12, 21, 8, 0, 1, 1);
    // Friday the 18th also followed the stored alarm but has passed, so the alarm moves to the
    // first day after now.
    EXPECT_EQ(table().note(2).alarm, monday);
    EXPECT_EQ(note(2)->statusPanel(1), alarmPanel(monday));
    EXPECT_TRUE(note(4)->statusPanel(1).startsWith(QStringLiteral("Alarm: ")));

    // Closing writes the notes back, so the files are read after it. A used-up alarm is stored as
    // 190001010101.
    closeProgram();
    EXPECT_EQ(storedAlarm(read("1.HQN")), "190001010101");
    EXPECT_EQ(storedAlarm(read("2.HQN")), "202612210800");
    EXPECT_EQ(storedAlarm(read("3.HQN")), "190001010101");
    EXPECT_EQ(storedAlarm(read("4.HQN")), "202612201031");
}

TEST_F(AlarmTickTest, aMinimizedProgramComesBackWithTheNote)
{
    setSetting(QStringLiteral("RunMinimized"), QStringLiteral("1"));
    put("1.HQN", noteFile("shown", '0', "202612200800", "00000000", '1'));
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMinimized(); }));
    // The note is hidden along with the minimized program although its shown flag is set.
    ASSERT_FALSE(note(1)->isVisible());

    main->alarmScheduler().tmrMainTimer();

    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(note(1)->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == note(1); }));
}

TEST_F(AlarmTickTest, setAlarmKeepsTheTimerOffWhileTheDialogIsOpen)
{
    put("1.HQN", noteFile("shown", '0', "190001010101", "00000000", '1'));
    start();
    QTimer &timer = main->alarmScheduler().tmrMain();
    ASSERT_TRUE(timer.isActive());
    // Starts as true, so a dialog that never opens fails the test too.
    bool onWhileOpen = true;
    fakes->alarmDialogs->whileShown = [&] { onWhileOpen = timer.isActive(); };
    main->runCommand(Command::SetAlarm);
    ASSERT_EQ(fakes->alarmDialogs->shown.size(), 1u);
    EXPECT_FALSE(onWhileOpen);
    EXPECT_TRUE(timer.isActive());
}

} // namespace
