#include "desktop_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

namespace {

const QString mainTitle = QStringLiteral("^Harlix Notes 95$");
const QString emptyNote = QStringLiteral("^ \\.\\.\\.$");

class DesktopSession : public DesktopFixture
{
protected:
    // The program starts with the keyboard in its main window. That activation waits for the
    // window manager to map the window, and under load it came after a test's own first one and
    // took the keyboard back from it.
    void startWithTheKeyboardInTheMainWindow()
    {
        startProgram();
        ASSERT_TRUE(waitUntilActive(window(mainTitle)));
    }
};

TEST_F(DesktopSession, notesMadeHiddenShownAndDeletedComeBackAfterARestart)
{
    startWithTheKeyboardInTheMainWindow();
    // An empty folder starts with one empty note.
    QString first = waitForWindow(emptyNote);
    ASSERT_FALSE(first.isEmpty());
    activate(first);
    type("Groceries to buy");
    ASSERT_TRUE(waitFor([&] { return shown("^Groceries to buy$"); }));

    // A second note from the note's own shortcut, and a third left empty.
    key("ctrl+n");
    QString second = waitForWindow(emptyNote);
    ASSERT_FALSE(second.isEmpty());
    activate(second);
    type("Call the plumber");
    ASSERT_TRUE(waitFor([&] { return shown("^Call the plumber$"); }));
    key("ctrl+n");
    ASSERT_FALSE(waitForWindow(emptyNote).isEmpty());

    // Ctrl+F4 hides a note; Enter on its line in the main window shows it again.
    activate(first);
    key("ctrl+F4");
    ASSERT_TRUE(waitFor([&] { return !shown("^Groceries to buy$"); }));
    activate(window(mainTitle));
    key("Home");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return shown("^Groceries to buy$"); }));
    // The note takes the keyboard once the window manager has mapped it; under load that came
    // after the next activation below and took the keyboard back from it.
    ASSERT_TRUE(waitUntilActive(window("^Groceries to buy$")));

    // Delete in the main window removes the empty third note without asking.
    activate(window(emptyNote));
    activate(window(mainTitle));
    key("Delete");
    ASSERT_TRUE(waitFor([&] { return !shown(emptyNote); }));

    // Hide the plumber note before leaving: it must come back hidden.
    activate(window("^Call the plumber$"));
    key("ctrl+F4");
    ASSERT_TRUE(waitFor([&] { return !shown("^Call the plumber$"); }));
    activate(window(mainTitle));
    key("alt+f");
    key("x");
    ASSERT_TRUE(waitForExit());

    QStringList files = QDir(programDir).entryList({"*.HQN"}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({"1.HQN", "2.HQN"}));

    startProgram();
    EXPECT_FALSE(waitForWindow("^Groceries to buy$").isEmpty());
    EXPECT_FALSE(shown("^Call the plumber$"));
    EXPECT_FALSE(shown(emptyNote));
}

TEST_F(DesktopSession, aNotesPopupOpensByMouseAndKeyboardAndItsShortcutsWorkBeforeItEverOpened)
{
    startWithTheKeyboardInTheMainWindow();
    QString note = waitForWindow(emptyNote);
    ASSERT_FALSE(note.isEmpty());
    activate(note);
    type("Menu");
    ASSERT_TRUE(waitFor([&] { return title(note) == "Menu"; }));
    // The window manager marks a note kept on top a while after it is asked; an ordinary note
    // stays out of the task bar.
    auto onTop = [&](const QString &id) {
        return run("xprop", {"-id", id, "_NET_WM_STATE"}).contains("_NET_WM_STATE_ABOVE");
    };
    auto ordinary = [&](const QString &id) {
        return run("xprop", {"-id", id, "_NET_WM_STATE"}).contains("_NET_WM_STATE_SKIP_TASKBAR") &&
               !onTop(id);
    };
    auto popup = [&] { return menuShown(); };

    // Ctrl+K before the popup was ever opened.
    key("ctrl+k");
    ASSERT_TRUE(waitFor([&] {
        note = window("^Menu$");
        return !note.isEmpty() && onTop(note);
    }));
    activate(note);

    // The popup opened with the mouse has the item checked: choosing it by its letter takes the
    // note off the top.
    click(note, QPoint(150, 60), 3);
    ASSERT_TRUE(waitFor(popup));
    screenshot("note_popup");
    key("k");
    ASSERT_TRUE(waitFor([&] {
        note = window("^Menu$");
        return !popup() && !note.isEmpty() && ordinary(note);
    }));
    activate(note);

    // From the keyboard; Escape closes it and typing goes on in the note.
    for (const char *opener : {"Menu", "shift+F10"}) {
        key(opener);
        ASSERT_TRUE(waitFor(popup)) << opener;
        key("Escape");
        ASSERT_TRUE(waitFor([&] { return !popup(); })) << opener;
    }
    type("s");
    EXPECT_TRUE(waitFor([&] { return title(note) == "Menus"; })) << title(note).toStdString();
}

TEST_F(DesktopSession, aSigtermDuringAStartUpQuestionClosesOnceItIsAnswered)
{
    // A custom alarm sound that is gone: start-up stops at an error box.
    writeSettings({"SoundIndex=2", "SoundFile=/nonexistent/alarm.wav"});
    QFile note(programDir + "/1.HQN");
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("a note of its own\r\n");
    note.close();

    startProgram(false);
    QString error = waitForWindow("^Error$");
    ASSERT_FALSE(error.isEmpty());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    activate(error);
    key("Return");
    // One signal is enough: the program closes the normal way, saving settings and notes.
    ASSERT_TRUE(waitForExit());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(storedSetting("SoundIndex"), 1);
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QByteArray saved = note.readAll();
    EXPECT_TRUE(saved.startsWith("{\\rtf1") && saved.contains("a note of its own"))
        << saved.constData();
}

TEST_F(DesktopSession, f1AndHelpContentsShowTheHelpWhichEndsWithTheProgram)
{
    const QString built = QFileInfo(QStringLiteral(HN_EXECUTABLE)).absolutePath();
    for (const char *name : {"HNOTES95.HLP", "HNOTES95.CNT"})
        ASSERT_TRUE(QFile::copy(built + '/' + name, programDir + '/' + name));
    const QString help = QStringLiteral("^Harlix Notes 95 Help$");
    startWithTheKeyboardInTheMainWindow();
    QString main = window(mainTitle);
    activate(main);
    key("F1");
    ASSERT_FALSE(waitForWindow(help).isEmpty());

    // Closed by the window manager, the help comes back from the menu.
    activate(window(help));
    key("alt+F4");
    ASSERT_TRUE(waitFor([&] { return !shown(help); }));
    ASSERT_EQ(program.state(), QProcess::Running);
    activate(main);
    key("alt+h");
    key("h");
    ASSERT_FALSE(waitForWindow(help).isEmpty());

    activate(main);
    key("alt+f");
    key("x");
    ASSERT_TRUE(waitForExit());
    EXPECT_FALSE(shown(help));
}

TEST_F(DesktopSession, undoRightAfterTheStartLeavesTheNoteAsLoaded)
{
    writeSettings({"HideFlashScreen=1"});
    {
        QFile f(programDir + "/1.HQN");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "N01 gamma\nno match here\n{*  40  40 300 2000199703051407190001010101000000001*}\n");
    }
    startWithTheKeyboardInTheMainWindow();
    QString note = waitForWindow("^N01 gamma$");
    ASSERT_FALSE(note.isEmpty());
    click(note, QPoint(150, 40));
    ASSERT_TRUE(waitUntilActive(note));
    key("ctrl+z");
    // Typed after the undo, so that the title tells when both have reached the note.
    key("ctrl+Home");
    type("!");
    ASSERT_TRUE(waitFor([&] { return title(note).contains('!'); }));
    screenshot("undo_after_start");
    activate(window(mainTitle));
    key("alt+f");
    key("x");
    ASSERT_TRUE(waitForExit());
    const QByteArray saved = noteFile("1.HQN");
    EXPECT_TRUE(saved.contains("no match here")) << saved.toStdString();
    // One trailer: the one the close wrote.
    EXPECT_EQ(saved.count("{*"), 1) << saved.toStdString();
}

TEST_F(DesktopSession, aNoteOfEmptyLinesHasAnEmptyTitle)
{
    startWithTheKeyboardInTheMainWindow();
    QString note = waitForWindow(emptyNote);
    ASSERT_FALSE(note.isEmpty());
    activate(note);
    type("x");
    ASSERT_TRUE(waitFor([&] { return title(note) == "x"; }));
    key("BackSpace");
    key("Return");
    // Not the application's name, which an empty title would take.
    EXPECT_TRUE(waitFor([&] { return title(note).isEmpty(); })) << title(note).toStdString();
    EXPECT_FALSE(run("xprop", {"-id", note, "_NET_WM_NAME"}).contains("Harlix"));
}

// The window manager takes Alt+F4 and asks the window to close, as its close box does: a note
// hides, and the main window ends the program, as the help and READ_ME.1ST say.
TEST_F(DesktopSession, altF4HidesANoteAndEndsTheProgramInTheMainWindow)
{
    startWithTheKeyboardInTheMainWindow();
    QString note = waitForWindow(emptyNote);
    ASSERT_FALSE(note.isEmpty());
    activate(note);
    type("Kept");
    ASSERT_TRUE(waitFor([&] { return title(note) == "Kept"; }));
    key("alt+F4");
    ASSERT_TRUE(waitFor([&] { return !shown("^Kept$"); }));
    ASSERT_EQ(program.state(), QProcess::Running);

    activate(window(mainTitle));
    key("alt+F4");
    ASSERT_TRUE(waitForExit());
    const QByteArray saved = noteFile(QStringLiteral("1.HQN"));
    EXPECT_TRUE(saved.contains("Kept"));
    // The trailer's shown flag, before its end mark (a brace is escaped in RTF).
    const int end = saved.lastIndexOf("*\\}");
    ASSERT_GT(end, 0);
    EXPECT_EQ(saved.at(end - 1), '0') << saved.constData();
}

} // namespace
