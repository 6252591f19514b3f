/*
 * Runs the real program under headless compositors and checks where its windows come up and which
 * places it stores when it ends. Each fixture builds a temporary tree with a copy of the
 * executable, its notes and its own home, config and runtime directories, then starts its servers
 * and waits until they can be reached. The environment is built up along the way: a server's
 * address goes in only once that server is up, and the program is started last. A test then
 * watches the program from outside, through X tools, its error output or its socket in the runtime
 * directory, ends it with SIGTERM and reads the files it left.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

// The program in a Wayland session: Mutter as a headless compositor of its own, with Xwayland;
// and weston's headless compositor alone, where the program runs on Wayland itself.
namespace {

// Tests the condition before looking at the clock, so one that already holds returns at once. No
// Qt event loop runs here, so a condition that needs a process's output has to pump it itself with
// waitForReadyRead.
bool waitFor(const std::function<bool()> &condition, int ms = 15000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Builds a note file: the text, then a trailer between {* and *} that opens with the bounds. These
// are four fields of four characters, so " 100 100 300 200" stands for x 100, y 100, width 300 and
// height 200. A value of another width would shift everything after it.
QByteArray noteAt(const char *text, const char *bounds)
{
    return QByteArray(text) + "\n{*" + bounds + "0199703051407190001010101000000001*}\n";
}

// A private D-Bus session bus, Mutter and its Xwayland for each test. SetUp leaves in base
// everything a client needs except DISPLAY, which a test adds from x11Display or removes, and so
// decides which way the program can go.
class WaylandSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"mutter", "Xwayland", "dbus-daemon", "xwininfo", "xdotool"}) {
            if (!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                continue;
            // A missing tool skips the test on a person's machine but fails it in CI, where a skip
            // could go unnoticed. Both macros return from SetUp.
            if (qgetenv("CI") == "true")
                FAIL() << tool << " is not installed";
            GTEST_SKIP() << tool << " is not installed";
        }
        ASSERT_TRUE(root.isValid());
        for (const char *sub : {"program", "config/Harlix", "runtime", "home", "data", "state"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        // The XDG base directory rules want the runtime directory open to its owner alone.
        QFile::setPermissions(root.filePath("runtime"), QFileDevice::ReadOwner |
                                                            QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner);
        programDir = root.filePath("program");
        ASSERT_TRUE(QFile::copy(QStringLiteral(HN_EXECUTABLE), programDir + "/hnotes95"));
        QFile settings(root.filePath("config/Harlix/Notes.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nHideFlashScreen=1\n");
        settings.close();
        for (const auto &[file, bytes] :
             {std::pair{"1.HQN", noteAt("Left", " 100 100 300 200")},
              std::pair{"2.HQN", noteAt("Right", " 500 300 300 200")}}) {
            QFile f(programDir + "/" + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }

        bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        QByteArray address;
        // The daemon prints its address as one line, which may arrive in pieces, so output is
        // gathered until the newline is there.
        ASSERT_TRUE(waitFor([&] {
            bus.waitForReadyRead(20);
            address += bus.readAllStandardOutput();
            return address.contains('\n');
        }));
        base.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        base.insert("HOME", root.filePath("home"));
        base.insert("XDG_CONFIG_HOME", root.filePath("config"));
        base.insert("XDG_DATA_HOME", root.filePath("data"));
        base.insert("XDG_STATE_HOME", root.filePath("state"));
        base.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(address.trimmed()));

        const QString socket =
            QStringLiteral("hn-wayland-%1").arg(QCoreApplication::applicationPid());
        // The compositor gets the environment as it is now, with the bus but without the
        // WAYLAND_DISPLAY added below, which names its own socket.
        compositor.setProcessEnvironment(base);
        compositor.setProcessChannelMode(QProcess::MergedChannels);
        // A file can be read again from its start on each poll, and unlike a pipe it cannot fill
        // up and block the compositor while nobody reads.
        compositor.setStandardOutputFile(root.filePath("compositor.log"));
        compositor.start("mutter", {"--wayland", "--headless", "--virtual-monitor", "1024x768",
                                    "--wayland-display=" + socket, "--sm-disable"});
        ASSERT_TRUE(compositor.waitForStarted());
        // "Using public X11 display :5, (using :7 for managed services)"
        ASSERT_TRUE(waitFor([&] {
            QFile log(root.filePath("compositor.log"));
            if (!log.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = log.readAll();
            const qsizetype at = text.indexOf("Using public X11 display ");
            if (at < 0)
                return false;
            // The searched phrase is 25 characters long, so the cut begins at the display name,
            // and the part before the comma is ":5" in the line above.
            x11Display = QString::fromLatin1(text.mid(at + 25)).section(',', 0, 0);
            return true;
        })) << "the compositor did not come up";
        QString authority;
        ASSERT_TRUE(waitFor([&] {
            // The end of the file's name differs from run to run, so it is found by pattern. The
            // leading dot makes it a hidden file, which QDir lists only when asked. X clients need
            // it to be let in by Xwayland.
            const QStringList found =
                QDir(root.filePath("runtime"))
                    .entryList({".mutter-Xwaylandauth.*"}, QDir::Files | QDir::Hidden);
            if (!found.isEmpty())
                authority = root.filePath("runtime/" + found.first());
            return !authority.isEmpty();
        }));
        base.insert("WAYLAND_DISPLAY", socket);
        base.insert("XDG_SESSION_TYPE", "wayland");
        base.insert("XAUTHORITY", authority);
        // An inherited platform choice would override the program's own, which these tests are
        // about.
        base.remove("QT_QPA_PLATFORM");
    }

    void TearDown() override
    {
        // Clients end before the servers they are connected to: the program, then the compositor,
        // then the bus. Processes that never started, as after a skip, are passed over.
        for (QProcess *p : {&program, &compositor, &bus}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(10000))
                p->kill();
        }
    }

    void startProgram(const QProcessEnvironment &e)
    {
        program.setProcessEnvironment(e);
        program.start(programDir + "/hnotes95", {});
        ASSERT_TRUE(program.waitForStarted());
    }

    // Runs an X tool against the compositor's Xwayland and returns its trimmed output. A tool that
    // fails or finds nothing mostly shows as an empty string, which outer turns into a null
    // rectangle.
    QString x11(const QString &tool, const QStringList &args) const
    {
        QProcessEnvironment e = base;
        e.insert("DISPLAY", x11Display);
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(tool, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // The outer frame of the visible X window of that title, from the inside and the frame.
    QRect outer(const QString &title) const
    {
        // The name is a regular expression, anchored so that a longer title does not match. If
        // several windows match, the first is taken.
        const QString id = x11("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"})
                               .section('\n', 0, 0);
        if (id.isEmpty())
            return {};
        const QString info = x11("xwininfo", {"-id", id});
        // Reads the number after the colon of the first line that starts with this name, so
        // "Width: 298" gives 298. A name that is not there gives 0.
        auto field = [&](const char *name) {
            for (const QString &line : info.split('\n'))
                if (line.trimmed().startsWith(QLatin1String(name)))
                    return line.section(':', 1).trimmed().toInt();
            return 0;
        };
        QList<int> f;
        for (const QString &part : x11("xprop", {"-id", id, "_NET_FRAME_EXTENTS"})
                                       .section('=', 1)
                                       .split(',', Qt::SkipEmptyParts))
            f.append(part.trimmed().toInt());
        // Without the property there is no "=" in the answer and the list stays empty. The null
        // rectangle then makes a polling test try again until the frame exists.
        if (f.size() != 4)
            return {};
        // The property lists left, right, top, bottom, while QMargins takes left, top, right,
        // bottom, hence the order 0, 2, 1, 3. With extents 1, 1, 30, 1, an inside of 298 by 169 at
        // 101, 130 gives an outer frame of 300 by 200 at 100, 100.
        return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                     field("Height"))
            .marginsAdded(QMargins(f[0], f[2], f[1], f[3]));
    }

    QByteArray trailerOf(const char *file) const
    {
        QFile f(programDir + "/" + file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray text = f.readAll();
        // Takes the 16 characters of the bounds after the last "{*", so the same sequence within
        // the note's text does not mislead it.
        return text.mid(text.lastIndexOf("{*") + 2, 16);
    }

    // A request to end, as a session's end sends it: the program closes the normal way.
    void endProgram()
    {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    }

    // Declared first and so destroyed last: the processes below are gone before the directory they
    // use is removed.
    QTemporaryDir root;
    QString programDir;
    QString x11Display;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    QProcess bus, compositor, program;
};

TEST_F(WaylandSession, theProgramRunsThroughXwaylandWhereTheNotesComeUpAtTheirPlaces)
{
    // With both DISPLAY and WAYLAND_DISPLAY set, the program has the choice between X and Wayland.
    QProcessEnvironment e = base;
    e.insert("DISPLAY", x11Display);
    startProgram(e);
    // Polled, because the window may not be there yet or may still be on its way to its place. The
    // stored bounds are compared with the outer frame, not the inside.
    EXPECT_TRUE(waitFor([&] { return outer("Left") == QRect(100, 100, 300, 200); }))
        << outer("Left").x() << "," << outer("Left").y();
    EXPECT_TRUE(waitFor([&] { return outer("Right") == QRect(500, 300, 300, 200); }))
        << outer("Right").x() << "," << outer("Right").y();
    endProgram();
    // Read after the program has ended, so that the count covers everything it said, from start to
    // finish.
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(said.count("Xwayland"), 1) << said.toStdString();
}

TEST_F(WaylandSession, withoutAnXDisplayTheProgramRunsOnWaylandAndKeepsTheStoredPlaces)
{
    QProcessEnvironment e = base;
    // The base environment is copied from the test's own and may carry the display of the desktop
    // it runs on.
    e.remove("DISPLAY");
    startProgram(e);
    QByteArray said;
    // Ends as well when the program is no longer running, so an early exit does not use up the
    // whole time limit.
    ASSERT_TRUE(waitFor([&] {
        program.waitForReadyRead(20);
        said += program.readAllStandardError();
        return said.contains("compositor") || program.state() != QProcess::Running;
    })) << said.constData();
    // The running program listens for a second start once its main window is up, after the
    // notes were shown.
    EXPECT_TRUE(waitFor([&] {
        // The socket is a special file, which QDir lists only with QDir::System.
        return !QDir(root.filePath("runtime"))
                    .entryList({"*MainWindow-HarlixNotes95*"}, QDir::System | QDir::Files)
                    .isEmpty();
    })) << QDir(root.filePath("runtime"))
               .entryList(QDir::AllEntries | QDir::System | QDir::Hidden)
               .join(' ')
               .toStdString();
    ASSERT_EQ(program.state(), QProcess::Running) << said.constData();
    // The windows are the compositor's to place; what the notes keep are their own places.
    endProgram();
    // The trailers must still hold the bounds that SetUp wrote, although the program could not
    // place its windows there.
    EXPECT_EQ(trailerOf("1.HQN"), " 100 100 300 200");
    EXPECT_EQ(trailerOf("2.HQN"), " 500 300 300 200");
}

// No X display at all: the program is a Wayland client of weston's, which tells no client where
// its windows are. The main window's stored place and size come back as they were.
class WestonSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"weston"}) {
            if (!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                continue;
            if (qgetenv("CI") == "true")
                FAIL() << tool << " is not installed";
            GTEST_SKIP() << tool << " is not installed";
        }
        ASSERT_TRUE(root.isValid());
        for (const char *sub : {"program", "config/Harlix", "runtime", "home", "data", "state"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        QFile::setPermissions(root.filePath("runtime"), QFileDevice::ReadOwner |
                                                            QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner);
        programDir = root.filePath("program");
        ASSERT_TRUE(QFile::copy(QStringLiteral(HN_EXECUTABLE), programDir + "/hnotes95"));
        QFile note(programDir + "/1.HQN");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(noteAt("Left", " 100 100 300 200"));
        note.close();

        e.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        e.insert("HOME", root.filePath("home"));
        e.insert("XDG_CONFIG_HOME", root.filePath("config"));
        e.insert("XDG_DATA_HOME", root.filePath("data"));
        e.insert("XDG_STATE_HOME", root.filePath("state"));
        // These may be inherited from the desktop the test runs on. Without them the program
        // cannot reach that desktop's X server or be told its session bus, and it picks its
        // platform itself.
        e.remove("DISPLAY");
        e.remove("QT_QPA_PLATFORM");
        e.remove("DBUS_SESSION_BUS_ADDRESS");
        const QString socket =
            QStringLiteral("hn-weston-%1").arg(QCoreApplication::applicationPid());
        compositor.setProcessEnvironment(e);
        compositor.setProcessChannelMode(QProcess::MergedChannels);
        compositor.setStandardOutputFile(root.filePath("compositor.log"));
        // An idle time of 0 keeps weston from going idle during the test.
        compositor.start("weston", {"--backend=headless-backend.so", "--socket=" + socket,
                                    "--width=1024", "--height=768", "--idle-time=0"});
        ASSERT_TRUE(compositor.waitForStarted());
        // The compositor is up once its socket is there.
        ASSERT_TRUE(waitFor([&] { return QFile::exists(root.filePath("runtime/" + socket)); }))
            << "weston did not come up";
        e.insert("WAYLAND_DISPLAY", socket);
        e.insert("XDG_SESSION_TYPE", "wayland");
    }

    void TearDown() override
    {
        for (QProcess *p : {&program, &compositor}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(10000))
                p->kill();
        }
    }

    QTemporaryDir root;
    QString programDir;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    QProcess compositor, program;
};

TEST_F(WestonSession, theMainWindowKeepsItsStoredPlaceAndSize)
{
    QFile settings(root.filePath("config/Harlix/Notes.conf"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The place and size differ from one another in all four values, so a mix-up between two of
    // them would show in the checks below.
    settings.write("[General]\nHideFlashScreen=1\nLeft=150\nTop=120\nWidth=320\nHeight=260\n");
    settings.close();
    program.setProcessEnvironment(e);
    program.start(programDir + "/hnotes95", {});
    ASSERT_TRUE(program.waitForStarted());
    // The running program listens for a second start once its main window is up.
    ASSERT_TRUE(waitFor([&] {
        // Either event ends the wait, and the state check after it tells a program that is up from
        // one that has stopped.
        return !QDir(root.filePath("runtime"))
                    .entryList({"*MainWindow-HarlixNotes95*"}, QDir::System | QDir::Files)
                    .isEmpty() ||
               program.state() != QProcess::Running;
    }));
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().constData();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(said.contains("compositor")) << said.toStdString();
    // Opened only after the program has ended, so that it reads the final file. The test did not
    // write the key "Hints" itself, so finding it proves that the program saved its settings;
    // without that, an untouched file would pass the four comparisons too.
    QSettings stored(root.filePath("config/Harlix/Notes.conf"), QSettings::IniFormat);
    // Written at the end, with every option.
    EXPECT_TRUE(stored.contains("Hints"));
    EXPECT_EQ(stored.value("Left").toInt(), 150);
    EXPECT_EQ(stored.value("Top").toInt(), 120);
    EXPECT_EQ(stored.value("Width").toInt(), 320);
    EXPECT_EQ(stored.value("Height").toInt(), 260);
}

} // namespace
