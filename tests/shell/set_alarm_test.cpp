/*
 * Opens the alarm dialog by three ways in, Ctrl+A in a note, the File menu and the popup menu,
 * with a fake standing in for the dialog. The fake returns answers queued beforehand and records
 * what it was shown. The tests then compare the note table, which holds alarm and repeat, with the
 * note's second status panel, which displays the alarm.
 */
#include "tests/shell/program_fixture.h"

#include <QTest>

namespace {

using SetAlarmTest = ProgramFixture;

const DateTime friday = DateTime::encode(2026, 12, 25, 8, 0, 0, 0);

TEST_F(SetAlarmTest, ctrlAInANoteSetsThatNotesAlarmAndShowsIt)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    note(2)->activateWindow();
    note(2)->handleActivation();
    // Queued before the key press, because the dialog takes its answer while the key is being
    // handled.
    fakes->alarmDialogs->answers.push_back(
        AlarmDialogService::Choice{friday, QStringLiteral("10000010")});
    QTest::keyClick(note(2)->txtNote(), Qt::Key_A, Qt::ControlModifier);

    ASSERT_EQ(fakes->alarmDialogs->shown.size(), 1u);
    EXPECT_EQ(fakes->alarmDialogs->shown[0].subject, QStringLiteral("two"));
    EXPECT_EQ(fakes->alarmDialogs->shown[0].alarm, NoteTable::noAlarm());
    EXPECT_EQ(table().note(2).alarm, friday);
    EXPECT_EQ(table().note(2).repeat, QStringLiteral("10000010"));
    EXPECT_EQ(note(2)->statusPanel(1), QStringLiteral("Alarm: ") + friday.shortDate() +
                                           QStringLiteral(" - ") + friday.shortTime());
    EXPECT_EQ(note(1)->statusPanel(1), QString());
    EXPECT_EQ(table().note(1).alarm, NoteTable::noAlarm());
}

TEST_F(SetAlarmTest, theFileMenuItemWorksOnTheSelectedLineAndResetClearsTheAlarm)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    // Written straight into the table, so the panel has to be refreshed by hand. An empty panel at
    // the end then proves the reset and not a panel that was blank from the start.
    table().note(1).alarm = friday;
    note(1)->updateNoteStatus();
    list()->selectLine(1);
    fakes->alarmDialogs->answers.push_back(
        AlarmDialogService::Choice{NoteTable::noAlarm(), NoteTable::noRepeat()});
    item("mnuSetAlarm")->trigger();

    ASSERT_EQ(fakes->alarmDialogs->shown.size(), 1u);
    EXPECT_EQ(fakes->alarmDialogs->shown[0].alarm, friday);
    EXPECT_EQ(table().note(1).alarm, NoteTable::noAlarm());
    EXPECT_EQ(note(1)->statusPanel(1), QString());
}

TEST_F(SetAlarmTest, cancelFromTheNotesPopupLeavesTheNoteAndNotesKeptOnTopStepAside)
{
    startWithNotes({QStringLiteral("on top"), QStringLiteral("two")});
    note(1)->setKeepOnTop(true);
    settle();
    table().note(1).alarm = friday;
    table().note(1).repeat = QStringLiteral("10000010");
    note(1)->updateNoteStatus();
    const QString panel = note(1)->statusPanel(1);
    list()->selectLine(1);
    // Starts as true, so the check below also fails if the dialog never ran its callback. No
    // answer is queued in this test, which the fake gives back as a cancel.
    bool visibleDuringDialog = true;
    fakes->alarmDialogs->whileShown = [&] { visibleDuringDialog = note(1)->isVisible(); };
    popItem(2, PopupItem::SetAlarm)->trigger();

    ASSERT_EQ(fakes->alarmDialogs->shown.size(), 1u);
    EXPECT_FALSE(visibleDuringDialog);
    EXPECT_TRUE(note(1)->isVisible());
    EXPECT_EQ(table().note(1).alarm, friday);
    EXPECT_EQ(table().note(1).repeat, QStringLiteral("10000010"));
    EXPECT_EQ(note(1)->statusPanel(1), panel);
}

} // namespace
