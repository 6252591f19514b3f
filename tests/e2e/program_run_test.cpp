#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The real program, copied into a program folder of its own, with its settings, runtime and
// temporary folders inside the test's folder so that nothing of the machine is touched.
class ProgramRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char *sub : {"program", "config", "runtime", "tmp"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        // A runtime folder others may enter is not used.
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        programDir = root.filePath(QStringLiteral("program"));
        executable = programDir + QStringLiteral("/hnotes95");
        ASSERT_TRUE(QFile::copy(QStringLiteral(HN_EXECUTABLE), executable));
        QFile::setPermissions(executable, QFile::permissions(executable) | QFileDevice::ExeOwner);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), root.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("TMPDIR"), root.filePath(QStringLiteral("tmp")));
        return env;
    }

    void start(QProcess &p)
    {
        p.setProcessEnvironment(environment());
        p.setWorkingDirectory(root.path());
        p.start(executable, {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    // The program listens for later starts once its start-up has finished.
    bool waitUntilRunning(QProcess &p)
    {
        QDir runtime(root.filePath(QStringLiteral("runtime")));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            for (const QString &name : runtime.entryList(QDir::System | QDir::Files))
                if (name.startsWith(QLatin1String("MainWindow")))
                    return true;
            if (p.state() != QProcess::Running)
                return false;
            QThread::msleep(20);
        }
        return false;
    }

    // Ended by itself with success; under the sanitizers a leak found at the end fails it too.
    static void expectCleanEnd(QProcess &p)
    {
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(programDir).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Note file names are compared without regard to case, as the program does.
    QByteArray read(const QString &name) const
    {
        for (const QString &entry : QDir(programDir).entryList(QDir::Files)) {
            if (entry.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            QFile f(QDir(programDir).filePath(entry));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return {};
    }

    QTemporaryDir root;
    QString programDir;
    QString executable;
};

TEST_F(ProgramRun, loadsANoteFolderAndSavesEveryNoteOnSigterm)
{
    put(QStringLiteral("2.hqn"), "A plain first note\r\nwith two lines\r\n");
    put(QStringLiteral("5.HQN"),
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\b bold\\b0  "
        "text\\par\n\\{*  10  20 400 3000199703051407190001010101000000000*\\}\\par\n}");
    put(QStringLiteral("101.HQN"), "untouched");

    QProcess p;
    start(p);
    ASSERT_TRUE(waitUntilRunning(p)) << p.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(20000));
    expectCleanEnd(p);

    QByteArray first = read(QStringLiteral("1.HQN"));
    QByteArray second = read(QStringLiteral("2.HQN"));
    EXPECT_TRUE(first.startsWith("{\\rtf1")) << first.constData();
    EXPECT_TRUE(first.contains("A plain first note")) << first.constData();
    EXPECT_TRUE(second.contains("bold")) << second.constData();
    // The hidden note stays hidden, at its place.
    EXPECT_TRUE(second.contains("\\{*  10  20 400 3000199703051407")) << second.constData();
    EXPECT_TRUE(second.contains("000000000*\\}")) << second.constData();
    EXPECT_EQ(read(QStringLiteral("101.HQN")), "untouched");
    EXPECT_TRUE(read(QStringLiteral("5.HQN")).isEmpty());
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("config/Harlix/Notes.conf"))));
}

TEST_F(ProgramRun, anEmptyFolderGetsOneEmptyNoteAndASecondStartEndsAtOnce)
{
    QProcess first;
    start(first);
    ASSERT_TRUE(waitUntilRunning(first));

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    expectCleanEnd(second);
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(20000));
    expectCleanEnd(first);
    // The one note is empty, and an empty note leaves no file.
    EXPECT_TRUE(QDir(programDir).entryList({QStringLiteral("*.hqn")}, QDir::Files).isEmpty());
}

TEST_F(ProgramRun, twoStartsAtTheSameMomentLeaveExactlyOneRunning)
{
    put(QStringLiteral("1.HQN"), "one note");
    QProcess a, b;
    start(a);
    start(b);
    ASSERT_TRUE(waitUntilRunning(a));
    QElapsedTimer t;
    t.start();
    // Waiting on a process is what lets QProcess notice that it ended.
    // The loser waits up to 10 s for the start-up lock before it finds the winner.
    while (t.elapsed() < 30000 && !a.waitForFinished(50) && !b.waitForFinished(50)) {
    }
    int running = (a.state() == QProcess::Running) + (b.state() == QProcess::Running);
    EXPECT_EQ(running, 1);
    QProcess &survivor = a.state() == QProcess::Running ? a : b;
    ::kill(static_cast<pid_t>(survivor.processId()), SIGTERM);
    ASSERT_TRUE(survivor.waitForFinished(20000));
    expectCleanEnd(survivor);
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("one note"));
}

TEST_F(ProgramRun, aStartInAnotherSessionEndsOnSigtermWhileItSaysSo)
{
    put(QStringLiteral("1.HQN"), "one note");
    QProcess first, second;
    start(first);
    ASSERT_TRUE(waitUntilRunning(first));
    // Another platform stands for another desktop session: the second start cannot reach the
    // first one and says so in a message that waits for the person.
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    second.setProcessEnvironment(env);
    second.start(executable, {});
    ASSERT_TRUE(second.waitForStarted(10000));
    EXPECT_FALSE(second.waitForFinished(1500));
    ::kill(static_cast<pid_t>(second.processId()), SIGTERM);
    ASSERT_TRUE(second.waitForFinished(10000));
    expectCleanEnd(second);
    EXPECT_EQ(first.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(20000));
    expectCleanEnd(first);
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("one note"));
}

TEST_F(ProgramRun, aLeftOverLockDoesNotKeepTheProgramFromStarting)
{
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray leftOvers[] = {
        QByteArray(),
        QByteArray("garbage"),
        "4242\nhnotes95\nsome-other-host\n",
        // A live process, but not this program: the test itself.
        QByteArray::number(QCoreApplication::applicationPid()) + "\nhnotes95\n" + host + '\n',
    };
    for (const QByteArray &contents : leftOvers) {
        SCOPED_TRACE(contents.toStdString());
        for (const char *name :
             {"SingleInstanceProgramHMutex", "SingleInstanceProgramHMutex.running"}) {
            QFile lock(
                QDir(root.filePath(QStringLiteral("runtime"))).filePath(QLatin1String(name)));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(contents);
        }
        QProcess p;
        start(p);
        ASSERT_TRUE(waitUntilRunning(p)) << p.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        ASSERT_TRUE(p.waitForFinished(20000));
        expectCleanEnd(p);
    }
}

} // namespace
