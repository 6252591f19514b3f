#include "desktop_fixture.h"

#include <QFile>
#include <QSet>
#include <QSettings>

namespace {

using WindowPlacement = DesktopFixture;

const QString mainTitle = QStringLiteral("^Harlix Notes 95$");
const QString emptyNote = QStringLiteral("^ \\.\\.\\.$");
const QRect desktop(0, 0, 1024, 768);

// A plain-text note with a trailer: shown, normal, never updated since 1997, no alarm.
QByteArray noteAt(const char *text, const char *left, const char *top, const char *width,
                  const char *height)
{
    return QByteArray(text) + "\n{*" + left + top + width + height +
           "0199703051407190001010101000000001*}\n";
}

TEST_F(WindowPlacement, anEmptyFolderEndsWithTheMainWindowInFrontOfTheFirstNote)
{
    startProgram();
    QString note = waitForWindow(emptyNote);
    ASSERT_FALSE(note.isEmpty());
    QString main = window(mainTitle);
    EXPECT_TRUE(waitUntilActive(main)) << title(activeWindow()).toStdString();
    // Nothing else comes forward once the start is over.
    ASSERT_TRUE(waitFor([&] {
        QStringList stack = stacking();
        return stack.contains(note) && stack.indexOf(main) > stack.indexOf(note);
    })) << stacking().join(' ').toStdString();
    screenshot("first_start");
    EXPECT_EQ(activeWindow(), main);
}

TEST_F(WindowPlacement, aNoteMovedToTheOriginKeepsItsTitleBarOnTheScreen)
{
    startProgram();
    QString first = waitForWindow(emptyNote);
    ASSERT_FALSE(first.isEmpty());
    activate(first);
    type("Wide");
    ASSERT_TRUE(waitFor([&] { return title(first) == "Wide"; }));
    // Widened to the right edge, the note makes the next note's place cross it; the new note is
    // moved to the origin when it is activated.
    run("xdotool", {"windowsize", "--sync", first, "1010", "300"});
    ASSERT_TRUE(waitFor([&] { return clientRect(first).width() == 1010; }));
    key("ctrl+n");
    QString second;
    ASSERT_TRUE(waitFor([&] {
        second = window(emptyNote);
        return !second.isEmpty() && !frameExtents(second).isNull() &&
               outerRect(second).topLeft() == QPoint(0, 0);
    })) << "outer "
        << outerRect(second).x() << "," << outerRect(second).y();
    screenshot("note_at_origin");
    QRect client = clientRect(second);
    EXPECT_EQ(client.topLeft(), QPoint(frameExtents(second).left(), frameExtents(second).top()));
    EXPECT_GT(client.top(), 0);
}

TEST_F(WindowPlacement, notesComeUpAtTheirStoredPlacesWithTheirFramesAndTheMainWindowHasTheKeyboard)
{
    writeSettings({"HideFlashScreen=1"});
    const QList<QRect> places = {{20, 30, 220, 150},
                                 {260, 30, 240, 160},
                                 {520, 30, 210, 180},
                                 {20, 300, 260, 170},
                                 {300, 320, 220, 150},
                                 {560, 340, 300, 200},
                                 // less than the least inside of a window without its frame
                                 {600, 600, 200, 120}};
    for (int n = 1; n <= places.size(); ++n) {
        const QRect &r = places[n - 1];
        QFile f(programDir + QStringLiteral("/%1.HQN").arg(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        auto field = [](int v) { return QString::number(v).rightJustified(4).toLatin1(); };
        f.write(noteAt(QStringLiteral("Pad %1").arg(n).toLatin1().constData(), field(r.x()),
                       field(r.y()), field(r.width()), field(r.height())));
    }
    startProgram();
    QString main = window(mainTitle);
    ASSERT_TRUE(waitUntilActive(main));
    for (int n = 1; n <= places.size(); ++n) {
        const QString pattern = QStringLiteral("^Pad %1$").arg(n);
        QString id = waitForWindow(pattern);
        ASSERT_FALSE(id.isEmpty()) << n;
        // Framed, at its stored outer bounds.
        EXPECT_TRUE(waitFor([&] {
            return !frameExtents(id).isNull() && outerRect(id) == places[n - 1];
        })) << n
            << ": " << outerRect(id).x() << "," << outerRect(id).y() << " " << outerRect(id).width()
            << "x" << outerRect(id).height();
    }
    screenshot("notes_at_their_places");
    EXPECT_EQ(activeWindow(), main);
}

// The frame is asked for before the first note is placed; the first note, hidden or minimized at
// the start, still comes up where and as its trailer says, like every other note.
TEST_F(WindowPlacement, aFirstNoteShownLaterOrMinimizedKeepsItsStoredPlaceSizeAndState)
{
    const struct
    {
        const char *name;
        const char *state; // the trailer's digit
        const char *alarm;
        const char *shown;
        bool fromTheList; // shown by a double click on its line
    } rows[] = {
        {"hidden, shown from the list", "0", "190001010101", "0", true},
        {"hidden, shown by its alarm", "0", "199801010900", "0", false},
        {"minimized", "1", "190001010101", "1", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeSettings({"HideFlashScreen=1"});
        for (const auto &[name, text] :
             {std::pair{"/1.HQN", QByteArray("First\n{* 330  70 300 150") + row.state +
                                      "199703051407" + row.alarm + "00000000" + row.shown + "*}\n"},
              std::pair{"/2.HQN", noteAt("Second", " 360", " 400", " 300", " 150")}}) {
            QFile f(programDir + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        startProgram();
        QString main = window(mainTitle);
        ASSERT_FALSE(waitForWindow("^Second$").isEmpty());
        if (row.fromTheList) {
            // The list's first line, below the menu and the speed buttons.
            ASSERT_TRUE(waitUntilActive(main));
            const QRect client = clientRect(main);
            run("xdotool", {"mousemove", "--sync", QString::number(client.left() + 60),
                            QString::number(client.top() + 61), "click", "--repeat", "2", "--delay",
                            "80", "1"});
        }
        if (*row.state == '1') {
            // A minimized window is not mapped: every window of that name is looked at.
            ASSERT_TRUE(waitFor([&] {
                for (const QString &id :
                     run("xdotool", {"search", "--name", "^First$"}).split('\n'))
                    if (minimized(id))
                        return true;
                return false;
            }));
        } else {
            const QString first = waitForWindow("^First$");
            ASSERT_FALSE(first.isEmpty());
            EXPECT_TRUE(waitFor([&] {
                return !frameExtents(first).isNull() &&
                       outerRect(first) == QRect(330, 70, 300, 150);
            })) << outerRect(first).x()
                << "," << outerRect(first).y() << " " << outerRect(first).width() << "x"
                << outerRect(first).height();
        }
        screenshot(QStringLiteral("first_note_") + QLatin1Char(*row.state) +
                   QLatin1String(row.fromTheList ? "_list" : "_start"));
        activate(main);
        key("alt+f");
        key("x");
        ASSERT_TRUE(waitForExit());
        const QByteArray saved = noteFile("1.HQN");
        EXPECT_TRUE(saved.contains(QByteArray("{* 330  70 300 150") + row.state))
            << saved.right(80).toStdString();
    }
}

TEST_F(WindowPlacement, runMinimizedStartsWithTheMainWindowMinimized)
{
    writeSettings({"RunMinimized=1", "HideFlashScreen=1"});
    startProgram(false);
    ASSERT_TRUE(waitFor([&] {
        const QStringList ids = run("xdotool", {"search", "--name", mainTitle}).split('\n');
        return std::any_of(ids.begin(), ids.end(),
                           [&](const QString &id) { return minimized(id); });
    }));
    screenshot("run_minimized");
    // The first note of an empty folder goes with the application.
    EXPECT_FALSE(shown(emptyNote));
}

TEST_F(WindowPlacement, theMainWindowIsFittedToTheScreenOnceItsFrameIsKnown)
{
    // Stored at 900 with width 250: moved left until its right edge is the screen's.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        writeSettings({"Left=900", "Top=100", "Width=250", "Height=325", "HideFlashScreen=1"});
        startProgram();
        QString main = window(mainTitle);
        ASSERT_TRUE(waitFor([&] {
            return !frameExtents(main).isNull() && outerRect(main) == QRect(774, 100, 250, 325);
        })) << outerRect(main).x()
            << "," << outerRect(main).y() << " " << outerRect(main).width() << "x"
            << outerRect(main).height();
        activate(main);
        key("alt+f");
        key("x");
        ASSERT_TRUE(waitForExit());
        EXPECT_EQ(storedSetting("Left"), 774);
        EXPECT_EQ(storedSetting("Width"), 250);
    }
}

TEST_F(WindowPlacement, hugeStoredSizesAreClampedToTheDesktop)
{
    writeSettings(
        {"Left=10", "Top=10", "Width=2147483647", "Height=2147483647", "HideFlashScreen=1"});
    {
        QFile f(programDir + "/1.HQN");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(noteAt("Huge", "  30", "  40", "9999", "9999"));
    }
    startProgram();
    QString main = window(mainTitle);
    QString note = waitForWindow("^Huge$");
    ASSERT_FALSE(note.isEmpty());
    for (const QString &id : {main, note}) {
        // What a window costs is its inside. A main window placed before openbox framed it can
        // keep its frame past the desktop's edge for a while under load; its inside never is.
        EXPECT_TRUE(waitFor([&] {
            QRect client = clientRect(id);
            return !frameExtents(id).isNull() && client.width() <= desktop.width() &&
                   client.height() <= desktop.height();
        })) << title(id).toStdString()
            << " " << clientRect(id).width() << "x" << clientRect(id).height();
    }
    screenshot("huge_sizes");
    activate(main);
    key("alt+f");
    key("x");
    ASSERT_TRUE(waitForExit());
    EXPECT_LE(storedSetting("Width"), desktop.width());
    EXPECT_LE(storedSetting("Height"), desktop.height());
    // The trailer holds the note's bounds as the window had them.
    QByteArray saved = noteFile("1.HQN");
    EXPECT_FALSE(saved.contains("99999999")) << saved.right(80).toStdString();
}

} // namespace
