#include "platform/desktop/single_instance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace {

// Each test uses names of its own, so that runs in parallel do not meet.
QString uniqueName(const char *what)
{
    // Id128 writes the UUID as 32 hex digits without braces or dashes, so the result can serve as
    // a file name: "lock" gives hn-test-lock- and the digits.
    return QStringLiteral("hn-test-%1-%2")
        .arg(QLatin1String(what), QUuid::createUuid().toString(QUuid::Id128));
}

class SingleInstanceTest : public ::testing::Test
{
protected:
    QString m_lockName = uniqueName("lock");
    QString m_serverName = uniqueName("server");
};

TEST_F(SingleInstanceTest, theLockBlocksASecondAcquirerUntilReleased)
{
    SingleInstance first(m_lockName, m_serverName);
    SingleInstance second(m_lockName, m_serverName);

    ASSERT_TRUE(first.acquireStartupLock(1000));
    EXPECT_TRUE(QFile::exists(first.lockFilePath()));
    // Both objects live in one process, so the lock has to tell its holders apart by object; the
    // pid alone would not do.
    EXPECT_FALSE(second.acquireStartupLock(50));

    first.releaseStartupLock();
    EXPECT_FALSE(QFile::exists(first.lockFilePath()));
    EXPECT_TRUE(second.acquireStartupLock(50));
    // The former holder keeps no claim: now that second has the lock, first is refused like anyone
    // else.
    EXPECT_FALSE(first.acquireStartupLock(0));
}

TEST_F(SingleInstanceTest, aShortTimeoutGivesUpWithoutWaitingLong)
{
    SingleInstance holder(m_lockName, m_serverName);
    SingleInstance waiter(m_lockName, m_serverName);
    ASSERT_TRUE(holder.acquireStartupLock(0));

    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(waiter.acquireStartupLock(100));
    // Far below the ten seconds a start waits, so the timeout is the one given.
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(SingleInstanceTest, theLockIsFreeAgainWhenItsOwnerGoes)
{
    {
        // The block ends without a call of releaseStartupLock(), so it is the destructor that must
        // free the lock for next.
        SingleInstance owner(m_lockName, m_serverName);
        ASSERT_TRUE(owner.acquireStartupLock(0));
    }
    SingleInstance next(m_lockName, m_serverName);
    EXPECT_TRUE(next.acquireStartupLock(0));
}

TEST_F(SingleInstanceTest, withNobodyListeningActivationFails)
{
    SingleInstance later(m_lockName, m_serverName);
    EXPECT_FALSE(later.activateRunningInstance());
}

TEST_F(SingleInstanceTest, aLaterStartActivatesTheListeningInstance)
{
    SingleInstance running(m_lockName, m_serverName);
    SingleInstance later(m_lockName, m_serverName);
    QSignalSpy activations(&running, &SingleInstance::activationRequested);
    ASSERT_TRUE(running.listen());

    // No event loop runs between this call and the count, so the signal must already have been
    // emitted when activateRunningInstance() returns.
    EXPECT_TRUE(later.activateRunningInstance());
    EXPECT_EQ(activations.count(), 1);
    EXPECT_TRUE(later.activateRunningInstance());
    EXPECT_EQ(activations.count(), 2);

    // The name is taken while the first one listens.
    EXPECT_FALSE(later.listen());
    // The refused listen() must leave the running server reachable; taking away its socket file,
    // for example, would cut it off from later starts.
    EXPECT_TRUE(later.activateRunningInstance());
    EXPECT_EQ(activations.count(), 3);
}

TEST_F(SingleInstanceTest, aStrayConnectionActivatesNothing)
{
    SingleInstance running(m_lockName, m_serverName);
    QSignalSpy activations(&running, &SingleInstance::activationRequested);
    ASSERT_TRUE(running.listen());

    // Three kinds of stray: a connection that says nothing, a complete line with the wrong text,
    // and 200 bytes without a line end.
    for (const QByteArray &request : {QByteArray(), QByteArray("hello\n"), QByteArray(200, 'x')}) {
        QLocalSocket socket;
        socket.connectToServer(running.serverPath());
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(request);
        socket.flush();
        // The server shares this thread, so its events are run by hand: here for the connection
        // and its bytes, and again below for the disconnect.
        QCoreApplication::processEvents();
        socket.disconnectFromServer();
        QCoreApplication::processEvents();
    }
    SingleInstance later(m_lockName, m_serverName);
    EXPECT_TRUE(later.activateRunningInstance());
    EXPECT_EQ(activations.count(), 1);
}

TEST_F(SingleInstanceTest, theSocketLivesInThePrivateRuntimeFolderBesideTheLock)
{
    SingleInstance running(m_lockName, m_serverName);
    ASSERT_TRUE(running.listen());
    const QFileInfo socket(running.serverPath());
    EXPECT_TRUE(socket.exists());
    EXPECT_EQ(socket.absolutePath(), QFileInfo(running.lockFilePath()).absolutePath());
    EXPECT_NE(socket.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // The mask drops the owner's bits and nothing may remain: a folder of mode 0700 passes, one of
    // 0750 fails.
    EXPECT_EQ(QFile::permissions(socket.absolutePath()) &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
}

TEST_F(SingleInstanceTest, aCopyInAnotherSessionIsNeitherActivatedNorJoined)
{
    // The same person's program on another display: same locks, a server of its own.
    std::optional<SingleInstance> elsewhere;
    // Built inside the optional so that reset() can end this copy midway through the test.
    elsewhere.emplace(m_lockName, uniqueName("other-session"));
    ASSERT_TRUE(elsewhere->holdRunningLock());
    ASSERT_TRUE(elsewhere->listen());

    SingleInstance here(m_lockName, m_serverName);
    // This succeeds because elsewhere holds the running lock and not the startup lock; the two are
    // independent.
    ASSERT_TRUE(here.acquireStartupLock(0));
    EXPECT_FALSE(here.activateRunningInstance());
    EXPECT_FALSE(here.holdRunningLock());

    // Once that program has ended, a start here runs.
    elsewhere.reset();
    EXPECT_TRUE(here.holdRunningLock());
}

struct LeftLock
{
    // GoogleTest finds this function by argument-dependent lookup and prints the row's name with
    // it, instead of dumping the bytes of the struct.
    friend void PrintTo(const LeftLock &row, std::ostream *os) { *os << row.name; }
    const char *name;
    // A function, so that the contents are made when the test runs: the table is filled before
    // main(), too early for applicationFilePath(), which needs the application object.
    std::function<QByteArray()> contents;
};

class LeftLockTest : public SingleInstanceTest, public ::testing::WithParamInterface<LeftLock>
{
};

TEST_P(LeftLockTest, aLockNoLiveCopyHoldsIsTakenOverAtOnce)
{
    SingleInstance start(m_lockName, m_serverName);
    for (const QString &path : {start.lockFilePath(), start.runningLockPath()}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().contents());
        ASSERT_TRUE(f.flush());
        f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60),
                      QFileDevice::FileModificationTime);
    }
    EXPECT_TRUE(start.acquireStartupLock(0));
    EXPECT_TRUE(start.holdRunningLock());
}

// Two starts at the same moment: the loser may find the winner's lock file made but not yet
// written, and must not take it for left over.
TEST_F(SingleInstanceTest, aLockFileNotYetWrittenIsWaitedForAndTakenOverOnlyOnceOld)
{
    SingleInstance start(m_lockName, m_serverName);
    QFile f(start.lockFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(start.acquireStartupLock(0));
    // Its maker never wrote it: it crashed, and a start that waits takes the lock over.
    EXPECT_TRUE(start.acquireStartupLock(10000));
}

QByteArray lockOf(qint64 pid, const QByteArray &name, const QString &host)
{
    return QByteArray::number(pid) + '\n' + name + '\n' + host.toUtf8() + '\n';
}

const LeftLock leftLocks[] = {
    {"empty", [] { return QByteArray(); }},
    {"garbled", [] { return QByteArray("\x01\xff garbage\nno lines"); }},
    {"anotherHosts",
     [] {
         // Pid and program name are those of this very process, so the host name alone tells that
         // the holder is not here.
         return lockOf(QCoreApplication::applicationPid(),
                       QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8(),
                       QStringLiteral("some-other-host"));
     }},
    {"aLiveUnrelatedProcess",
     [] { return lockOf(::getppid(), "hnotes95", QSysInfo::machineHostName()); }},
    {"aProcessThatEnded",
     [] { return lockOf(2147483000, "hnotes95", QSysInfo::machineHostName()); }},
};

INSTANTIATE_TEST_SUITE_P(Locks, LeftLockTest, ::testing::ValuesIn(leftLocks),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(SingleInstanceTest, aFileInTheSocketsPlaceStopsListeningAndIsKept)
{
    SingleInstance start(m_lockName, m_serverName);
    {
        QFile planted(start.serverPath());
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("not a socket");
    }
    // listen() may replace a dead socket, as the crash test below shows, but must refuse to remove
    // a plain file.
    EXPECT_FALSE(start.listen());
    EXPECT_TRUE(start.errorString().contains(start.serverPath()))
        << start.errorString().toStdString();
    QFile planted(start.serverPath());
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), "not a socket");
    planted.remove();
    EXPECT_TRUE(start.listen());
}

// Runs in a child process started by the test below: takes the lock, listens, reports each
// activation on its output and waits to be killed.
TEST(SingleInstanceChild, DISABLED_holdsTheLockAndListensUntilKilled)
{
    const QString lockName = qEnvironmentVariable("HN_CHILD_LOCK");
    const QString serverName = qEnvironmentVariable("HN_CHILD_SERVER");
    // Without the parent's environment there are no names to use, so a run by hand with disabled
    // tests turned on stops here.
    ASSERT_FALSE(lockName.isEmpty());
    SingleInstance instance(lockName, serverName);
    ASSERT_TRUE(instance.acquireStartupLock(0));
    ASSERT_TRUE(instance.listen());
    // std::endl also flushes; output to a pipe is otherwise held back in a buffer, and the parent
    // would wait in vain.
    QObject::connect(&instance, &SingleInstance::activationRequested,
                     [] { std::cout << "activated" << std::endl; });
    std::cout << "ready" << std::endl;
    QCoreApplication::exec();
}

// A running instance in a child process of its own, as the test above makes it.
class RunningChildTest : public SingleInstanceTest
{
protected:
    void SetUp() override
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HN_CHILD_LOCK", m_lockName);
        env.insert("HN_CHILD_SERVER", m_serverName);
        child.setProcessEnvironment(env);
        child.start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests",
             "--gtest_filter=SingleInstanceChild.DISABLED_holdsTheLockAndListensUntilKilled"});
        ASSERT_TRUE(child.waitForStarted(5000));
        ASSERT_TRUE(waitForLine("ready")) << child.readAllStandardError().toStdString();
    }
    void TearDown() override
    {
        if (child.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(child.processId()), SIGCONT);
        child.kill();
        child.waitForFinished(5000);
    }

    bool waitForLine(const QByteArray &line)
    {
        // Output may already have arrived while another call ran the event loop.
        m_seen += child.readAllStandardOutput();
        while (!m_seen.contains(line + '\n')) {
            if (!child.waitForReadyRead(10000))
                return false;
            m_seen += child.readAllStandardOutput();
        }
        m_seen.remove(0, m_seen.indexOf(line + '\n') + line.size() + 1);
        return true;
    }

    QProcess child;

private:
    QByteArray m_seen;
};

// Its event loop held for seconds, as the end of its start or a loaded machine holds it: a
// later start waits for its answer instead of taking it for a copy in another session.
TEST_F(RunningChildTest, anInstanceBusyForSecondsIsStillActivated)
{
    ::kill(pid_t(child.processId()), SIGSTOP);
    QTimer::singleShot(3000, [this] { ::kill(pid_t(child.processId()), SIGCONT); });
    SingleInstance later(m_lockName, m_serverName);
    EXPECT_TRUE(later.activateRunningInstance());
    EXPECT_TRUE(waitForLine("activated"));
}

TEST_F(RunningChildTest, anInstanceThatCrashedLeavesNeitherLockNorServerBehind)
{

    SingleInstance later(m_lockName, m_serverName);
    EXPECT_FALSE(later.acquireStartupLock(50));
    EXPECT_TRUE(later.activateRunningInstance());
    EXPECT_TRUE(waitForLine("activated"));
    EXPECT_FALSE(later.listen());

    child.kill();
    ASSERT_TRUE(child.waitForFinished(5000));

    // The lock file and the socket file are still there, but nobody owns them any more.
    EXPECT_TRUE(QFile::exists(later.lockFilePath()));
    EXPECT_FALSE(later.activateRunningInstance());
    EXPECT_TRUE(later.acquireStartupLock(0));
    EXPECT_TRUE(later.listen());
    SingleInstance third(m_lockName, m_serverName);
    EXPECT_TRUE(third.activateRunningInstance());
}

} // namespace
