/*
 * Runs the program from a small mounted file system, fills that disk once the main window is up,
 * and sends SIGTERM so that the save at shutdown runs out of space. The fixture brings up the
 * disk, a private X server and a window manager in that order; the display number read from the
 * server goes into the environment of every later process. The test answers the error box through
 * xdotool, then compares the note files with the bytes it wrote.
 */
#include "tests/support/small_disk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <map>

namespace {

// The real program in a program folder on a small file system of its own, on an X display with a
// window manager, so that its error box can be seen and answered.
class FullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"Xvfb", "openbox", "xdotool"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        ASSERT_TRUE(root.isValid());
        for (const char *sub : {"program", "config", "runtime", "tmp"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        programDir = root.filePath(QStringLiteral("program"));
        const qint64 programSize = QFileInfo(QStringLiteral(HN_EXECUTABLE)).size();
        // The size is in KiB: a program of 5,000,000 bytes gives 4882 + 2048 = 6930k, leaving
        // about 2 MiB for the notes and the filler.
        const QByteArray size = "size=" + QByteArray::number(programSize / 1024 + 2048) + "k";
        disk = std::make_unique<SmallDisk>(programDir, 0, size.constData());
        if (!disk->mounted())
            GTEST_SKIP() << "cannot mount a small file system: " << disk->error();
        // Copied only after the mount, since a mount hides what the folder held before.
        ASSERT_TRUE(QFile::copy(QStringLiteral(HN_EXECUTABLE), programDir + "/hnotes95"));

        // The server writes the number of the display it found free.
        xvfb.start(QStringLiteral("Xvfb"),
                   {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb.waitForStarted());
        // The number may arrive in pieces, so output is gathered until the newline; "99\n" then
        // becomes ":99".
        ASSERT_TRUE(waitFor([&] {
            xvfb.waitForReadyRead(100);
            display += QString::fromLatin1(xvfb.readAllStandardOutput());
            return display.endsWith('\n');
        }));
        display = QLatin1Char(':') + display.trimmed();
        wm.setProcessEnvironment(env());
        wm.start(QStringLiteral("openbox"), {});
        ASSERT_TRUE(wm.waitForStarted());
    }

    // Also runs when SetUp skipped or failed, so the processes may never have started and disk may
    // be null. The program goes first, as it runs from the small disk and needs the display.
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
        for (QProcess *p : {&wm, &xvfb}) {
            p->terminate();
            p->waitForFinished(5000);
        }
        disk.reset();
    }

    // Valid only once display is set. The redirected folders lie beside the program folder, so
    // filling the small disk leaves them room.
    QProcessEnvironment env() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("DISPLAY", display);
        e.insert("QT_QPA_PLATFORM", "xcb");
        e.insert("XDG_CONFIG_HOME", root.filePath("config"));
        e.insert("XDG_STATE_HOME", root.filePath("state"));
        e.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        e.insert("TMPDIR", root.filePath("tmp"));
        return e;
    }

    // A tool that fails to start or finds nothing gives an empty string, which window() passes on
    // as "no such window".
    QString run(const QString &tool, const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env());
        p.start(tool, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // The time is checked only between calls, so a slow condition can run past ms.
    template <typename F> bool waitFor(F condition, int ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (condition())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QString window(const QString &titlePattern)
    {
        return run("xdotool", {"search", "--onlyvisible", "--name", titlePattern})
            .section('\n', 0, 0);
    }

    QString at(const QString &name) const { return QDir(programDir).filePath(name); }

    QByteArray read(const QString &name) const
    {
        QFile f(at(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QString programDir;
    QString display;
    // Declared after root and therefore destroyed before the temporary folder that holds its mount
    // point.
    std::unique_ptr<SmallDisk> disk;
    QProcess xvfb, wm, program;
};

TEST_F(FullDisk, theShutdownSaveOnSigtermReportsTheFullDiskAndLeavesEveryNoteWhole)
{
    // Note files of about 240, 16,000, 20,000 bytes and 128 KiB.
    std::map<QString, QByteArray> notes;
    int n = 1;
    // The run of x's is the only place the letter occurs, 224 of them for size 240, so their count
    // shows later whether text was lost.
    for (const int size : {240, 16000, 20000, 128 * 1024})
        notes[QStringLiteral("%1.HQN").arg(n++)] = "Note of " + QByteArray::number(size) + " " +
                                                   QByteArray(size - 16, 'x') + "\r\nend\r\n";

    // No space at all, then room for the smaller notes only.
    for (const qint64 spare : {0, 24 * 1024}) {
        SCOPED_TRACE(spare);
        // Frees the space the previous round took, so that the notes can be written afresh.
        QFile::remove(at("filler"));
        for (const auto &[name, bytes] : notes) {
            QFile f(at(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
        program.setProcessEnvironment(env());
        program.start(at("hnotes95"), {});
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return !window("^Harlix Notes 95$").isEmpty(); }));
        // Filled only after the main window shows, so that start-up still has space.
        ASSERT_TRUE(SmallDisk::fillUpTo(at("filler"), spare));

        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QString box;
        ASSERT_TRUE(waitFor([&] {
            box = window("^Error$");
            // An early end of the program also stops the wait, leaving box empty for the check
            // below.
            return !box.isEmpty() || program.waitForFinished(50);
        }));
        // Even with room for some notes the largest cannot be written.
        ASSERT_FALSE(box.isEmpty()) << "the program ended without a word";
        // Keys go to the active window, so the box must have the focus before Return is sent.
        run("xdotool", {"windowactivate", "--sync", box});
        run("xdotool", {"key", "Return"});
        ASSERT_TRUE(program.waitForFinished(20000));
        // Under the sanitizers a leak found at the end makes the code non-zero.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);

        for (const auto &[name, bytes] : notes) {
            const QByteArray now = read(name);
            const bool old = now == bytes;
            // A rewritten note needs its RTF start, its opening text, an escaped brace, the final
            // closing brace and every x; a file cut short or emptied fails.
            const bool whole = now.startsWith("{\\rtf1") && now.contains(bytes.left(20)) &&
                               now.contains("\\}") && now.trimmed().endsWith("}") &&
                               now.count('x') == bytes.count('x');
            EXPECT_TRUE(old || whole) << name.toStdString() << ": " << now.size() << " bytes";
        }
        // Four notes, the program and the filler make 6; a partial file left under another visible
        // name would make 7.
        EXPECT_EQ(QDir(programDir).entryList(QDir::Files).size(), 6); // notes, program, filler
    }
}

} // namespace
