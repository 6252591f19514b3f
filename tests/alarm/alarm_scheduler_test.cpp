/*
 * Drives an AlarmScheduler by hand: a test sets the fake clock and calls tmrMainTimer() itself, so
 * nothing waits for a real second to pass. The scheduler reads and moves the alarms through
 * FakeAlarmHost, which logs the notes that were changed or brought forward and the date and time
 * shown. Beeps, error messages and the busy cursor are read from the fake services. The last test
 * checks MinuteText, which orders times by their minute.
 */
#include "alarm/alarm_scheduler.h"

#include "alarm/alarm_host.h"
#include "alarm/alarm_sound.h"
#include "alarm/minute_text.h"
#include "platform/files/app_error.h"
#include "store/note_table.h"
#include "tests/support/fake_services.h"

#include <QAction>
#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// "2026-12-14 08:00" or "2026-12-14 08:00:30", local wall-clock time. 2026-12-14 is a Monday.
DateTime at(const char *text)
{
    const QString s = QLatin1String(text);
    const QDateTime t =
        QDateTime::fromString(s, s.size() > 16 ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                               : QStringLiteral("yyyy-MM-dd HH:mm"));
    return DateTime::encode(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                            t.time().minute(), t.time().second(), 0);
}

// Gives an empty string where there is no alarm, so a used-up alarm can be compared with
// QString(). Seconds are dropped.
QString minute(DateTime t)
{
    return NoteTable::hasAlarm(t) ? t.format(QStringLiteral("yyyy-mm-dd hh:nn")) : QString();
}

// Keeps the notes in a vector and logs the calls that change something. Note numbers start at 1
// and the vector at 0, hence n - 1 throughout; at() throws for a number outside the list.
class FakeAlarmHost : public AlarmHost
{
public:
    struct Note
    {
        DateTime alarm;
        QString repeat = NoteTable::noRepeat();
    };

    int noteCount() const override { return int(notes.size()); }
    DateTime noteAlarm(int n) const override { return notes.at(n - 1).alarm; }
    QString noteRepeat(int n) const override { return notes.at(n - 1).repeat; }
    // Writes the time alone. The repeat stays as it was, which the tests of repeating alarms rely
    // on.
    void setNoteAlarm(int n, DateTime alarm) override
    {
        notes.at(n - 1).alarm = alarm;
        changed.push_back(n);
    }
    // The number is logged before the callback runs, so a note whose callback throws still counts
    // as brought forward.
    void bringToFront(int n) override
    {
        fronted.push_back(n);
        if (whileFronting)
            whileFronting(n);
    }
    void showDateTime(const QString &date, const QString &time) override
    {
        dateTimes.push_back(date + QLatin1Char('|') + time);
    }

    void add(const char *alarm, const char *repeat = "00000000")
    {
        notes.push_back({at(alarm), QLatin1String(repeat)});
    }
    // Takes a DateTime rather than text, so a test can also pass a value such as 1900-01-01 23:59,
    // which counts as no alarm without being equal to noAlarm().
    void addWithoutAlarm(DateTime alarm = NoteTable::noAlarm()) { notes.push_back({alarm}); }

    std::vector<Note> notes;
    std::vector<int> fronted;
    std::vector<int> changed;
    QStringList dateTimes;
    // Runs in the middle of a tick, when set. Tests use it to throw from there or to look at the
    // timer while an alarm rings.
    std::function<void(int)> whileFronting;
};

class AlarmSchedulerTest : public ::testing::Test
{
protected:
    AlarmSchedulerTest()
        : sound(soundIndex, soundFile, fakes.services,
                AlarmSound::Items{&items[0], &items[1], &items[2]}, {}),
          scheduler(host, fakes.services, sound)
    {
        // start() does no tick of its own: lastTickTime() is still DateTime() afterwards, and the
        // first test checks that.
        fakes.clock->set(at("2026-12-14 08:00:30"));
        scheduler.start();
    }

    void tickAt(const char *now)
    {
        fakes.clock->set(at(now));
        scheduler.tmrMainTimer();
    }

    QString dateTimeOf(const char *now) const
    {
        return at(now).shortDate() + QLatin1Char('|') + at(now).shortTime();
    }

    // The order of these members matters, as they are built from top to bottom: sound is given the
    // services, index, file and items, and scheduler is given the host, the services and sound.
    FakeServices fakes;
    std::uint8_t soundIndex = AlarmSound::WindowsDefault;
    QString soundFile;
    QAction items[3];
    AlarmSound sound;
    FakeAlarmHost host;
    AlarmScheduler scheduler;
};

TEST_F(AlarmSchedulerTest, theFirstTickWorksAndTicksOfTheSameMinuteDoNothing)
{
    EXPECT_EQ(scheduler.lastTickTime(), DateTime());
    tickAt("2026-12-14 08:00:30");
    EXPECT_EQ(host.dateTimes, QStringList{dateTimeOf("2026-12-14 08:00:30")});
    EXPECT_EQ(scheduler.lastTickTime(), at("2026-12-14 08:00:30"));

    // Set during the minute, an alarm of that minute waits for the next one.
    host.add("2026-12-14 08:00");
    // Both times lie in the minute 08:00, which has already been worked. lastTickTime() therefore
    // stays at 08:00:30 and the date and time are not shown again.
    tickAt("2026-12-14 08:00:31");
    tickAt("2026-12-14 08:00:59");
    EXPECT_TRUE(host.fronted.empty());
    EXPECT_EQ(host.dateTimes.size(), 1);
    EXPECT_EQ(scheduler.lastTickTime(), at("2026-12-14 08:00:30"));

    // Only one second after the last tick, but a new minute. The alarm of 08:00 is now a minute
    // old and still fires.
    tickAt("2026-12-14 08:01:00");
    EXPECT_EQ(host.fronted, std::vector<int>{1});
    EXPECT_EQ(host.dateTimes.last(), dateTimeOf("2026-12-14 08:01:00"));
}

TEST_F(AlarmSchedulerTest, anAlarmOfThePresentOrAnyEarlierMinuteFiresAndNoAlarmNeverDoes)
{
    // Minutes are compared, not seconds: at 08:00:30 an alarm of 08:00:59 is due, while 08:01 is
    // not. The date 1900-01-01 means no alarm at whatever time, so 23:59 on that day must not ring
    // although it is long past.
    const struct
    {
        const char *name;
        DateTime alarm;
        bool fires;
    } rows[] = {
        {"the present minute", at("2026-12-14 08:00"), true},
        {"the present minute, a later second", at("2026-12-14 08:00:59"), true},
        {"the minute before", at("2026-12-14 07:59"), true},
        {"years ago", at("2019-03-01 12:00"), true},
        {"the day after 1900-01-01", at("1900-01-02 00:00"), true},
        {"the next minute", at("2026-12-14 08:01"), false},
        {"tomorrow", at("2026-12-15 08:00"), false},
        {"noAlarm", NoteTable::noAlarm(), false},
        {"1900-01-01 at another time", at("1900-01-01 23:59"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FakeServices fresh;
        fresh.clock->set(at("2026-12-14 08:00:30"));
        FakeAlarmHost notes;
        notes.addWithoutAlarm(row.alarm);
        AlarmScheduler s(notes, fresh.services, sound);
        s.start();
        // The clock and notes are new for each row, but sound belongs to the fixture and beeps
        // through fakes. That counter runs on over the rows, so only its growth is checked.
        const int beeps = fakes.sound->beeps;
        s.tmrMainTimer();
        EXPECT_EQ(notes.fronted, row.fires ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(notes.changed, notes.fronted);
        EXPECT_EQ(fakes.sound->beeps - beeps, row.fires ? 1 : 0);
        // A one-time alarm is used up when it fires.
        EXPECT_EQ(notes.notes[0].alarm, row.fires ? NoteTable::noAlarm() : row.alarm);
    }
}

// Moved into the year 10000, the alarm read as an earlier minute and fired again every minute.
TEST_F(AlarmSchedulerTest, aDailyAlarmOnTheLastDayFiresOnceAndIsUsedUp)
{
    // This alarm repeats daily, and the day after would be 10000-01-01. It is cleared instead, as
    // a one-time alarm would be.
    host.add("9999-12-31 08:00", "11111111");
    tickAt("9999-12-31 08:00:10");
    EXPECT_EQ(host.fronted, std::vector<int>{1});
    EXPECT_FALSE(NoteTable::hasAlarm(host.notes[0].alarm));
    for (const char *later : {"9999-12-31 08:01", "9999-12-31 23:59"})
        tickAt(later);
    EXPECT_EQ(host.fronted, std::vector<int>{1});
}

TEST_F(AlarmSchedulerTest, notesDueTogetherFireInOneTickInIncreasingNumber)
{
    host.add("2026-12-14 08:00");
    host.addWithoutAlarm();
    host.add("2026-12-14 08:00", "10100010"); // Monday and Friday
    // The oldest alarm of all, yet it fires last: the order follows the note number and not the
    // time of the alarm.
    host.add("2026-12-13 21:15");
    host.add("2026-12-14 08:05");
    tickAt("2026-12-14 08:00:00");

    // The last one brought forward, the highest number, ends in front.
    EXPECT_EQ(host.fronted, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(host.changed, host.fronted);
    // One beep for each note that rings, not one for the tick.
    EXPECT_EQ(fakes.sound->beeps, 3);
    EXPECT_EQ(minute(host.notes[0].alarm), QString());
    // From Monday the 14th the alarm goes to the next day of its repeat, Friday the 18th, at the
    // same time of day.
    EXPECT_EQ(minute(host.notes[2].alarm), QStringLiteral("2026-12-18 08:00"));
    EXPECT_EQ(host.notes[2].repeat, QStringLiteral("10100010"));
    EXPECT_EQ(minute(host.notes[3].alarm), QString());
    EXPECT_EQ(minute(host.notes[4].alarm), QStringLiteral("2026-12-14 08:05"));

    // Moved on, nothing is due again until its own minute.
    host.fronted.clear();
    tickAt("2026-12-14 08:01:00");
    EXPECT_TRUE(host.fronted.empty());
    tickAt("2026-12-14 08:05:00");
    EXPECT_EQ(host.fronted, std::vector<int>{5});
}

// A clock set forward, or a machine waking from suspend, is one long step of the clock.
TEST_F(AlarmSchedulerTest, aJumpOfTheClockFiresWhatItPassedAndABackwardJumpNothingNew)
{
    host.add("2026-12-14 09:00");
    host.add("2026-12-14 10:00", "01111111");
    host.add("2026-12-14 12:00");
    tickAt("2026-12-14 08:00:10");
    EXPECT_TRUE(host.fronted.empty());

    // The step from 08:00 to 10:30 passes 09:00 and 10:00 without a tick in either minute. Both
    // alarms ring because a tick takes everything up to the present, not just an exact match.
    tickAt("2026-12-14 10:30:10");
    EXPECT_EQ(host.fronted, (std::vector<int>{1, 2}));
    EXPECT_EQ(minute(host.notes[1].alarm), QStringLiteral("2026-12-15 10:00"));
    EXPECT_EQ(minute(host.notes[2].alarm), QStringLiteral("2026-12-14 12:00"));

    // An earlier minute is still a different one, so the date and time are shown again. The alarms
    // left, the 15th at 10:00 and the 14th at 12:00, lie ahead of 07:00 and stay silent.
    tickAt("2026-12-14 07:00:10");
    EXPECT_EQ(host.dateTimes.last(), dateTimeOf("2026-12-14 07:00:10"));
    EXPECT_EQ(host.fronted.size(), 2u);

    // Days asleep: the daily alarm lands on today at its time, already passed, and so rings
    // once more at the next minute before it goes on to tomorrow.
    tickAt("2026-12-17 11:00:10");
    // The log was not cleared: the first 1 and 2 are from the tick at 10:30, and this tick added 2
    // and 3. Note 2 stood on the 15th and went straight to the 17th, ringing once for the days
    // between.
    EXPECT_EQ(host.fronted, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(minute(host.notes[1].alarm), QStringLiteral("2026-12-17 10:00"));
    tickAt("2026-12-17 11:01:10");
    EXPECT_EQ(host.fronted.back(), 2);
    EXPECT_EQ(minute(host.notes[1].alarm), QStringLiteral("2026-12-18 10:00"));
}

// Whatever fails while an alarm rings is shown once; the alarm has rung all the same, and the
// program goes on as after any tick, so that nothing rings again, or fails again, every minute.
TEST_F(AlarmSchedulerTest, aFailureWhileRingingIsShownOnceAndTheTickCarriesOn)
{
    // Two notes are due in each row. A failing sound is reported once for both, while a note that
    // cannot come forward is reported for each note.
    const struct
    {
        const char *name;
        bool soundFails;
        QStringList errors;
    } rows[] = {
        {"the sound file is gone", true, {QStringLiteral("The file is gone")}},
        {"a note cannot come forward",
         false,
         {QStringLiteral("No window"), QStringLiteral("No window")}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FakeServices fresh;
        fresh.clock->set(at("2026-12-14 08:00:30"));
        std::uint8_t index = AlarmSound::CustomSound;
        QString file = QStringLiteral("gone.WAV");
        // Built on the fresh services, so that the refusal set below reaches this sound and not
        // the one in the fixture.
        AlarmSound custom(index, file, fresh.services, {&items[0], &items[1], &items[2]}, {});
        if (row.soundFails)
            fresh.sound->refuseWith = QStringLiteral("The file is gone");
        FakeAlarmHost notes;
        notes.add("2026-12-14 08:00");
        notes.add("2026-12-14 07:00", "10100010");
        if (!row.soundFails)
            notes.whileFronting = [](int) { throw AppError(QStringLiteral("No window")); };
        AlarmScheduler s(notes, fresh.services, custom);
        s.start();
        s.tmrMainTimer();

        EXPECT_EQ(fresh.messages->standardErrors, row.errors);
        // Both alarms were moved on although ringing failed: the one-time alarm is cleared and the
        // repeating one goes from Monday to Friday the 18th.
        EXPECT_EQ(notes.changed, (std::vector<int>{1, 2}));
        EXPECT_EQ(minute(notes.notes[0].alarm), QString());
        EXPECT_EQ(minute(notes.notes[1].alarm), QStringLiteral("2026-12-18 07:00"));
        EXPECT_EQ(s.lastTickTime(), at("2026-12-14 08:00:30"));
        EXPECT_FALSE(fresh.cursor->busy);
        EXPECT_TRUE(s.tmrMain().isActive());

        // In the next minute nothing is due any more, so neither the errors nor the changes may
        // grow.
        fresh.clock->set(at("2026-12-14 08:01:00"));
        s.tmrMainTimer();
        EXPECT_EQ(fresh.messages->standardErrors.size(), row.errors.size());
        EXPECT_EQ(notes.changed.size(), 2u);
    }
}

TEST_F(AlarmSchedulerTest, theTimerIsOffDuringATickAndWhilePaused)
{
    // A scheduler of its own, because the one in the fixture has already been started and this
    // test must see the timer before start().
    FakeAlarmHost notes;
    AlarmScheduler s(notes, fakes.services, sound);
    EXPECT_EQ(s.tmrMain().objectName(), QStringLiteral("tmrMain"));
    EXPECT_EQ(s.tmrMain().interval(), 1000);
    EXPECT_FALSE(s.tmrMain().isActive()) << "off until start-up has ended";
    s.start();
    EXPECT_TRUE(s.tmrMain().isActive());

    notes.add("2026-12-14 08:00");
    // Starts as true, so that the check below fails if the callback never ran.
    bool onWhileRinging = true;
    notes.whileFronting = [&](int) { onWhileRinging = s.tmrMain().isActive(); };
    s.tmrMainTimer();
    EXPECT_EQ(notes.fronted, std::vector<int>{1});
    EXPECT_FALSE(onWhileRinging);
    EXPECT_TRUE(s.tmrMain().isActive());

    // Pauses are counted: after two of them the first resume() leaves the timer off, and the
    // second turns it on.
    s.pause();
    s.pause();
    EXPECT_FALSE(s.tmrMain().isActive());
    s.resume();
    EXPECT_FALSE(s.tmrMain().isActive());
    s.resume();
    EXPECT_TRUE(s.tmrMain().isActive());

    // A tick while paused leaves the timer to the one that paused it.
    s.pause();
    s.tmrMainTimer();
    EXPECT_FALSE(s.tmrMain().isActive());
    s.resume();
    EXPECT_TRUE(s.tmrMain().isActive());
}

TEST(MinuteTextTest, readsAsTheMinuteFormatAndOrdersAsTheMinutesDo)
{
    // Must stay in ascending order, since each entry is compared with the one before it. Entries 2
    // and 3 are the ones on the no-alarm date. 08:00:59 and 08:01 are a second apart but belong to
    // different minutes, so the first must sort strictly lower.
    const DateTime times[] = {at("1899-12-29 23:59"),    DateTime(),
                              NoteTable::noAlarm(),      at("1900-01-01 23:59"),
                              at("2026-12-14 08:00:59"), at("2026-12-14 08:01"),
                              at("9999-12-31 23:59")};
    for (std::size_t i = 0; i < std::size(times); ++i) {
        const MinuteText text(times[i]);
        EXPECT_EQ(text.toString(), times[i].format(QStringLiteral("yyyymmddhhnn")));
        EXPECT_EQ(text.isNoAlarmDate(), i == 2 || i == 3);
        if (i > 0) {
            EXPECT_LT(MinuteText(times[i - 1]), text) << i;
        }
    }
}

} // namespace
