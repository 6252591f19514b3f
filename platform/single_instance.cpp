#include "platform/single_instance.h"

#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QByteArray activateRequest = QByteArrayLiteral("activate\n");
const QByteArray okReply = QByteArrayLiteral("ok\n");
constexpr int replyTimeoutMs = 2000;
// A request is one short line; a peer that sends more, or nothing for this long, is dropped.
constexpr qint64 maxRequestSize = 64;
constexpr int idleTimeoutMs = 5000;

QString lockFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

// Whether a server of that name answers a connection at all.
bool serverAnswers(const QString &serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    const bool connected = probe.waitForConnected(replyTimeoutMs);
    probe.abort();
    return connected;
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
}

QString SingleInstance::lockFilePath() const
{
    return QDir(lockFolder()).filePath(m_lockName);
}

bool SingleInstance::acquireStartupLock(int timeoutMs)
{
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // The lock is held through start-up, which includes questions to the person and so may
    // take any time; it counts as stale only when its owner is gone (QLockFile looks at the
    // process id written into it), never because of its age.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(timeoutMs);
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
    socket.connectToServer(m_serverName);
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
    timer.start(replyTimeoutMs);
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
    // Ask before listening: with access options QLocalServer puts its socket in place by a
    // rename, which would silently take the name from a live instance. A live instance answers;
    // when nobody does, a socket file left there belongs to an instance that crashed.
    if (serverAnswers(m_serverName))
        return false;
    QLocalServer::removeServer(m_serverName);
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Only this user may ask the instance to come forward.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    }
    return m_server->listen(m_serverName);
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
