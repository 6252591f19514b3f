#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// One Syncthing instance with a home of its own that shares one folder with one other instance
// on this machine: GUI and sync ports on 127.0.0.1 only, no global or local discovery, no relays,
// no NAT, no usage reports or upgrades. The two are introduced by their device IDs in their
// configurations, so they meet without a network or a person.
class SyncthingPeer
{
public:
    SyncthingPeer();
    ~SyncthingPeer();
    SyncthingPeer(const SyncthingPeer &) = delete;
    SyncthingPeer &operator=(const SyncthingPeer &) = delete;

    // Makes the keys and the configuration; false (with error()) when Syncthing cannot be run.
    [[nodiscard]] bool generate();
    QString deviceId() const { return m_deviceId; }
    // Shares `folder` (an existing directory) with `other`, which must have been generated.
    [[nodiscard]] bool share(const QString &folder, const SyncthingPeer &other);
    [[nodiscard]] bool start();
    void stop();
    // Whether the other instance is connected to this one, through the REST API.
    bool isConnectedTo(const SyncthingPeer &other) const;
    QString error() const { return m_error; }
    QString log() const;

    // The REST API: a GET of `pathAndQuery` ("/rest/db/status?folder=..."), its answer as JSON;
    // empty when the instance does not answer.
    QJsonObject get(const QString &pathAndQuery) const;
    [[nodiscard]] bool post(const QString &pathAndQuery) const;
    // Whether this instance has scanned the shared folder, holds everything `other` announced
    // of it, and knows that `other` holds everything it announced: the two agree for now.
    bool isInStepWith(const SyncthingPeer &other) const;
    // Stops and starts exchanging changes with `other`, as a laptop that goes offline does.
    [[nodiscard]] bool pause(const SyncthingPeer &other) const;
    [[nodiscard]] bool resume(const SyncthingPeer &other) const;

    static constexpr const char *folderId = "hnotes-shared";

private:
    QString cli(const QStringList &arguments, bool *ok = nullptr) const;
    QJsonObject request(const QByteArray &verb, const QString &pathAndQuery, bool *ok) const;

    QTemporaryDir m_home;
    QProcess m_process;
    QString m_deviceId;
    QString m_apiKey;
    int m_guiPort = 0;
    int m_listenPort = 0;
    QString m_error;
};
