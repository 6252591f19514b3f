#include "platform/desktop/single_instance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray activateRequest = QByteArrayLiteral("activate\n");
const QByteArray okReply = QByteArrayLiteral("ok\n");
constexpr int replyTimeoutMs = 2000;
// A running instance answers from its event loop, which the end of its own start or a loaded
// machine can keep from it for seconds: once it has taken the connection it is waited for as
// long as a start waits for the start-up lock, or until it goes.
constexpr int answerTimeoutMs = 10000;
// A request is one short line; a peer that sends more, or nothing for this long, is dropped.
constexpr qint64 maxRequestSize = 64;
constexpr int idleTimeoutMs = 5000;

// Whether a server at that path answers a connection at all.
bool serverAnswers(const QString &serverPath)
{
    QLocalSocket probe;
    probe.connectToServer(serverPath);
    const bool connected = probe.waitForConnected(replyTimeoutMs);
    probe.abort();
    return connected;
}

QString processName(qint64 pid)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QString exe = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
    if (!exe.isEmpty()) {
        exe = QFileInfo(exe).fileName();
        exe.remove(QRegularExpression(QStringLiteral(" \\(deleted\\)$")));
        return exe;
    }
    QFile comm(proc + QStringLiteral("comm"));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

// A start makes its lock file first and writes its holder into it a moment later: a file that
// names no holder yet is taken for left over only once it is older than that moment could be.
constexpr qint64 unwrittenLockAgeMs = 2000;
// How often a start waiting for a lock judges the file again, so that one left over while it
// waits is taken over in time.
constexpr int lockPollMs = 200;

// A lock file holds the holder's process id, program name and host, one to a line. Only a live
// process of this very program on this host holds the lock; anything else is left over.
bool heldByLiveCopy(const QByteArray &contents, const QDateTime &written)
{
    const QList<QByteArray> lines = contents.split('\n');
    bool ok = false;
    const qint64 pid = lines.size() < 3 ? 0 : lines[0].toLongLong(&ok);
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return written.msecsTo(QDateTime::currentDateTimeUtc()) < unwrittenLockAgeMs;
    if (QString::fromUtf8(lines[2]) != QSysInfo::machineHostName())
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    const QString name = processName(pid);
    // Without /proc a live process counts as a copy.
    return name.isEmpty() || name == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Removes a lock file that no live copy holds. Two starts may judge the same left-over file at
// once: the guard keeps one from removing the lock the other has just made in its place.
void removeLeftOverLock(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (heldByLiveCopy(file.read(4096), QFileInfo(file).lastModified()))
        return;
    file.close();
    QLockFile guard(path + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0))
        return;
    QFile again(path);
    if (again.open(QIODevice::ReadOnly) &&
        !heldByLiveCopy(again.read(4096), QFileInfo(again).lastModified())) {
        again.close();
        QFile::remove(path);
    }
}

bool takeLock(QLockFile &lock, const QString &path, int timeoutMs)
{
    lock.setStaleLockTime(0);
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        removeLeftOverLock(path);
        if (lock.tryLock(int(std::min<qint64>(deadline.remainingTime(), lockPollMs))))
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

bool isSocket(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) &&
           st.st_uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(QString lockName, QString serverName)
    : m_lockName(std::move(lockName)), m_serverName(std::move(serverName))
{
}

SingleInstance::~SingleInstance()
{
    releaseStartupLock();
    if (m_server)
        m_server->close();
    if (m_running)
        m_running->unlock();
}

QString SingleInstance::sessionServerName(const QString &stem)
{
    // The display names the session: two sessions of one person (a second seat, a remote or
    // nested desktop) each have their own, while every program of one session shares it.
    const QString platform = QGuiApplication::platformName();
    QString display;
    if (platform == QLatin1String("wayland"))
        display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    else if (platform == QLatin1String("xcb"))
        display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = platform;
    display.replace(QLatin1Char('/'), QLatin1Char('_'));
    // A socket's path has room for about a hundred bytes.
    return stem + QLatin1Char('-') + display.left(40);
}

QString SingleInstance::runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty())
        return folder;
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
             QStringLiteral("/Harlix/runtime");
    QDir().mkpath(folder);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString SingleInstance::lockFilePath() const
{
    return QDir(runtimeFolder()).filePath(m_lockName);
}

QString SingleInstance::runningLockPath() const
{
    return QDir(runtimeFolder()).filePath(m_lockName + QStringLiteral(".running"));
}

QString SingleInstance::serverPath() const
{
    return QDir(runtimeFolder()).filePath(m_serverName);
}

bool SingleInstance::acquireStartupLock(int timeoutMs)
{
    if (m_lock && m_lock->isLocked())
        return true;
    const QString path = lockFilePath();
    m_lock = std::make_unique<QLockFile>(path);
    // The lock is held through start-up, which includes questions to the person and so may
    // take any time; it counts as stale only when no copy of the program holds it, never
    // because of its age.
    return takeLock(*m_lock, path, timeoutMs);
}

bool SingleInstance::holdRunningLock()
{
    if (m_running && m_running->isLocked())
        return true;
    const QString path = runningLockPath();
    m_running = std::make_unique<QLockFile>(path);
    if (takeLock(*m_running, path, 0))
        return true;
    m_running.reset();
    return false;
}

void SingleInstance::releaseStartupLock()
{
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
    m_lock.reset();
}

bool SingleInstance::activateRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(serverPath());
    if (!socket.waitForConnected(replyTimeoutMs))
        return false;
    if (socket.write(activateRequest) != activateRequest.size())
        return false;

    // The reply comes from the server's event loop. Waiting in a local loop rather than with
    // the blocking waitFor calls keeps this thread's own events flowing, so that a server in
    // this very process (as in the tests) can answer too.
    QByteArray reply;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        reply += socket.readAll();
        if (reply.contains('\n') || reply.size() >= okReply.size())
            loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(answerTimeoutMs);
    socket.flush();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    reply += socket.readAll();
    socket.abort();
    return reply.startsWith(okReply.left(2));
}

bool SingleInstance::listen()
{
    if (m_server && m_server->isListening())
        return true;
    const QString path = serverPath();
    // Ask before listening: with access options QLocalServer puts its socket in place by a
    // rename, which would silently take the name from a live instance. A live instance answers;
    // when nobody does, a socket of ours left there belongs to an instance that crashed. Anything
    // else there is not ours to remove.
    if (serverAnswers(path)) {
        m_error = QStringLiteral("Another instance answers at %1.").arg(path);
        return false;
    }
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        if (!isSocket(path)) {
            m_error =
                QStringLiteral("%1 is in the way: it is not a socket of this program.").arg(path);
            return false;
        }
        QFile::remove(path);
    }
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Only this user may ask the instance to come forward.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    }
    if (!m_server->listen(path)) {
        m_error = QStringLiteral("%1: %2").arg(path, m_server->errorString());
        return false;
    }
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
        idle->start(idleTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > maxRequestSize)
            socket->abort();
        return;
    }
    const QByteArray request = socket->readLine(maxRequestSize + 1);
    if (request != activateRequest) {
        socket->abort();
        return;
    }
    emit activationRequested();
    if (socket->write(okReply) != okReply.size()) {
        socket->abort();
        return;
    }
    socket->disconnectFromServer();
}
