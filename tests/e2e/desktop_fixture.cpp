#include "desktop_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>

namespace {

constexpr int pollMs = 20;

// The numbers of an xprop line such as "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 4".
QList<int> cardinals(const QString &line)
{
    QList<int> values;
    // Text without '=' (a property that is not set) leaves the list empty, which frameExtents
    // checks for.
    for (const QString &part : line.section('=', 1).split(',', Qt::SkipEmptyParts))
        values.append(part.trimmed().toInt());
    return values;
}

// How each window manager is started on a display of its own, in place of any running.
struct WindowManagerCommand
{
    const char *name;
    QStringList arguments;
    bool needsSessionBus;
};

const WindowManagerCommand windowManagers[] = {
    {"openbox", {}, false},
    {"kwin_x11", {"--replace"}, true},
    {"mutter", {"--x11", "--replace", "--sm-disable"}, true},
    {"xfwm4", {"--replace", "--compositor=off", "--sm-client-disable"}, true},
    {"metacity", {"--replace", "--sm-disable"}, true},
    {"fluxbox", {}, false},
    {"icewm", {"--replace"}, false},
};

const WindowManagerCommand *commandOf(const QString &name)
{
    for (const WindowManagerCommand &c : windowManagers)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

} // namespace

void DesktopFixture::SetUp()
{
    for (const QString &tool :
         {QStringLiteral("Xvfb"), desktopSetup.windowManager, QStringLiteral("xdotool"),
          QStringLiteral("xprop"), QStringLiteral("xmessage"), QStringLiteral("xrandr")}) {
        if (!QStandardPaths::findExecutable(tool).isEmpty())
            continue;
        // CI installs every window manager the tests name: one that is missing there is a fault.
        if (qgetenv("CI") == "true")
            FAIL() << tool.toStdString() << " is not installed";
        GTEST_SKIP() << tool.toStdString() << " is not installed";
    }
    ASSERT_NE(commandOf(desktopSetup.windowManager), nullptr)
        << desktopSetup.windowManager.toStdString();
    ASSERT_TRUE(root.isValid());
    for (const char *sub : {"program", "config/Harlix", "runtime", "tmp", "home", "data", "state"})
        ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
    QFile::setPermissions(root.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    programDir = root.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(HN_EXECUTABLE), programDir + "/hnotes95"));

    // Parallel runs can race for the same free display; the loser's server ends and is tried
    // again.
    QString why;
    for (int attempt = 0; attempt < 3; ++attempt)
        if (startDesktop(&why))
            return;
    FAIL() << why.toStdString();
}

bool DesktopFixture::startDesktop(QString *why)
{
    stopDesktop();
    // The server writes the number of the display it found free on its standard output.
    // Xvfb's Xinerama puts every screen at 0,0, one over the other: side-by-side monitors are
    // RandR monitors on one wide screen instead, as a desktop with two outputs has. The server
    // must not reset when xrandr, its first client, leaves, or it forgets them.
    QSize whole(0, 0);
    for (const QSize &m : desktopSetup.monitors)
        whole = {whole.width() + m.width(), std::max(whole.height(), m.height())};
    QStringList args{"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0"};
    args << QStringLiteral("%1x%2x24").arg(whole.width()).arg(whole.height());
    xvfb.start(QStringLiteral("Xvfb"), args);
    if (!xvfb.waitForStarted()) {
        *why = QStringLiteral("Xvfb does not start");
        return false;
    }
    QByteArray number;
    waitFor([&] {
        xvfb.waitForReadyRead(pollMs);
        number += xvfb.readAllStandardOutput();
        return number.contains('\n') || xvfb.state() != QProcess::Running;
    });
    if (number.trimmed().isEmpty() || xvfb.state() != QProcess::Running) {
        *why = QStringLiteral("no display from Xvfb: ") +
               QString::fromLocal8Bit(xvfb.readAllStandardError());
        return false;
    }
    display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    if (desktopSetup.monitors.size() > 1 && !setMonitors(why))
        return false;
    if (!desktopSetup.resources.isEmpty()) {
        QProcess xrdb;
        xrdb.setProcessEnvironment(env());
        xrdb.start(QStringLiteral("xrdb"), {"-merge"});
        xrdb.write(desktopSetup.resources.toUtf8());
        xrdb.closeWriteChannel();
        if (!xrdb.waitForFinished(10000) || xrdb.exitCode() != 0) {
            *why = QStringLiteral("xrdb does not load the resources");
            return false;
        }
    }
    return startWindowManager(why);
}

bool DesktopFixture::setMonitors(QString *why)
{
    int x = 0;
    for (qsizetype i = 0; i < desktopSetup.monitors.size(); ++i) {
        const QSize m = desktopSetup.monitors[i];
        // At 96 dpi, so that a monitor's size in millimetres does not change the fonts.
        const QString geometry = QStringLiteral("%1/%2x%3/%4+%5+0")
                                     .arg(m.width())
                                     .arg(m.width() * 254 / 960)
                                     .arg(m.height())
                                     .arg(m.height() * 254 / 960)
                                     .arg(x);
        // The first holds the screen's one output, which makes it the primary monitor.
        run(QStringLiteral("xrandr"), {"--setmonitor", QStringLiteral("M%1").arg(i + 1), geometry,
                                       i == 0 ? QStringLiteral("screen") : QStringLiteral("none")});
        x += m.width();
    }
    const QString listed = run(QStringLiteral("xrandr"), {"--listmonitors"});
    if (!listed.startsWith(QStringLiteral("Monitors: %1").arg(desktopSetup.monitors.size()))) {
        *why = QStringLiteral("the monitors are not set: ") + listed;
        return false;
    }
    return true;
}

bool DesktopFixture::startWindowManager(QString *why)
{
    const WindowManagerCommand &command = *commandOf(desktopSetup.windowManager);
    if (command.needsSessionBus) {
        bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        QByteArray address;
        waitFor([&] {
            bus.waitForReadyRead(pollMs);
            address += bus.readAllStandardOutput();
            return address.contains('\n') || bus.state() != QProcess::Running;
        });
        sessionBus = QString::fromLatin1(address.trimmed());
        if (sessionBus.isEmpty()) {
            *why = QStringLiteral("no session bus for ") + desktopSetup.windowManager;
            return false;
        }
    }
    QProcessEnvironment e = env();
    // Compositing costs a software renderer most of a core and changes nothing for the windows.
    e.insert("KWIN_COMPOSE", "N");
    wm.setProcessEnvironment(e);
    // Some are talkative: a pipe nobody reads would stop them once it is full.
    wm.setProcessChannelMode(QProcess::MergedChannels);
    wm.setStandardOutputFile(root.filePath("wm.log"));
    wm.start(desktopSetup.windowManager, command.arguments);
    if (!wm.waitForStarted()) {
        *why = desktopSetup.windowManager + QStringLiteral(" does not start");
        return false;
    }
    // A window manager that follows the desktop conventions announces itself on the root window,
    // but before it takes windows: one mapped in between is never managed, so the desktop is up
    // once the window manager has framed a window of ours.
    bool up = waitFor([&] {
        return xvfb.state() != QProcess::Running ||
               run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
    });
    if (up && xvfb.state() == QProcess::Running && waitForWindowManager())
        return true;
    *why = desktopSetup.windowManager + QStringLiteral(" did not come up on ") + display +
           QStringLiteral(": ") + QString::fromLocal8Bit(windowManagerLog().right(2000)) +
           QStringLiteral(" / ") + QString::fromLocal8Bit(xvfb.readAllStandardError());
    return false;
}

bool DesktopFixture::waitForWindowManager()
{
    // A probe mapped while the window manager was still starting stays unmapped for good, and
    // another one is mapped in its place.
    for (int attempt = 0; attempt < 5 && xvfb.state() == QProcess::Running; ++attempt) {
        QProcess probe;
        probe.setProcessEnvironment(env());
        probe.start(QStringLiteral("xmessage"),
                    {"-geometry", "+0+0", "-name", "hn-desktop-probe", "probe"});
        if (!probe.waitForStarted())
            return false;
        QString id;
        const bool framed = waitFor([&] { return !(id = window("^hn-desktop-probe$")).isEmpty(); },
                                    attempt == 0 ? 3000 : 10000);
        probe.kill();
        probe.waitForFinished(5000);
        // Gone from the stacking order too, where tests look for their own windows.
        if (framed)
            return waitFor([&] { return !stacking().contains(id); });
    }
    return false;
}

QByteArray DesktopFixture::windowManagerLog() const
{
    QFile log(root.filePath("wm.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

void DesktopFixture::stopDesktop()
{
    sessionBus.clear();
    for (QProcess *p : {&wm, &bus, &xvfb}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

void DesktopFixture::TearDown()
{
    if (program.state() != QProcess::NotRunning) {
        // A test may have held it.
        ::kill(pid_t(program.processId()), SIGCONT);
        program.terminate();
        if (!program.waitForFinished(10000))
            program.kill();
    }
    // Under the sanitizers the program reports its leaks on its standard error as it ends.
    if (program.exitStatus() == QProcess::NormalExit) {
        EXPECT_NE(program.exitCode(), HN_LEAK_EXIT_CODE) << "the program leaked: see its report";
    }
    stopDesktop();
}

QProcessEnvironment DesktopFixture::env() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("DISPLAY", display);
    e.insert("QT_QPA_PLATFORM", "xcb");
    e.remove("WAYLAND_DISPLAY");
    e.remove("XDG_SESSION_TYPE");
    // The desktop's own bus, or none: nothing reaches the session of the person running the tests.
    if (sessionBus.isEmpty())
        e.remove("DBUS_SESSION_BUS_ADDRESS");
    else
        e.insert("DBUS_SESSION_BUS_ADDRESS", sessionBus);
    if (!desktopSetup.scaleFactor.isEmpty())
        e.insert("QT_SCALE_FACTOR", desktopSetup.scaleFactor);
    // A home of its own: nothing the program or the desktop writes lands in the machine's.
    e.insert("HOME", root.filePath("home"));
    e.insert("XDG_CONFIG_HOME", root.filePath("config"));
    e.insert("XDG_DATA_HOME", root.filePath("data"));
    e.insert("XDG_STATE_HOME", root.filePath("state"));
    e.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
    e.insert("TMPDIR", root.filePath("tmp"));
    return e;
}

QString DesktopFixture::run(const QString &tool, const QStringList &args) const
{
    QProcess p;
    p.setProcessEnvironment(env());
    p.start(tool, args);
    // The result and the exit code are not looked at: a tool that is missing or fails shows up to
    // callers as empty or unexpected text.
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool DesktopFixture::waitFor(const std::function<bool()> &condition, int ms) const
{
    QElapsedTimer t;
    t.start();
    while (true) {
        // Checked before the clock, so a condition is tried at least once even with a limit of 0.
        // Time spent inside it counts towards the limit.
        if (condition())
            return true;
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(pollMs);
    }
}

void DesktopFixture::writeSettings(const QStringList &lines)
{
    // The same path that storedSetting reads. Opening for writing empties the file, so a second
    // call replaces the earlier lines.
    QFile f(root.filePath("config/Harlix/Notes.conf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\n" + lines.join('\n').toUtf8() + "\n");
}

void DesktopFixture::startProgram(bool waitForMainWindow)
{
    program.setProcessEnvironment(env());
    // Sends the program's standard error to the test's own, where a sanitizer report can be read.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(programDir + "/hnotes95", {});
    ASSERT_TRUE(program.waitForStarted());
    if (waitForMainWindow) {
        // The anchors keep longer titles, such as that of the help window, from matching.
        ASSERT_FALSE(waitForWindow("^Harlix Notes 95$").isEmpty());
    }
}

bool DesktopFixture::waitForExit(int ms)
{
    return program.waitForFinished(ms);
}

QString DesktopFixture::window(const QString &titlePattern) const
{
    return run("xdotool", {"search", "--onlyvisible", "--name", titlePattern}).section('\n', 0, 0);
}

QString DesktopFixture::waitForWindow(const QString &titlePattern)
{
    QString id;
    // The id is stored by the check itself, so the window returned is the one that ended the wait;
    // after a timeout it is empty.
    waitFor([&] { return !(id = window(titlePattern)).isEmpty(); });
    return id;
}

QString DesktopFixture::title(const QString &id) const
{
    return run("xdotool", {"getwindowname", id});
}

QString DesktopFixture::activeWindow() const
{
    return decimalId(
        run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).section('#', 1).section(',', 0, 0));
}

bool DesktopFixture::waitUntilActive(const QString &id)
{
    return waitFor([&] { return activeWindow() == id; });
}

void DesktopFixture::activate(const QString &id)
{
    // A request can lose to one the program made earlier and the window manager carries out
    // later (a window activating itself as it maps): xdotool's own wait would then last for
    // ever. The request is made again, as a person clicks again, until the window has the
    // keyboard or the time is up.
    QElapsedTimer clock;
    clock.start();
    do {
        run("xdotool", {"windowactivate", id});
        if (waitFor([&] { return activeWindow() == id; }, 2000))
            return;
    } while (clock.elapsed() < 15000);
    FAIL() << "not active: " << title(id).toStdString()
           << " (active: " << title(activeWindow()).toStdString() << ")";
}

void DesktopFixture::key(const QString &keyName) const
{
    run("xdotool", {"key", "--clearmodifiers", keyName});
}

void DesktopFixture::type(const QString &text) const
{
    run("xdotool", {"type", "--delay", "20", text});
}

void DesktopFixture::click(const QString &id, QPoint at, int button) const
{
    // The point is relative to the client area: (150, 60) in a window at (100, 200) puts the
    // pointer at (250, 260).
    QRect r = clientRect(id);
    run("xdotool", {"mousemove", "--sync", QString::number(r.left() + at.x()),
                    QString::number(r.top() + at.y()), "click", QString::number(button)});
}

QRect DesktopFixture::clientRect(const QString &id) const
{
    // "Window 123 / Absolute upper-left X: 10 / ... Width: 300 ..."
    QString info = run("xwininfo", {"-id", id});
    auto field = [&](const char *name) {
        for (const QString &line : info.split('\n'))
            if (line.trimmed().startsWith(QLatin1String(name)))
                return line.section(':', 1).trimmed().toInt();
        // A field that is not found counts as 0, so a window that is gone gives an empty rectangle
        // at the origin.
        return 0;
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height")};
}

QMargins DesktopFixture::frameExtents(const QString &id) const
{
    QList<int> v = cardinals(run("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
    if (v.size() != 4)
        return {};
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom:
    // "1, 1, 20, 4" becomes (1, 20, 1, 4).
    return {v[0], v[2], v[1], v[3]};
}

QRect DesktopFixture::outerRect(const QString &id) const
{
    // With those margins a 300x150 client area at (100, 200) grows to 302x174 at (99, 180).
    return clientRect(id).marginsAdded(frameExtents(id));
}

bool DesktopFixture::minimized(const QString &id) const
{
    return run("xprop", {"-id", id, "WM_STATE"}).contains("Iconic");
}

bool DesktopFixture::menuShown() const
{
    const QString ids = run("xdotool", {"search", "--onlyvisible", "--classname", "^hnotes95$"});
    for (const QString &id : ids.split('\n', Qt::SkipEmptyParts))
        if (run("xwininfo", {"-id", id}).contains("Override Redirect State: yes") &&
            !run("xprop", {"-id", id, "_NET_WM_WINDOW_TYPE"}).contains("TOOLTIP"))
            return true;
    return false;
}

QStringList DesktopFixture::stacking() const
{
    QStringList ids = stackingIds(run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}));
    // The order is the server's, of the frames the windows are in: fluxbox keeps the list in an
    // order of its own, which leaves out that a window kept on top is in a layer above the rest.
    // xwininfo lists the root's children from the top of the stack down, each with the windows
    // inside it indented below it.
    QHash<QString, int> depthOf;
    int frames = 0;
    qsizetype topIndent = -1;
    static const QRegularExpression windowLine(QStringLiteral("^( +)(0x[0-9a-f]+) "));
    for (const QString &l : run("xwininfo", {"-root", "-tree"}).split('\n')) {
        const QRegularExpressionMatch m = windowLine.match(l);
        if (!m.hasMatch())
            continue;
        const qsizetype indent = m.capturedLength(1);
        if (topIndent < 0 || indent <= topIndent) {
            topIndent = indent;
            ++frames;
        }
        depthOf.insert(decimalId(m.captured(2)), frames);
    }
    std::stable_sort(ids.begin(), ids.end(), [&](const QString &a, const QString &b) {
        return depthOf.value(a) > depthOf.value(b);
    });
    return ids;
}

QString DesktopFixture::decimalId(const QString &hex)
{
    bool ok = false;
    qulonglong id = hex.trimmed().toULongLong(&ok, 16);
    return ok ? QString::number(id) : QString();
}

QString DesktopFixture::frameOf(const QString &id) const
{
    static const QRegularExpression parentLine(
        QStringLiteral("Parent window id: (0x[0-9a-f]+)( \\(the root window\\))?"));
    QString window = id;
    for (int depth = 0; depth < 10; ++depth) {
        const QRegularExpressionMatch m =
            parentLine.match(run("xwininfo", {"-tree", "-id", window}));
        if (!m.hasMatch() || m.capturedLength(2) > 0)
            return window;
        window = decimalId(m.captured(1));
    }
    return window;
}

QStringList DesktopFixture::stackingIds(const QString &xpropLine)
{
    QStringList ids;
    for (const QString &hex : xpropLine.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids.append(decimalId(hex));
    return ids;
}

QString DesktopFixture::screenshot(const QString &name) const
{
    QString file = root.filePath(name + ".png");
    run("import", {"-window", "root", file});
    QString keep = qEnvironmentVariable("HN_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        QString copy = QDir(keep).filePath(name + ".png");
        // QFile::copy does not overwrite, so a picture from an earlier run has to go first.
        QFile::remove(copy);
        QFile::copy(file, copy);
    }
    return file;
}

QByteArray DesktopFixture::noteFile(const QString &name) const
{
    QFile f(QDir(programDir).filePath(name));
    // A missing note and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int DesktopFixture::storedSetting(const char *key) const
{
    QSettings stored(root.filePath("config/Harlix/Notes.conf"), QSettings::IniFormat);
    // A key that is absent reads as 0. Keys of the [General] section are named without a prefix.
    return stored.value(QLatin1String(key)).toInt();
}
