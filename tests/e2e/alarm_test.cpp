/*
 * Runs the real program on a desktop and checks that a note whose alarm is due comes to the front
 * with the keyboard. Each test writes note files with an alarm in the trailer, starts the program,
 * watches the active window and the stacking order, then leaves through the File menu and reads
 * the alarm back from the file. One test uses alarms long past, the other a shifted clock that
 * reaches the alarm while another program has the keyboard.
 */
#include "desktop_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

namespace {

using Alarms = DesktopFixture;

const QString mainTitle = QStringLiteral("^Harlix Notes 95$");

// A plain-text note at 200, 150 whose trailer holds an alarm ("yyyymmddhhnn") and whether it is
// shown.
QByteArray alarmNote(const char *text, const char *alarm, char shown)
{
    // After the alarm come eight zeros for no repeat, then the shown flag. storedAlarm() counts on
    // the exact widths before the alarm.
    return QByteArray(text) + "\n{* 200 150 400 3000199703051407" + alarm + "00000000" + shown +
           "*}\n";
}

QByteArray storedAlarm(const QByteArray &file)
{
    const qsizetype trailer = file.lastIndexOf("{*");
    // The alarm starts 31 characters after "{*": 3 for "{* ", 12 for three numbers of three digits
    // with their spaces, and 16 for the block before it. The last "{*" is taken because the note's
    // text may hold one too.
    return trailer < 0 ? QByteArray() : file.mid(trailer + 31, 12);
}

// The library that gives a program a clock of its own, where the system has it.
QString fakeTimeLibrary()
{
    const QDir lib(QStringLiteral("/usr/lib"));
    QStringList places{QStringLiteral("faketime")};
    // Covers folders named after the architecture, such as x86_64-linux-gnu/faketime.
    for (const QString &arch : lib.entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
        places << arch + QStringLiteral("/faketime");
    for (const QString &place : places) {
        const QString file = lib.filePath(place + QStringLiteral("/libfaketime.so.1"));
        if (QFile::exists(file))
            return file;
    }
    return {};
}

TEST_F(Alarms, hiddenNotesWhoseAlarmsPassedComeToTheFrontSoonAfterStartUp)
{
    writeSettings({"HideFlashScreen=1"});
    for (const auto &[file, bytes] :
         {std::pair{"1.HQN", alarmNote("Dentist", "202001010800", '0')},
          std::pair{"2.HQN", alarmNote("Call back", "202001010900", '0')}}) {
        QFile f(programDir + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    startProgram();
    QElapsedTimer sinceStartUp;
    sinceStartUp.start();

    // Both fire in the first tick; the higher number ends in front, with the keyboard.
    QString first, second;
    EXPECT_TRUE(waitFor(
        [&] {
            first = window("^Dentist$");
            second = window("^Call back$");
            return !first.isEmpty() && !second.isEmpty() && activeWindow() == second;
        },
        2000))
        << "after " << sinceStartUp.elapsed() << " ms the active window is "
        << title(activeWindow()).toStdString();
    ASSERT_FALSE(second.isEmpty());
    const QStringList stack = stacking();
    // The stacking list runs from bottom to top, so a higher index is nearer the front.
    EXPECT_GT(stack.indexOf(second), stack.indexOf(first));
    EXPECT_GT(stack.indexOf(second), stack.indexOf(window(mainTitle)));
    screenshot("alarms_at_start_up");

    activate(window(mainTitle));
    key("alt+f");
    key("x");
    ASSERT_TRUE(waitForExit());
    // The date 1900-01-01 stands for no alarm: the one-time alarm was used up, and that reached
    // the file.
    EXPECT_EQ(storedAlarm(noteFile("1.HQN")), "190001010101");
    EXPECT_EQ(storedAlarm(noteFile("2.HQN")), "190001010101");
}

// The program runs on a clock of its own that reaches the alarm's minute a while after start-up,
// when the person has gone on working in another program.
TEST_F(Alarms, aFiringNoteTakesTheKeyboardFromAnotherProgram)
{
    const QString fakeTime = fakeTimeLibrary();
    if (fakeTime.isEmpty())
        GTEST_SKIP() << "libfaketime is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
        GTEST_SKIP() << "xterm is not installed";
    writeSettings({"HideFlashScreen=1"});
    {
        QFile f(programDir + "/1.HQN");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alarmNote("Wake up", "202606151030", '1'));
    }
    QProcessEnvironment e = env();
    e.insert("LD_PRELOAD", fakeTime);
    // The program's clock starts at 10:29:40 and runs on, so the 10:30 alarm is due 20 seconds
    // later. That leaves time to start the terminal and type, and the 40-second wait below is
    // ample.
    e.insert("FAKETIME", "@2026-06-15 10:29:40");
    // The monotonic clock stays real; only the time of day is shifted.
    e.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    // A preloaded library comes before the sanitizer's runtime in a sanitized build.
    e.insert("ASAN_OPTIONS", e.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    program.setProcessEnvironment(e);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(programDir + "/hnotes95", {});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_FALSE(waitForWindow(mainTitle).isEmpty());
    const QString note = waitForWindow("^Wake up$");
    ASSERT_FALSE(note.isEmpty());

    QProcess terminal;
    // The terminal gets the plain environment, without the preloaded clock.
    terminal.setProcessEnvironment(env());
    terminal.start("xterm",
                   {"-fa", "Monospace", "-title", "Other program", "-geometry", "80x24+150+100"});
    ASSERT_TRUE(terminal.waitForStarted());
    const QString other = waitForWindow("^Other program$");
    ASSERT_FALSE(other.isEmpty());
    activate(other);
    type("echo working");
    key("Return");
    const QStringList before = stacking();
    // If the preparations took longer than those 20 seconds, the note would already be in front
    // and the rest would prove nothing.
    ASSERT_GT(before.indexOf(other), before.indexOf(note)) << "the alarm fired too early";
    ASSERT_EQ(activeWindow(), other);

    EXPECT_TRUE(waitFor([&] { return activeWindow() == note; }, 40000))
        << "the active window is " << title(activeWindow()).toStdString();
    const QStringList after = stacking();
    EXPECT_GT(after.indexOf(note), after.indexOf(other));
    screenshot("alarm_over_another_program");

    activate(window(mainTitle));
    key("alt+f");
    key("x");
    EXPECT_TRUE(waitForExit());
    EXPECT_EQ(storedAlarm(noteFile("1.HQN")), "190001010101");
    terminal.terminate();
    terminal.waitForFinished(5000);
}

} // namespace
