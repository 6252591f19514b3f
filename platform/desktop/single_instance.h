#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running instance per user. The start-up lock keeps two instances from starting at the same
// moment; the running lock, held for the whole run, keeps a start in another desktop session from
// running a second program on the same notes; the local server, listening while the main window
// exists, lets a later start in the same session bring the running instance to the front.
// Locks and socket live in the user's runtime folder, which only the user can enter.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // lockName names the two lock files; serverName the socket, which is per desktop session
    // (see sessionServerName).
    SingleInstance(QString lockName, QString serverName);
    ~SingleInstance() override;

    // A server name of that stem for the desktop session this process shows on: a program
    // running on another display must not be the one a start on this display activates.
    static QString sessionServerName(const QString &stem);
    // The user's runtime folder as Qt finds it ($XDG_RUNTIME_DIR, else Qt's own private folder
    // in the temporary folder); a private folder in the user's cache where Qt finds none.
    static QString runtimeFolder();

    // Waits up to timeoutMs for the start-up lock. A lock whose holder is not a live copy of this
    // program (a crash, another host's, a process id now used by another program, an empty or
    // garbled file older than a start takes to write its holder into it) is taken over at once;
    // a held lock never goes stale by age.
    bool acquireStartupLock(int timeoutMs);
    // Release the lock as soon as the main window exists and listen() succeeded: from then on
    // a later start finds this instance through its server and asks it to come forward. The lock
    // only covers the gap before that, when two starts at the same moment would both find no
    // server; holding it longer would make every later start wait out its timeout before it can
    // ask the running instance anything.
    void releaseStartupLock();
    QString lockFilePath() const;

    // Takes the lock held while the program runs; false when a live copy of this program holds
    // it (one that did not answer activateRunningInstance, so in another desktop session).
    bool holdRunningLock();
    QString runningLockPath() const;

    // Asks a running instance to come forward ("activate"); true when it answered ("ok"): within
    // ten seconds once it took the connection, which it does within two when it is there at
    // all. Runs a local event loop while it waits.
    bool activateRunningInstance();

    // Starts listening for later starts; each one emits activationRequested. A socket left by
    // an instance that crashed is removed; anything else in the way (a live instance, a file that
    // is not a socket) makes it fail, with the reason in errorString().
    bool listen();
    QString serverPath() const;
    QString errorString() const { return m_error; }

signals:
    void activationRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket *socket);

    QString m_lockName;
    QString m_serverName;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLockFile> m_running;
    QLocalServer *m_server = nullptr;
};
