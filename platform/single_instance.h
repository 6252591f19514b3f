#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QWidget;

// One running instance per user. The start-up lock keeps two instances from starting at the same
// moment; the local server, listening while the main window exists, lets a later start bring the
// running instance to the front and end.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key: names the lock file (in the user's runtime folder) and the local server.
    SingleInstance(QString lockName, QString serverName);
    ~SingleInstance() override;

    // Waits up to timeoutMs for the start-up lock. A lock left by an instance that ended
    // without releasing it (a crash) is taken over; a held lock never goes stale by age.
    bool acquireStartupLock(int timeoutMs);
    // Release the lock as soon as the main window exists and listen() succeeded: from then on
    // a later start finds this instance through its server and asks it to come forward. The lock
    // only covers the gap before that, when two starts at the same moment would both find no
    // server; holding it longer would make every later start wait out its timeout before it can
    // ask the running instance anything.
    void releaseStartupLock();
    QString lockFilePath() const;

    // Asks a running instance to come forward ("activate"); true when it answered ("ok")
    // within about two seconds. Runs a local event loop while it waits.
    bool activateRunningInstance();

    // Starts listening for later starts; each one emits activationRequested. A socket left by
    // an instance that crashed is removed, one that a live instance answers on is not.
    bool listen();

signals:
    void activationRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket *socket);

    QString m_lockName;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
