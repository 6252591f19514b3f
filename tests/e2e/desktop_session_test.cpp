#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

namespace {

// A person at the real program: an X display with a window manager, keys typed with xdotool.
class DesktopSession : public ::testing::Test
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
        // A runtime folder others may enter is not used.
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                        QFileDevice::WriteOwner |
                                                                        QFileDevice::ExeOwner);
        programDir = root.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HN_EXECUTABLE), programDir + "/hnotes95"));

        display = QStringLiteral(":%1").arg(300 + ::getpid() % 400);
        xvfb.start(QStringLiteral("Xvfb"), {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return run("xdotool", {"getdisplaygeometry"}).contains("1024"); }));
        wm.setProcessEnvironment(env());
        wm.start(QStringLiteral("openbox"), {});
        ASSERT_TRUE(wm.waitForStarted());
        QThread::msleep(500);
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            program.waitForFinished(10000);
        }
        for (QProcess *p : {&wm, &xvfb}) {
            p->terminate();
            p->waitForFinished(5000);
        }
    }

    QProcessEnvironment env() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("DISPLAY", display);
        e.insert("QT_QPA_PLATFORM", "xcb");
        e.insert("XDG_CONFIG_HOME", root.filePath("config"));
        e.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        e.insert("TMPDIR", root.filePath("tmp"));
        return e;
    }

    QString run(const QString &tool, const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env());
        p.start(tool, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    template <typename F> bool waitFor(F condition, int ms = 15000)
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
        return run("xdotool", {"search", "--onlyvisible", "--name", titlePattern}).section('\n', 0, 0);
    }
    bool shown(const QString &titlePattern) { return !window(titlePattern).isEmpty(); }

    void startProgram()
    {
        program.setProcessEnvironment(env());
        program.start(programDir + "/hnotes95", {});
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return shown("^Harlix Notes 95$"); }));
    }

    // Brings the window forward and types into it.
    void keys(const QString &titlePattern, const QStringList &keyNames)
    {
        QString w = window(titlePattern);
        ASSERT_FALSE(w.isEmpty()) << titlePattern.toStdString();
        run("xdotool", {"windowactivate", "--sync", w});
        QThread::msleep(200);
        for (const QString &k : keyNames) {
            if (k.startsWith("type:"))
                run("xdotool", {"type", "--delay", "30", k.mid(5)});
            else
                run("xdotool", {"key", k});
            QThread::msleep(150);
        }
    }

    QTemporaryDir root;
    QString programDir;
    QString display;
    QProcess xvfb, wm, program;
};

TEST_F(DesktopSession, notesMadeHiddenShownAndDeletedComeBackAfterARestart)
{
    startProgram();
    // An empty folder starts with one empty note.
    ASSERT_TRUE(waitFor([&] { return shown("^ \\.\\.\\.$"); }));
    keys("^ \\.\\.\\.$", {"type:Groceries to buy"});
    ASSERT_TRUE(waitFor([&] { return shown("^Groceries to buy$"); }));

    // A second note from the note's own shortcut, and a third left empty.
    keys("^Groceries to buy$", {"ctrl+n"});
    ASSERT_TRUE(waitFor([&] { return shown("^ \\.\\.\\.$"); }));
    keys("^ \\.\\.\\.$", {"type:Call the plumber"});
    ASSERT_TRUE(waitFor([&] { return shown("^Call the plumber$"); }));
    keys("^Call the plumber$", {"ctrl+n"});
    ASSERT_TRUE(waitFor([&] { return shown("^ \\.\\.\\.$"); }));

    // Ctrl+F4 hides a note; Enter on its line in the main window shows it again.
    keys("^Groceries to buy$", {"ctrl+F4"});
    ASSERT_TRUE(waitFor([&] { return !shown("^Groceries to buy$"); }));
    keys("^Harlix Notes 95$", {"Home", "Return"});
    ASSERT_TRUE(waitFor([&] { return shown("^Groceries to buy$"); }));

    // Delete in the main window removes the empty third note without asking.
    keys("^ \\.\\.\\.$", {});
    keys("^Harlix Notes 95$", {"Delete"});
    ASSERT_TRUE(waitFor([&] { return !shown("^ \\.\\.\\.$"); }));

    // Hide the plumber note before leaving: it must come back hidden.
    keys("^Call the plumber$", {"ctrl+F4"});
    ASSERT_TRUE(waitFor([&] { return !shown("^Call the plumber$"); }));
    keys("^Harlix Notes 95$", {"alt+f", "x"});
    ASSERT_TRUE(program.waitForFinished(15000));

    QStringList files = QDir(programDir).entryList({"*.HQN"}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({"1.HQN", "2.HQN"}));

    startProgram();
    EXPECT_TRUE(waitFor([&] { return shown("^Groceries to buy$"); }));
    EXPECT_FALSE(shown("^Call the plumber$"));
    EXPECT_FALSE(shown("^ \\.\\.\\.$"));
}

TEST_F(DesktopSession, aSigtermDuringAStartUpQuestionClosesOnceItIsAnswered)
{
    // A custom alarm sound that is gone: start-up stops at an error box.
    ASSERT_TRUE(QDir(root.path()).mkpath("config/Harlix"));
    QFile conf(root.filePath("config/Harlix/Notes.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nSoundIndex=2\nSoundFile=/nonexistent/alarm.wav\n");
    conf.close();
    QFile note(programDir + "/1.HQN");
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("a note of its own\r\n");
    note.close();

    program.setProcessEnvironment(env());
    program.start(programDir + "/hnotes95", {});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return shown("^Error$"); }));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    keys("^Error$", {"Return"});
    // One signal is enough: the program closes the normal way, saving settings and notes.
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().contains("SoundIndex=1"));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QByteArray saved = note.readAll();
    EXPECT_TRUE(saved.startsWith("{\\rtf1") && saved.contains("a note of its own"))
        << saved.constData();
}

TEST_F(DesktopSession, f1AndHelpContentsShowTheHelpWhichEndsWithTheProgram)
{
    const QString built = QFileInfo(QStringLiteral(HN_EXECUTABLE)).absolutePath();
    for (const char *name : {"HNOTES95.HLP", "HNOTES95.CNT"})
        ASSERT_TRUE(QFile::copy(built + '/' + name, programDir + '/' + name));
    startProgram();
    keys("^Harlix Notes 95$", {"F1"});
    ASSERT_TRUE(waitFor([&] { return shown("^Harlix Notes 95 Help$"); }));

    // Closed by the window manager, the help comes back from the menu.
    keys("^Harlix Notes 95 Help$", {"alt+F4"});
    ASSERT_TRUE(waitFor([&] { return !shown("^Harlix Notes 95 Help$"); }));
    ASSERT_EQ(program.state(), QProcess::Running);
    keys("^Harlix Notes 95$", {"alt+h", "h"});
    ASSERT_TRUE(waitFor([&] { return shown("^Harlix Notes 95 Help$"); }));

    keys("^Harlix Notes 95$", {"alt+f", "x"});
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_FALSE(shown("^Harlix Notes 95 Help$"));
}

} // namespace
