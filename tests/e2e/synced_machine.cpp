/*
 * Works one copy of the notes program through its windows, as a person at the keyboard would, and
 * reads its note files straight from the program folder. Windows are found by asking xdotool for
 * titles, and the typing and menu methods go through `focus` first, so that keys reach the window
 * they are meant for. `setUp` must come before `start`, as it prepares the folder and the peer's
 * configuration. Apart from `setUp`, failures come back as a return value.
 */
#include "tests/e2e/synced_machine.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <utility>

namespace {

// The captions of the program's own windows that are not notes.
bool isNoteTitle(const QString &title)
{
    // Matched as whole titles, so a note whose first line is exactly "Error" is not seen as a
    // note. Neither is a window without a title.
    static const QStringList captions{
        QStringLiteral("Harlix Notes 95"), QStringLiteral("Information"),
        QStringLiteral("Confirm"),         QStringLiteral("Warning"),
        QStringLiteral("Error"),           QStringLiteral("hnotes95")};
    return !title.isEmpty() && !captions.contains(title) &&
           !title.startsWith(QLatin1String("Alarm [")) &&
           !title.startsWith(QLatin1String("About "));
}

} // namespace

SyncedMachine::SyncedMachine(QString machineName) : name(std::move(machineName)) {}

void SyncedMachine::setUp()
{
    DesktopFixture::SetUp();
    // A skip or failure in the base set-up returns only from that method, so the rest has to be
    // held back here.
    if (::testing::Test::HasFatalFailure() || IsSkipped())
        return;
    // The engine shares the note files alone: the program and its journal stay each machine's.
    QFile ignore(programDir + QStringLiteral("/.stignore"));
    ASSERT_TRUE(ignore.open(QIODevice::WriteOnly));
    // Syncthing goes by the first pattern that matches, so the two exceptions must stand before
    // the `*` that ignores everything else.
    ignore.write("!*.HQN\n!*.hqn\n*\n");
    ignore.close();
    writeSettings({QStringLiteral("HideFlashScreen=1"), QStringLiteral("Hints=0")});
    ASSERT_TRUE(peer.generate()) << peer.error().toStdString();
}

void SyncedMachine::tearDown()
{
    DesktopFixture::TearDown();
    peer.stop();
}

QMap<QString, QByteArray> SyncedMachine::noteFiles() const
{
    QMap<QString, QByteArray> files;
    const QDir dir(programDir);
    for (const QString &entry :
         dir.entryList({QStringLiteral("*.HQN"), QStringLiteral("*.hqn")}, QDir::Files)) {
        QFile f(dir.filePath(entry));
        // A file the engine or the program has just renamed away is read again next time.
        if (f.open(QIODevice::ReadOnly))
            files.insert(entry, f.readAll());
    }
    return files;
}

QStringList SyncedMachine::conflictCopies() const
{
    // Syncthing puts its conflict mark before the extension, so a copy still ends in .HQN and only
    // the digits tell them apart: 12.HQN is a note, while 12.sync-conflict-(...).HQN is a copy.
    static const QRegularExpression noteName(QStringLiteral("^[0-9]+\\.HQN$"));
    QStringList copies;
    for (const QString &entry : noteFiles().keys())
        if (!noteName.match(entry).hasMatch())
            copies << entry;
    return copies;
}

bool SyncedMachine::start()
{
    program.setProcessEnvironment(env());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(programDir + QStringLiteral("/hnotes95"), {});
    // A started process is not enough, because the steps need the main window to send keys to.
    return program.waitForStarted() && waitFor([this] { return !mainWindow().isEmpty(); }, 30000);
}

bool SyncedMachine::quit()
{
    // A program that crashes or ends with another code gives false, although it is no longer
    // running.
    return fileMenu(QStringLiteral("x")) && waitForExit(30000) &&
           program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

QStringList SyncedMachine::noteWindows(bool visibleOnly) const
{
    QStringList args{QStringLiteral("search")};
    if (visibleOnly)
        args << QStringLiteral("--onlyvisible");
    args << QStringLiteral("--classname") << QStringLiteral("^hnotes95$");
    QStringList notes;
    // The search goes by window class, which can match the program's other windows too, so the
    // titles sort out the notes.
    for (const QString &id : run(QStringLiteral("xdotool"), args).split(u'\n', Qt::SkipEmptyParts))
        if (isNoteTitle(title(id)))
            notes << id;
    return notes;
}

QString SyncedMachine::mainWindow() const
{
    return window(QStringLiteral("^Harlix Notes 95$"));
}

QString SyncedMachine::messageBox(QString *caption) const
{
    for (const char *c : {"Information", "Confirm", "Warning", "Error"}) {
        const QString id = window(QLatin1Char('^') + QLatin1String(c) + QLatin1Char('$'));
        if (id.isEmpty())
            continue;
        // Written only when a box is found; otherwise the caller's string keeps its old value.
        if (caption)
            *caption = QLatin1String(c);
        return id;
    }
    return {};
}

bool SyncedMachine::focus(const QString &id)
{
    if (id.isEmpty())
        return false;
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    // The result of xdotool is not looked at. What counts is that the window really is the active
    // one.
    return waitFor([&] { return activeWindow() == id; }, 5000);
}

bool SyncedMachine::typeAtEnd(const QString &id, const QString &text)
{
    if (!focus(id))
        return false;
    key(QStringLiteral("ctrl+End"));
    type(text);
    return true;
}

bool SyncedMachine::typeAtStart(const QString &id, const QString &text)
{
    if (!focus(id))
        return false;
    key(QStringLiteral("ctrl+Home"));
    type(text);
    return true;
}

bool SyncedMachine::fileMenu(const QString &letter)
{
    if (!focus(mainWindow()))
        return false;
    key(QStringLiteral("alt+f"));
    // A letter sent before the menu is open would go to the main window instead. The return value
    // tells that the letter was sent, not that the command has finished.
    if (!waitFor([this] { return menuShown(); }, 5000))
        return false;
    key(letter);
    return true;
}
