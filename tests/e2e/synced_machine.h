#pragma once

#include "tests/e2e/desktop_fixture.h"
#include "tests/e2e/syncthing_peer.h"

#include <QMap>

// One of a person's computers: the real program on a desktop of its own (X server, window
// manager, home and settings), its notes folder (the program folder) shared with the other
// computer by a Syncthing instance of its own. Two of them side by side on this machine stand
// for a desk computer and a laptop. Only the note files are shared, not the program beside them.
//
// The steps a person takes here answer whether they were done; nothing here fails the test by
// itself, so a long run can take note of a step that did not work and go on.
class SyncedMachine : public DesktopFixture
{
public:
    explicit SyncedMachine(QString name);

    // The desktop and the program folder, marked shared; the peer is made but not started.
    void setUp();
    void tearDown();

    const QString name;
    SyncthingPeer peer;

    QString folder() const { return programDir; }
    // The note files of the folder and what they hold, by name.
    QMap<QString, QByteArray> noteFiles() const;
    // The note files not named as a note is (N.HQN): a sync engine's conflict copies, versions
    // no program has taken in as a note yet.
    QStringList conflictCopies() const;
    // Whether the program has not ended.
    bool running() const { return program.state() == QProcess::Running; }
    [[nodiscard]] bool start();
    // Ends the program as a person does, through File > Exit, and waits until it has.
    [[nodiscard]] bool quit();

    // The windows that show a note, as xdotool names them, visible ones or all of them (a hidden
    // or deleted note keeps a window of its own).
    QStringList noteWindows(bool visibleOnly = true) const;
    QString mainWindow() const;
    // A message box of the program on the screen ("Information", "Confirm", ...); empty when none.
    QString messageBox(QString *caption = nullptr) const;
    // The window has the keyboard, as a click on its title gives it.
    [[nodiscard]] bool focus(const QString &id);
    // Types at the end of the note's text, or in front of its first line (which becomes the
    // window's title), once the window has the keyboard.
    [[nodiscard]] bool typeAtEnd(const QString &id, const QString &text);
    [[nodiscard]] bool typeAtStart(const QString &id, const QString &text);
    // A command of the main window's File menu by its underlined letter.
    [[nodiscard]] bool fileMenu(const QString &letter);

    using DesktopFixture::activeWindow;
    using DesktopFixture::key;
    using DesktopFixture::run;
    using DesktopFixture::screenshot;
    using DesktopFixture::shown;
    using DesktopFixture::title;
    using DesktopFixture::type;
    using DesktopFixture::waitFor;
    using DesktopFixture::window;

private:
    void TestBody() override {}
};
