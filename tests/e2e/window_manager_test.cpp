#include "desktop_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <iostream>

// What a person does every day with the notes, under each of the window managers people run:
// notes at their places after start-up, Hide All and Show All, Keep Note On Top; shown and in
// front while another program is active; the keyboard back in the note after each dialog; an
// alarm that brings its note forward with the keyboard. Each window manager comes from the
// distribution's own packages, on a display of its own. The places are checked under metacity
// and icewm as well.
//
// HN_WINDOW_MANAGERS (a comma-separated list) names others to run these under, from the ones the
// fixture knows; the figures each run measures are printed as "figure ..." lines.
namespace {

const QString mainTitle = QStringLiteral("^Harlix Notes 95$");

// The desktops most people run; the places of the notes are checked under metacity and icewm
// too, which cost CI a few seconds each. fluxbox is left to HN_WINDOW_MANAGERS: now and then it
// moves a note's frame by a pixel after it has framed it, and gives the keyboard to the last
// note shown after the main window took it back.
enum class Rows
{
    Main,
    Every
};

std::vector<std::string> windowManagers([[maybe_unused]] Rows rows)
{
    std::vector<std::string> names;
    const QString chosen = qEnvironmentVariable("HN_WINDOW_MANAGERS");
    for (const QString &name : chosen.split(',', Qt::SkipEmptyParts))
        names.push_back(name.trimmed().toStdString());
    if (names.empty()) {
#ifdef HN_DESKTOPS_OPENBOX_ONLY
        names = {"openbox"};
#else
        names = {"openbox", "kwin_x11", "mutter", "xfwm4"};
        if (rows == Rows::Every)
            names.insert(names.end(), {"metacity", "icewm"});
#endif
    }
    return names;
}

QByteArray field(int v)
{
    return QString::number(v).rightJustified(4).toLatin1();
}

// A plain-text note with a trailer: normal, shown, updated in 1997, with the alarm given
// ("yyyymmddhhnn") or none.
QByteArray noteAt(const QString &text, const QRect &r, const char *alarm = "190001010101")
{
    return text.toUtf8() + "\n{*" + field(r.x()) + field(r.y()) + field(r.width()) +
           field(r.height()) + "0199703051407" + alarm + "000000001*}\n";
}

// The outer bounds a trailer holds.
QRect storedBounds(const QByteArray &file)
{
    const qsizetype t = file.lastIndexOf("{*");
    if (t < 0)
        return {};
    auto number = [&](int i) { return file.mid(t + 2 + 4 * i, 4).trimmed().toInt(); };
    return {number(0), number(1), number(2), number(3)};
}

int distance(const QRect &a, const QRect &b)
{
    return std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                     std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())});
}

QString libFakeTime()
{
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString &arch : lib.entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs)) {
        const QString file = lib.filePath(arch + QStringLiteral("/faketime/libfaketime.so.1"));
        if (QFile::exists(file))
            return file;
    }
    return {};
}

class WindowManagers : public DesktopFixture, public ::testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override
    {
        desktopSetup.windowManager = QString::fromStdString(GetParam());
        DesktopFixture::SetUp();
    }

    void writeNote(int n, const QByteArray &bytes)
    {
        QFile f(programDir + QStringLiteral("/%1.HQN").arg(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void figure(const char *name, qint64 value) const
    {
        std::cout << "figure " << GetParam() << " " << name << " " << value << std::endl;
        const_cast<WindowManagers *>(this)->RecordProperty(name, int(value));
    }

    // The largest distance between any note's place and the frame it is shown with, once every
    // note is framed (the last moves of a window manager that is busy framing may come a while
    // later); -1 when one is not framed.
    int largestDistance(const QStringList &ids, const QList<QRect> &places)
    {
        auto all = [&] {
            for (qsizetype i = 0; i < ids.size(); ++i)
                if (frameExtents(ids[i]).isNull() || outerRect(ids[i]) != places[i])
                    return false;
            return true;
        };
        if (waitFor(all, 5000))
            return 0;
        int largest = 0;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (frameExtents(ids[i]).isNull())
                return -1;
            const QRect shownFrame = outerRect(ids[i]);
            if (shownFrame != places[i])
                std::cout << "note " << i + 1 << " at " << shownFrame.x() << "," << shownFrame.y()
                          << " " << shownFrame.width() << "x" << shownFrame.height() << std::endl;
            largest = std::max(largest, distance(shownFrame, places[i]));
        }
        return largest;
    }

    // The main window's File menu item of that letter. The main window is looked for once: a
    // search of the windows while others are being unmapped can come back empty.
    void menuCommand(const QString &letter)
    {
        if (main.isEmpty() || program.state() != QProcess::Running)
            main = waitForWindow(mainTitle);
        activate(main);
        key("alt+f");
        key(letter);
    }

    QString main;

    // Another program, active, over the notes.
    QString startOtherProgram(QProcess &terminal)
    {
        terminal.setProcessEnvironment(env());
        terminal.start(
            "xterm", {"-fa", "Monospace", "-title", "Other program", "-geometry", "80x24+150+100"});
        if (!terminal.waitForStarted())
            return {};
        QString other = waitForWindow("^Other program$");
        if (!other.isEmpty())
            activate(other);
        return other;
    }

    // The person presses on the title bar, left of its middle where no window manager has its
    // buttons, moves the pointer by a pixel and then in a few steps, and lets go.
    void dragByTitleBar(const QString &id, QPoint by) const
    {
        const QRect inside = clientRect(id);
        const QPoint from(inside.left() + inside.width() / 4,
                          inside.top() - frameExtents(id).top() / 2);
        // At a hand's pace, a few hundredths of a second a step: a window manager busy on a
        // loaded machine that gets press, moves and release at once may take them for a click.
        const QString pace = QStringLiteral("0.05");
        QStringList args{"mousemove",
                         "--sync",
                         QString::number(from.x()),
                         QString::number(from.y()),
                         "mousedown",
                         "1",
                         "sleep",
                         pace};
        const QPoint first(by.x() < 0 ? -1 : 1, by.y() < 0 ? -1 : 1);
        args << "mousemove"
             << "--sync" << QString::number(from.x() + first.x())
             << QString::number(from.y() + first.y()) << "sleep" << pace;
        for (int step = 1; step <= 4; ++step)
            args << "mousemove"
                 << "--sync" << QString::number(from.x() + by.x() * step / 4)
                 << QString::number(from.y() + by.y() * step / 4) << "sleep" << pace;
        args << "mouseup"
             << "1";
        run("xdotool", args);
    }

    // From now on the X server tells the watcher of every window put on the root and moved
    // there: the frames the window manager makes. It is listening once it has seen a probe's.
    bool watchFrames(QProcess &watcher)
    {
        watcher.setProcessEnvironment(env());
        watcher.start("xev", {"-root", "-event", "substructure"});
        if (!watcher.waitForStarted())
            return false;
        QProcess probe;
        probe.setProcessEnvironment(env());
        QByteArray said;
        const bool listening = waitFor([&] {
            if (probe.state() == QProcess::NotRunning)
                probe.start(QStringLiteral("xmessage"), {"-name", "hn-frame-probe", "probe"});
            watcher.waitForReadyRead(20);
            said += watcher.readAllStandardOutput();
            return said.contains("MapNotify");
        });
        probe.kill();
        probe.waitForFinished(5000);
        return listening;
    }

    // The places and sizes on the screen of each window of the root while it was mapped, in the
    // order it took them, from what the watcher was told.
    static QHash<QString, QList<QRect>> placesWhileMapped(QProcess &watcher)
    {
        watcher.kill();
        watcher.waitForFinished(5000);
        static const QRegularExpression placed(QStringLiteral(
            "window (0x[0-9a-f]+), \\((-?\\d+),(-?\\d+)\\), width (\\d+), height (\\d+)"));
        static const QRegularExpression mapped(
            QStringLiteral("event 0x[0-9a-f]+, window (0x[0-9a-f]+)"));
        QHash<QString, QRect> at;
        QHash<QString, QList<QRect>> places;
        auto seenAt = [&](const QString &id) {
            QList<QRect> &list = places[id];
            if (list.isEmpty() || list.last() != at.value(id))
                list.append(at.value(id));
        };
        // xev parts its events by empty lines.
        for (const QString &event :
             QString::fromLatin1(watcher.readAllStandardOutput()).split(QStringLiteral("\n\n"))) {
            const QString kind = event.trimmed().section(' ', 0, 0);
            if (kind == QLatin1String("CreateNotify") || kind == QLatin1String("ConfigureNotify")) {
                const QRegularExpressionMatch m = placed.match(event);
                if (!m.hasMatch())
                    continue;
                const QString id = decimalId(m.captured(1));
                at[id] = QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                               m.captured(5).toInt());
                if (places.contains(id))
                    seenAt(id);
            } else if (kind == QLatin1String("MapNotify") || kind == QLatin1String("UnmapNotify")) {
                const QRegularExpressionMatch m = mapped.match(event);
                if (!m.hasMatch())
                    continue;
                const QString id = decimalId(m.captured(1));
                if (kind == QLatin1String("UnmapNotify"))
                    places.remove(id);
                else if (!places.contains(id))
                    seenAt(id);
            }
        }
        return places;
    }

    bool hasState(const QString &id, const char *state) const
    {
        return run("xprop", {"-id", id, "_NET_WM_STATE"}).contains(QLatin1String(state));
    }
};

class Placement : public WindowManagers
{
};

TEST_P(Placement, notesStayAtTheirPlacesAndOnTheScreenWhateverIsDoneWithThem)
{
    writeSettings({"HideFlashScreen=1"});
    // Twenty notes over the screen, the first in its corner.
    QList<QRect> places;
    for (int i = 0; i < 20; ++i)
        places.append(i == 0
                          ? QRect(0, 0, 210, 130)
                          : QRect(20 + (i % 5) * 200, 30 + (i / 5) * 180, 200, 120 + i % 3 * 10));
    for (int n = 1; n <= 20; ++n)
        writeNote(n, noteAt(QStringLiteral("Note %1").arg(n), places[n - 1]));
    QProcess frameEvents;
    ASSERT_TRUE(watchFrames(frameEvents));
    startProgram();
    QStringList ids;
    for (int n = 1; n <= 20; ++n) {
        ids.append(waitForWindow(QStringLiteral("^Note %1$").arg(n)));
        ASSERT_FALSE(ids.last().isEmpty()) << n;
    }
    const int afterStart = largestDistance(ids, places);
    figure("largest_distance_after_start", afterStart);
    EXPECT_EQ(afterStart, 0);
    // Nothing is seen to jump: each note comes up framed at its place. A frame is seen once the
    // window manager has made it larger than the note's inside: KWin maps a frame of one pixel
    // first, and Mutter one of the inside's size, before it gives each its place and size. A
    // window manager that tells no frame before it frames a window (KWin) may have the first
    // note shown moved once.
    const QHash<QString, QList<QRect>> framePlaces = placesWhileMapped(frameEvents);
    int movedNotes = 0;
    for (int n = 1; n <= 20; ++n) {
        const QSize inside = clientRect(ids[n - 1]).size();
        QList<QPoint> seen;
        QStringList path;
        for (const QRect &r : framePlaces.value(frameOf(ids[n - 1]))) {
            if (r.width() < inside.width() || r.height() <= inside.height() ||
                (!seen.isEmpty() && seen.last() == r.topLeft()))
                continue;
            seen.append(r.topLeft());
            path.append(QStringLiteral("%1,%2").arg(r.x()).arg(r.y()));
        }
        movedNotes += seen.size() > 1 ? 1 : 0;
        if (n > 1) {
            EXPECT_EQ(seen.size(), 1)
                << "note " << n << " at " << path.join(" then ").toStdString();
        }
    }
    figure("notes_moved_as_they_came_up", movedNotes);
    // A note dragged by its title bar goes as far as the pointer, and keeps its new place from
    // then on. fluxbox follows the pointer from its first step on, not from where it was pressed.
    // The note is one at the right, far from the main window and from other notes' edges, to
    // which some window managers snap.
    const QPoint by(-60, 30);
    dragByTitleBar(ids[4], by);
    EXPECT_TRUE(waitFor([&] {
        const QPoint moved = outerRect(ids[4]).topLeft() - places[4].topLeft();
        return moved == by || moved == by - QPoint(-1, 1);
    })) << outerRect(ids[4]).x()
        << "," << outerRect(ids[4]).y();
    places[4] = outerRect(ids[4]);
    for (const QString &id : ids) {
        // An ordinary note is a window of its own that stays out of the task bar.
        EXPECT_TRUE(hasState(id, "_NET_WM_STATE_SKIP_TASKBAR")) << title(id).toStdString();
        EXPECT_FALSE(run("xprop", {"-id", id, "WM_TRANSIENT_FOR"}).contains("window id"));
    }

    int afterHideShow = 0;
    for (int round = 0; round < 3; ++round) {
        menuCommand("h");
        ASSERT_TRUE(waitFor([&] { return !shown("^Note 20$") && !shown("^Note 1$"); }));
        menuCommand("s");
        ASSERT_TRUE(waitFor([&] { return shown("^Note 20$") && shown("^Note 1$"); }));
        afterHideShow = std::max(afterHideShow, largestDistance(ids, places));
        // The keyboard stays in the main window, where Show All was chosen, and the main window
        // in front of the notes.
        EXPECT_EQ(activeWindow(), main)
            << "round " << round << ": the keyboard is in " << title(activeWindow()).toStdString();
        const QStringList stack = stacking();
        for (int n = 1; n <= 20; ++n)
            EXPECT_GT(stack.indexOf(main), stack.indexOf(ids[n - 1]))
                << "round " << round << ": note " << n;
    }
    figure("largest_distance_after_hide_show", afterHideShow);
    EXPECT_EQ(afterHideShow, 0);

    // Minimized and restored, the program comes back as it was: the notes at their places, and
    // the main window that was restored in front of them. icewm is left out: it gives the
    // keyboard to the last note that comes back instead.
    if (GetParam() != "icewm") {
        run("xdotool", {"windowminimize", main});
        ASSERT_TRUE(waitFor([&] { return !shown("^Note 20$") && !shown("^Note 1$"); }));
        activate(main);
        ASSERT_TRUE(waitFor([&] { return shown("^Note 20$") && shown("^Note 1$"); }));
        EXPECT_TRUE(waitFor([&] {
            const QStringList stack = stacking();
            return std::all_of(ids.begin(), ids.end(), [&](const QString &id) {
                return stack.indexOf(main) > stack.indexOf(id);
            });
        })) << stacking().join(' ').toStdString();
        EXPECT_TRUE(waitUntilActive(main)) << title(activeWindow()).toStdString();
        EXPECT_EQ(largestDistance(ids, places), 0);
    }

    // Kept on top three times over, the first and a few more notes are still the same windows at
    // the same places.
    int afterKeepOnTop = 0;
    for (int n : {1, 7, 13, 20}) {
        const QString id = ids[n - 1];
        activate(id);
        for (int toggle = 1; toggle <= 3; ++toggle) {
            key("ctrl+k");
            const bool onTop = toggle % 2 == 1;
            ASSERT_TRUE(waitFor([&] { return hasState(id, "_NET_WM_STATE_ABOVE") == onTop; }))
                << n << " toggle " << toggle;
            ASSERT_TRUE(waitFor([&] {
                return hasState(id, "_NET_WM_STATE_SKIP_TASKBAR") != onTop;
            })) << n
                << " toggle " << toggle;
        }
        afterKeepOnTop = std::max(afterKeepOnTop, largestDistance({id}, {places[n - 1]}));
        EXPECT_EQ(window(QStringLiteral("^Note %1$").arg(n)), id);
    }
    figure("largest_distance_after_keep_on_top", afterKeepOnTop);
    EXPECT_EQ(afterKeepOnTop, 0);

    // With another program active every note stays on the screen, those kept on top in front.
    QProcess terminal;
    const QString other = startOtherProgram(terminal);
    ASSERT_FALSE(other.isEmpty());
    screenshot(QString::fromStdString(GetParam()) + "_another_program");
    for (int n = 1; n <= 20; ++n)
        EXPECT_TRUE(shown(QStringLiteral("^Note %1$").arg(n))) << n;
    const QStringList stack = stacking();
    EXPECT_GT(stack.indexOf(ids[12]), stack.indexOf(other));
    EXPECT_LT(stack.indexOf(ids[1]), stack.indexOf(other));

    menuCommand("x");
    ASSERT_TRUE(waitForExit());
    terminal.terminate();
    terminal.waitForFinished(5000);
    // Nothing was saved off by a frame.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(storedBounds(noteFile(QStringLiteral("%1.HQN").arg(n))), places[n - 1]) << n;
}

TEST_P(Placement, cascadedNotesComeUpAtTheirNewPlacesAfterARestart)
{
    writeSettings({"HideFlashScreen=1"});
    for (int n = 1; n <= 3; ++n)
        writeNote(n, noteAt(QStringLiteral("Note %1").arg(n), QRect(400 + 50 * n, 300, 200, 150)));
    startProgram();
    QStringList ids;
    for (int n = 1; n <= 3; ++n)
        ids.append(waitForWindow(QStringLiteral("^Note %1$").arg(n)));
    menuCommand("c");
    // Each steps on by half the main window's frame height; the first at the corner.
    QList<QRect> cascaded;
    ASSERT_TRUE(waitFor([&] { return outerRect(ids[0]).topLeft() == QPoint(0, 0); }))
        << outerRect(ids[0]).x() << "," << outerRect(ids[0]).y();
    // The window manager moves the notes one after another: the second's step is read once it
    // stands on the diagonal.
    ASSERT_TRUE(waitFor([&] {
        const QPoint second = outerRect(ids[1]).topLeft();
        return second.x() == second.y() && second.x() > 0 &&
               outerRect(ids[2]).topLeft() == 2 * second;
    })) << outerRect(ids[1]).x()
        << "," << outerRect(ids[1]).y();
    const int step = outerRect(ids[1]).top();
    for (int n = 1; n <= 3; ++n)
        cascaded.append(QRect((n - 1) * step, (n - 1) * step, 200, 150));
    EXPECT_EQ(largestDistance(ids, cascaded), 0);
    menuCommand("x");
    ASSERT_TRUE(waitForExit());
    main.clear();
    startProgram();
    ids.clear();
    for (int n = 1; n <= 3; ++n)
        ids.append(waitForWindow(QStringLiteral("^Note %1$").arg(n)));
    EXPECT_EQ(largestDistance(ids, cascaded), 0);
}

TEST_P(WindowManagers, theKeyboardComesBackToTheNoteAfterEachOfItsDialogs)
{
    writeSettings({"HideFlashScreen=1"});
    writeNote(1, noteAt("n", QRect(300, 200, 400, 300)));
    startProgram();
    const QString note = waitForWindow("^n$");
    ASSERT_FALSE(note.isEmpty());
    activate(note);
    key("End");
    QString typed = "n";
    const std::pair<const char *, const char *> dialogs[] = {
        {"ctrl+t", "^Font$"},
        {"ctrl+g", "^Format Selected Paragraph$"},
        {"ctrl+a", "^Alarm \\[.*\\]$"},
        {"ctrl+f", "^Find$"}};
    for (const auto &[shortcut, dialogTitle] : dialogs) {
        SCOPED_TRACE(dialogTitle);
        key(shortcut);
        const QString dialog = waitForWindow(dialogTitle);
        ASSERT_FALSE(dialog.isEmpty());
        ASSERT_TRUE(waitUntilActive(dialog));
        key("Escape");
        ASSERT_TRUE(waitFor([&] { return !shown(dialogTitle); }));
        // The window manager shows the note active, and the keys go to it.
        EXPECT_TRUE(waitUntilActive(note)) << title(activeWindow()).toStdString();
        const QString letter(QChar(char16_t(u'a' + typed.size())));
        type(letter);
        typed += letter;
        ASSERT_TRUE(waitFor([&] { return title(note) == typed; })) << title(note).toStdString();
        EXPECT_EQ(activeWindow(), note);
    }
}

// The program runs on a clock of its own that reaches the alarm's minute a few seconds after
// start-up, while the person works in another program. A custom sound that cannot play puts an
// error box over the note; once it is closed the keyboard is the note's, not the other
// program's.
TEST_P(WindowManagers, anAlarmBringsItsNoteToTheFrontWithTheKeyboard)
{
    const QString fakeTime = libFakeTime();
    ASSERT_FALSE(fakeTime.isEmpty()) << "libfaketime is not installed";
    for (const bool soundFails : {false, true}) {
        SCOPED_TRACE(soundFails ? "a sound that cannot play" : "the default sound");
        if (soundFails) {
            program.terminate();
            ASSERT_TRUE(waitForExit());
            QFile notSound(programDir + "/not-a-sound.wav");
            ASSERT_TRUE(notSound.open(QIODevice::WriteOnly));
            notSound.write("not a sound\n");
            writeSettings(
                {"HideFlashScreen=1", "SoundIndex=2", "SoundFile=" + notSound.fileName()});
        } else {
            writeSettings({"HideFlashScreen=1"});
        }
        writeNote(1, noteAt("Wake up", QRect(200, 150, 400, 300), "202606151030"));
        QProcessEnvironment e = env();
        e.insert("LD_PRELOAD", fakeTime);
        e.insert("FAKETIME", "@2026-06-15 10:29:50");
        e.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        e.insert("ASAN_OPTIONS", e.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        program.setProcessEnvironment(e);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer sinceStart;
        sinceStart.start();
        program.start(programDir + "/hnotes95", {});
        ASSERT_TRUE(program.waitForStarted());
        const QString note = waitForWindow("^Wake up$");
        ASSERT_FALSE(note.isEmpty());
        main = waitForWindow(mainTitle);

        QProcess terminal;
        const QString other = startOtherProgram(terminal);
        ASSERT_FALSE(other.isEmpty());
        ASSERT_LT(sinceStart.elapsed(), 10000) << "the start took longer than the alarm's wait";
        ASSERT_EQ(activeWindow(), other);

        if (soundFails) {
            // The error box has the main window's caption.
            QString box;
            ASSERT_TRUE(waitFor(
                [&] {
                    box = activeWindow();
                    return box != other && box != main && box != note &&
                           title(box) == "Harlix Notes 95";
                },
                30000))
                << "the active window is " << title(activeWindow()).toStdString();
            key("Return");
            ASSERT_TRUE(waitFor([&] { return title(activeWindow()) != "Harlix Notes 95"; }));
        }
        EXPECT_TRUE(waitFor([&] { return activeWindow() == note; }, 30000))
            << "the active window is " << title(activeWindow()).toStdString();
        if (!soundFails)
            figure("alarm_minute_to_note_active_ms", sinceStart.elapsed() - 10000);
        const QStringList stack = stacking();
        EXPECT_GT(stack.indexOf(note), stack.indexOf(other));
        // The keys go to the note.
        key("ctrl+End");
        type("!");
        EXPECT_TRUE(waitFor([&] { return title(note) == "Wake up!"; }))
            << title(note).toStdString();
        screenshot(QString::fromStdString(GetParam()) + (soundFails ? "_alarm_box" : "_alarm"));
        terminal.terminate();
        terminal.waitForFinished(5000);
    }
}

std::string rowName(const ::testing::TestParamInfo<std::string> &param)
{
    return param.param;
}

INSTANTIATE_TEST_SUITE_P(Desktops, Placement, ::testing::ValuesIn(windowManagers(Rows::Every)),
                         rowName);
INSTANTIATE_TEST_SUITE_P(Desktops, WindowManagers, ::testing::ValuesIn(windowManagers(Rows::Main)),
                         rowName);

} // namespace
