/*
 * Runs a private Syncthing instance for one machine, with its home in a folder of its own and its
 * ports on loopback. The order is `generate` on both peers, then `share` on each with the other,
 * then `start`, because `share` needs the other's device ID and port and Syncthing reads the
 * configuration when it starts. Questions to the running instance go either through the `syncthing
 * cli` command or over its REST interface, both with the key that `generate` read from the
 * configuration.
 */
#include "tests/e2e/syncthing_peer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>

namespace {

int freeLoopbackPort()
{
    // Port 0 lets the system choose a free port. The server closes on return, which leaves the
    // port for Syncthing to bind; 0 comes back if listening failed.
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

QString runSyncthing(const QStringList &arguments, bool *ok)
{
    QProcess p;
    // Error output is merged in, so the text returned after a failure also holds the reason.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("syncthing"), arguments);
    // Waits up to 10 seconds for the start and 60 for the end. A process still running after that
    // is killed when `p` goes out of scope.
    const bool finished = p.waitForStarted(10000) && p.waitForFinished(60000);
    *ok = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAll());
}

// Sets the text of the first element `tag` in the configuration, or of the one that follows
// `after`.
void setElement(QString *config, const QString &tag, const QString &value,
                const QString &after = QString())
{
    // Between `after` and the element there may be text or attributes and at most one other
    // opening tag, so the match stays close to `after`. Only the captured text is replaced, and if
    // nothing matches the configuration stays as it was.
    const QRegularExpression element(
        QRegularExpression::escape(after) +
        QStringLiteral("[^<]*(?:<[^/][^>]*>\\s*)?<%1>([^<]*)</%1>").arg(tag));
    const QRegularExpressionMatch m = element.match(*config);
    if (m.hasMatch())
        config->replace(m.capturedStart(1), m.capturedLength(1), value);
}

} // namespace

SyncthingPeer::SyncthingPeer() = default;

SyncthingPeer::~SyncthingPeer()
{
    stop();
}

bool SyncthingPeer::generate()
{
    bool ok = false;
    const QString out =
        runSyncthing({QStringLiteral("generate"), QStringLiteral("--home=") + m_home.path(),
                      QStringLiteral("--no-default-folder"), QStringLiteral("--skip-port-probing")},
                     &ok);
    // A device ID is eight groups of seven characters joined by dashes: 56 + 7 = 63.
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("Device ID: ([A-Z0-9-]{63})")).match(out);
    if (!ok || !id.hasMatch()) {
        m_error = QStringLiteral("syncthing generate failed: ") + out;
        return false;
    }
    m_deviceId = id.captured(1);
    // Port probing is switched off above, so the ports are chosen here. Two instances on the same
    // computer would otherwise both want the default ones.
    m_guiPort = freeLoopbackPort();
    m_listenPort = freeLoopbackPort();
    QFile file(m_home.filePath(QStringLiteral("config.xml")));
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    QString config = QString::fromUtf8(file.readAll());
    file.close();
    m_apiKey =
        QRegularExpression(QStringLiteral("<apikey>([^<]*)</apikey>")).match(config).captured(1);
    const QString loopback = QStringLiteral("127.0.0.1:%1");
    // Device entries have an `address` element as well, so the search has to begin at the `gui`
    // element.
    setElement(&config, QStringLiteral("address"), loopback.arg(m_guiPort),
               QStringLiteral("<gui "));
    setElement(&config, QStringLiteral("listenAddress"),
               QStringLiteral("tcp://") + loopback.arg(m_listenPort));
    // Discovery, relays and NAT are off, so the peers meet only at the addresses written by
    // `share`. The interval of one second lets them find each other again soon after one of them
    // was away.
    const std::pair<const char *, const char *> options[] = {
        {"globalAnnounceEnabled", "false"}, {"localAnnounceEnabled", "false"},
        {"relaysEnabled", "false"},         {"natEnabled", "false"},
        {"startBrowser", "false"},          {"urAccepted", "-1"},
        {"autoUpgradeIntervalH", "0"},      {"crashReportingEnabled", "false"},
        {"reconnectionIntervalS", "1"}};
    for (const auto &[tag, value] : options)
        setElement(&config, QString::fromLatin1(tag), QString::fromLatin1(value));
    // `write` may only fill a buffer, so `flush` is what brings a failed write to light here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) < 0 ||
        !file.flush()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

// Changes only this peer's configuration, so the other one needs a call of its own. Both must have
// been through `generate`, as the other's device ID and listening port are written in here.
bool SyncthingPeer::share(const QString &folder, const SyncthingPeer &other)
{
    QFile file(m_home.filePath(QStringLiteral("config.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString config = QString::fromUtf8(file.readAll());
    file.close();
    // Both devices in the folder, the other one reachable at its own loopback port only. The
    // watcher reports a change after a second, and a full scan runs every ten.
    const QString device =
        QStringLiteral("    <device id=\"%1\" name=\"peer\" compression=\"metadata\" "
                       "introducer=\"false\"><address>tcp://127.0.0.1:%2</address>"
                       "<autoAcceptFolders>false</autoAcceptFolders></device>\n")
            .arg(other.m_deviceId)
            .arg(other.m_listenPort);
    // The path is escaped because it becomes an XML attribute. The strings go into one `arg` call,
    // which fills all places in one pass, so a "%3" within the path is not taken for a place to
    // fill.
    const QString shared =
        QStringLiteral("    <folder id=\"%1\" label=\"Notes\" path=\"%2\" type=\"sendreceive\" "
                       "rescanIntervalS=\"10\" fsWatcherEnabled=\"true\" fsWatcherDelayS=\"1\" "
                       "ignorePerms=\"false\" autoNormalize=\"true\">\n"
                       "        <device id=\"%3\"></device>\n        <device id=\"%4\"></device>\n"
                       "        <markerName>.stfolder</markerName>\n"
                       "        <maxConflicts>10</maxConflicts>\n    </folder>\n")
            .arg(QString::fromLatin1(folderId), folder.toHtmlEscaped(), m_deviceId,
                 other.m_deviceId);
    // Syncthing was told to make no default folder, so the first device entry serves as the place
    // to put the shared folder and the other device in front of.
    const int at = config.indexOf(QStringLiteral("    <device id="));
    if (at < 0)
        return false;
    config.insert(at, shared + device);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) < 0 ||
        !file.flush())
        return false;
    // The folder's marker, which the engine makes itself only for folders it created.
    return QDir(folder).mkpath(QStringLiteral(".stfolder"));
}

bool SyncthingPeer::start()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
    env.insert(QStringLiteral("STNODEFAULTFOLDER"), QStringLiteral("1"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps the output of earlier starts, and `log` reads the same file back.
    m_process.setStandardOutputFile(m_home.filePath(QStringLiteral("syncthing.log")),
                                    QIODevice::Append);
    m_process.start(QStringLiteral("syncthing"),
                    {QStringLiteral("serve"), QStringLiteral("--home=") + m_home.path(),
                     QStringLiteral("--no-browser"), QStringLiteral("--no-restart")});
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    // Up once its API answers.
    QDeadlineTimer deadline(30000);
    bool ok = false;
    // The loop ends early when the process dies. The deadline is checked only between calls, and
    // each call runs a command of its own, so the wait can last longer than 30 seconds.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        cli({QStringLiteral("show"), QStringLiteral("system")}, &ok);
        if (ok)
            return true;
        QThread::msleep(100);
    }
    m_error = QStringLiteral("syncthing did not come up:\n") + log();
    return false;
}

void SyncthingPeer::stop()
{
    // The destructor calls this too, so a second call has to find nothing left to do.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Syncthing is asked to end first, so that it can close its database, and is killed only if it
    // has not ended after ten seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool SyncthingPeer::isConnectedTo(const SyncthingPeer &other) const
{
    bool ok = false;
    const QString out = cli({QStringLiteral("show"), QStringLiteral("connections")}, &ok);
    // `[^}]*` keeps the match inside the object that follows this device's ID, so another device's
    // "connected": true does not count.
    const QRegularExpression connected(QRegularExpression::escape(other.m_deviceId) +
                                       QStringLiteral("\"\\s*:\\s*\\{[^}]*\"connected\": true"));
    return ok && connected.match(out).hasMatch();
}

QString SyncthingPeer::cli(const QStringList &arguments, bool *ok) const
{
    bool done = false;
    const QString out = runSyncthing(
        QStringList{QStringLiteral("cli"), QStringLiteral("--home=") + m_home.path(),
                    QStringLiteral("--gui-address=127.0.0.1:") + QString::number(m_guiPort),
                    QStringLiteral("--gui-apikey=") + m_apiKey} +
            arguments,
        &done);
    if (ok)
        *ok = done;
    return out;
}

QString SyncthingPeer::log() const
{
    QFile file(m_home.filePath(QStringLiteral("syncthing.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QJsonObject SyncthingPeer::request(const QByteArray &verb, const QString &pathAndQuery,
                                   bool *ok) const
{
    *ok = false;
    // `*ok` is already false here, so a peer that is not running gives an empty object and a
    // failure without any network call.
    if (m_process.state() != QProcess::Running)
        return {};
    QNetworkAccessManager manager;
    QNetworkRequest asked(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_guiPort) + pathAndQuery));
    asked.setRawHeader("X-API-Key", m_apiKey.toUtf8());
    // The loop below has no time limit of its own. The timeout makes a silent server end in
    // `finished` as well, with an error set.
    asked.setTransferTimeout(10000);
    QNetworkReply *reply = manager.sendCustomRequest(asked, verb);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply had already finished, its signal would not come again and the loop would not
    // end.
    if (!reply->isFinished())
        loop.exec();
    const QByteArray body = reply->readAll();
    *ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    // A body that is not valid JSON gives an empty object, while `*ok` speaks only for the
    // request.
    return QJsonDocument::fromJson(body).object();
}

QJsonObject SyncthingPeer::get(const QString &pathAndQuery) const
{
    bool ok = false;
    // The success flag is dropped, so a failed request looks like an empty object and callers must
    // choose defaults that tell the two apart from a real answer.
    return request("GET", pathAndQuery, &ok);
}

bool SyncthingPeer::post(const QString &pathAndQuery) const
{
    bool ok = false;
    request("POST", pathAndQuery, &ok);
    return ok;
}

// Looks both ways from this peer: its own folder is idle and needs nothing, and as far as it knows
// the other one is complete, deletions included.
bool SyncthingPeer::isInStepWith(const SyncthingPeer &other) const
{
    const QString folder = QString::fromLatin1(folderId);
    const QJsonObject status = get(QStringLiteral("/rest/db/status?folder=") + folder);
    const QJsonObject theirs = get(
        QStringLiteral("/rest/db/completion?folder=%1&device=%2").arg(folder, other.m_deviceId));
    // A missing number reads as -1 and a missing state as an empty string, so a failed request
    // gives false and not a needed count of 0.
    return status.value(QLatin1String("state")).toString() == QLatin1String("idle") &&
           status.value(QLatin1String("needTotalItems")).toInt(-1) == 0 &&
           theirs.value(QLatin1String("completion")).toDouble() == 100.0 &&
           theirs.value(QLatin1String("needItems")).toInt(-1) == 0 &&
           theirs.value(QLatin1String("needDeletes")).toInt(-1) == 0;
}

bool SyncthingPeer::pause(const SyncthingPeer &other) const
{
    // Only this peer is told to pause the other, and `resume` has to be called on the same peer to
    // undo it. The result says that the request was accepted.
    return post(QStringLiteral("/rest/system/pause?device=") + other.m_deviceId);
}

bool SyncthingPeer::resume(const SyncthingPeer &other) const
{
    return post(QStringLiteral("/rest/system/resume?device=") + other.m_deviceId);
}
