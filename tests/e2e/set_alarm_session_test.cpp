/*
 * Drives the running program by keyboard through setting an alarm on a note, then reads the result
 * from disk. The first visit to the dialog is confirmed with Return, the second is abandoned with
 * Escape. The single check of the saved trailer after exit therefore covers both visits.
 */
#include "desktop_fixture.h"

#include <QDate>
#include <QRegularExpression>

#include <cstdlib>

namespace {

using SetAlarmSession = DesktopFixture;

TEST_F(SetAlarmSession, anAlarmSetWithTheDialogsKeysIsInTheNoteFileAndEscapeChangesNothing)
{
    {
        // The inner scope closes the file, so its text is on disk before the program starts.
        QFile note(programDir + "/1.HQN");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("Dentist\r\n");
    }
    startProgram();
    const QString note = waitForWindow("^Dentist$");
    ASSERT_FALSE(note.isEmpty());
    const QString dialogTitle = QStringLiteral("^Alarm \\[Dentist\\]$");

    // The dialog opens on today for a note without an alarm: 7:30 PM, on Mondays.
    activate(note);
    key("ctrl+a");
    QString dialog = waitForWindow(dialogTitle);
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(waitUntilActive(dialog));
    // Centred on the 1024 x 768 screen, not over the note it was opened from.
    const QRect placed = clientRect(dialog);
    EXPECT_EQ(placed.size(), QSize(282, 300));
    EXPECT_LE(std::abs(placed.center().x() - 512), 2) << placed.x();
    // The vertical tolerance is wider because clientRect leaves out the title bar.
    EXPECT_LE(std::abs(placed.center().y() - 384), 30) << placed.y();
    for (const char *k : {"alt+t", "ctrl+a"})
        key(QLatin1String(k));
    type("7");
    key("Tab");
    type("30");
    for (const char *k : {"Tab", "P", "Tab", "space", "Tab", "Down", "space"})
        key(QLatin1String(k));
    screenshot("alarm_dialog");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return !shown(dialogTitle); }));
    EXPECT_TRUE(waitUntilActive(note)) << title(activeWindow()).toStdString();
    const QDate today = QDate::currentDate();

    key("ctrl+a");
    dialog = waitForWindow(dialogTitle);
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(waitUntilActive(dialog));
    key("alt+t");
    // Had Escape kept this 3, the saved time would no longer end in 1930.
    type("3");
    key("Escape");
    ASSERT_TRUE(waitFor([&] { return !shown(dialogTitle); }));
    EXPECT_TRUE(waitUntilActive(note));

    activate(window("^Harlix Notes 95$"));
    key("alt+f");
    key("x");
    ASSERT_TRUE(waitForExit());
    const QString saved = QString::fromLatin1(noteFile("1.HQN"));
    // Skips sixteen characters of bounds, one digit and a twelve-digit stamp, then captures the
    // alarm's date and time and its eight flags.
    const QRegularExpressionMatch trailer =
        QRegularExpression(QStringLiteral("\\*.{16}\\d\\d{12}(\\d{12})([01]{8})[01]\\*"))
            .match(saved);
    ASSERT_TRUE(trailer.hasMatch()) << saved.toStdString();
    // A repeating alarm moves on to the first of its weekdays from its own date.
    QDate monday = today;
    // Run on a Wednesday this adds five days; on a Monday it adds none.
    while (monday.dayOfWeek() != Qt::Monday)
        monday = monday.addDays(1);
    EXPECT_EQ(trailer.captured(1), monday.toString(QStringLiteral("yyyyMMdd")) + "1930");
    EXPECT_EQ(trailer.captured(2), QStringLiteral("10100000"));
}

} // namespace
