/*
 * Runs SetAlarmCommand on a real NoteTable with a fake dialog and checks both the note and the
 * order of the steps. The command hides the topmost notes and stops the timer before the dialog,
 * stores the choice while the timer is still off, then restarts the timer and shows the notes
 * again. Cancelling or an exception must end with the same last two steps.
 */
#include "alarm/set_alarm_command.h"

#include "store/note_table.h"
#include "tests/support/fake_services.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const DateTime monday = DateTime::encode(2026, 12, 21, 17, 5, 0, 0);
const DateTime friday = DateTime::encode(2026, 12, 25, 8, 0, 0, 0);

// Three live notes; note 2 rings on Monday at 17:05. Every callback writes what it did into
// `steps`, so that the order around the dialog shows.
class SetAlarmCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The time given to append() does not become an alarm: note 1 has none in the error test.
        // Note 2 therefore gets its alarm separately.
        for (int n = 1; n <= 3; ++n)
            table.append(monday);
        table.note(2).alarm = monday;
        table.note(2).repeat = QStringLiteral("10100010");
        dialogs.whileShown = [this] { steps << QStringLiteral("dialog"); };
        // The list and the note's status bar follow what the table tells.
        QObject::connect(&table, &NoteTable::noteChanged, [this](int n, NoteChanges what) {
            if (what & NoteChange::Alarm)
                steps << QStringLiteral("alarm %1").arg(n);
        });
    }

    bool run(int note)
    {
        SetAlarmCommand command(
            table, dialogs,
            {[this] { steps << QStringLiteral("hide"); },
             [this] { steps << QStringLiteral("show"); },
             [this](bool on) { steps << (on ? QStringLiteral("timer on") : "timer off"); }});
        // The text and the false arrive in the dialog's request as subject and hints.
        return command.run(note, QStringLiteral("Line %1").arg(note), false);
    }

    NoteTable table;
    FakeAlarmDialogService dialogs;
    QStringList steps;
};

TEST_F(SetAlarmCommandTest, okStoresTheChoiceBetweenTheTimerAndTheTopmostNotes)
{
    dialogs.answers.push_back(AlarmDialogService::Choice{friday, QStringLiteral("00000000")});
    EXPECT_TRUE(run(2));

    ASSERT_EQ(dialogs.shown.size(), 1u);
    const AlarmDialogService::Request &request = dialogs.shown[0];
    EXPECT_EQ(request.alarm, monday);
    EXPECT_EQ(request.repeat, QStringLiteral("10100010"));
    EXPECT_EQ(request.subject, QStringLiteral("Line 2"));
    EXPECT_FALSE(request.hints);
    EXPECT_EQ(table.currentNote, 2);
    EXPECT_EQ(table.note(2).alarm, friday);
    EXPECT_EQ(table.note(2).repeat, QStringLiteral("00000000"));
    EXPECT_EQ(steps, QStringList({"hide", "timer off", "dialog", "alarm 2", "timer on", "show"}));
}

TEST_F(SetAlarmCommandTest, cancelLeavesTheNoteAsItWas)
{
    // No answer was queued, which the fake dialog treats as Cancel.
    EXPECT_FALSE(run(2));
    EXPECT_EQ(table.note(2).alarm, monday);
    EXPECT_EQ(table.note(2).repeat, QStringLiteral("10100010"));
    EXPECT_EQ(steps, QStringList({"hide", "timer off", "dialog", "timer on", "show"}));
}

TEST_F(SetAlarmCommandTest, anErrorInTheDialogStillRestartsTheTimerAndBringsBackTheNotes)
{
    // Replaces the callback from SetUp(), so "dialog" is missing from the expected steps.
    dialogs.whileShown = [] { throw std::runtime_error("no dialog"); };
    EXPECT_THROW(run(1), std::runtime_error);
    EXPECT_EQ(steps, QStringList({"hide", "timer off", "timer on", "show"}));
    EXPECT_EQ(table.note(1).alarm, NoteTable::noAlarm());
}

TEST_F(SetAlarmCommandTest, withoutALiveNoteThereIsNoDialog)
{
    // Note 3 is removed, and 0 and 4 lie outside the numbers 1 to 3. For none of them may the
    // notes be hidden or the timer stopped.
    ASSERT_TRUE(table.remove(3)); // deleted
    for (int note : {0, 3, 4}) {
        EXPECT_FALSE(run(note)) << note;
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(steps.isEmpty());
}

} // namespace
