#pragma once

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

    static constexpr const char *folderId = "hnotes-shared";

private:
    QString cli(const QStringList &arguments, bool *ok = nullptr) const;

    QTemporaryDir m_home;
    QProcess m_process;
    QString m_deviceId;
    QString m_apiKey;
    int m_guiPort = 0;
    int m_listenPort = 0;
    QString m_error;
};
