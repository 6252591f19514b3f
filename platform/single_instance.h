#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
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

    // Waits up to timeoutMs for the start-up lock.
    bool acquireStartupLock(int timeoutMs);
    void releaseStartupLock();

    // Asks a running instance to come forward; true when one answered.
    bool activateRunningInstance();

    // Starts listening for later starts; each one emits activationRequested.
    bool listen();

signals:
    void activationRequested();

private:
    QString m_lockName;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
