#include "desktop_fixture.h"

#include "platform/desktop/desktop_entry_exec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

namespace {

// The files of a distribution as a person gets them: the build's program folder without any
// notes a run in the build tree may have left there.
const char *const distribution[] = {"READ_ME.1ST",  "FILE_ID.DIZ", "VENDINFO.DIZ",
                                    "setup",        "hnotes95",    "HNOTES95.HLP",
                                    "HNOTES95.CNT", "1.___",       "2.___"};

class InstallerRun : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        download = root.filePath(QStringLiteral("download"));
        ASSERT_TRUE(QDir().mkpath(download));
        const QString built = QFileInfo(QStringLiteral(HN_EXECUTABLE)).absolutePath();
        for (const char *name : distribution) {
            const QString from = built + u'/' + QLatin1String(name);
            const QString to = download + u'/' + QLatin1String(name);
            ASSERT_TRUE(QFile::copy(from, to)) << name;
            // Copies keep their dates, so that the installed files can be compared with them.
            QFile f(to);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                f.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime));
        }
    }

    // Starts the starter as a file manager would, and waits for the installer's question.
    QString startSetup(const QProcessEnvironment &environment)
    {
        QProcess setup;
        setup.setProcessEnvironment(environment);
        setup.setWorkingDirectory(root.filePath(QStringLiteral("home")));
        setup.start(download + QStringLiteral("/setup"), {});
        EXPECT_TRUE(setup.waitForFinished(30000));
        EXPECT_EQ(setup.exitCode(), 0);
        EXPECT_FALSE(waitForWindow(QStringLiteral("^Harlix Notes 95 Setup$")).isEmpty())
            << "no title window";
        const QString question = waitForWindow(QStringLiteral("^Harlix Notes 95$"));
        EXPECT_FALSE(question.isEmpty()) << "no question for the destination";
        return question;
    }

    QMap<QString, QString> entry(const QString &file) const
    {
        QMap<QString, QString> keys;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return keys;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (const int eq = line.indexOf('='); eq > 0)
                keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        return keys;
    }

    // desktop-file-validate's complaints; empty when the file passes.
    QString validate(const QString &file) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("desktop-file-validate"), {file});
        p.waitForFinished(10000);
        return p.exitCode() == 0 && p.exitStatus() == QProcess::NormalExit
                   ? QString()
                   : QString::fromUtf8(p.readAll()) + QStringLiteral(" (exit ") +
                         QString::number(p.exitCode()) + u')';
    }

    // The program an entry's Exec line starts, as a launcher splits it.
    void startEntry(const QString &file)
    {
        const auto exec = DesktopEntryExec::split(entry(file).value(QStringLiteral("Exec")));
        ASSERT_TRUE(exec && !exec->isEmpty()) << qPrintable(file);
        program.setProcessEnvironment(env());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setWorkingDirectory(root.filePath(QStringLiteral("home")));
        program.start(exec->first(), exec->mid(1));
        ASSERT_TRUE(program.waitForStarted());
    }

    void stopProgram()
    {
        program.terminate();
        ASSERT_TRUE(program.waitForFinished(20000));
    }

    QString download;
};

TEST_F(InstallerRun, setupInstallsIntoTheHomeWithMenuEntriesThatStartTheInstalledProgram)
{
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    const QString question = startSetup(env());
    ASSERT_FALSE(question.isEmpty());
    // Where the window manager holds the keyboard back from a new window, a click gives it.
    if (!waitUntilActive(question))
        activate(question);
    screenshot(QStringLiteral("installer-question"));

    // A destination the menu entries must quote.
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("~/Notes \"95\" 50%=off/"));
    key(QStringLiteral("Return"));
    // The menu is given three seconds for each of its three commands.
    QString done;
    ASSERT_TRUE(
        waitFor([&] { return !(done = window(QStringLiteral("^Information$"))).isEmpty(); }, 40000))
        << "no success box; an error box: " << shown(QStringLiteral("^Error$"));
    screenshot(QStringLiteral("installer-done"));
    activate(done);
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("^Harlix Notes 95 Setup$")); }));

    const QString installed = root.filePath(QStringLiteral("home/Notes \"95\" 50%=off"));
    QStringList expected;
    for (const char *name : distribution)
        expected << QLatin1String(name);
    expected << QStringLiteral("1.HQN") << QStringLiteral("2.HQN");
    expected.sort();
    EXPECT_EQ(QDir(installed).entryList(QDir::Files, QDir::Name), expected);
    for (const char *name : distribution)
        EXPECT_EQ(QFileInfo(installed + u'/' + QLatin1String(name)).lastModified(),
                  QFileInfo(download + u'/' + QLatin1String(name)).lastModified())
            << name;

    const QString applications = root.filePath(QStringLiteral("data/applications/"));
    const QString programEntry =
        applications + QStringLiteral("harlix-harlix-notes-95-harlix-notes-95.desktop");
    const QString helpEntry =
        applications + QStringLiteral("harlix-harlix-notes-95-harlix-notes-95-help.desktop");
    for (const QString &file :
         {programEntry, helpEntry,
          root.filePath(
              QStringLiteral("data/desktop-directories/harlix-harlix-notes-95.directory"))}) {
        ASSERT_TRUE(QFile::exists(file)) << qPrintable(file);
        EXPECT_EQ(validate(file).toStdString(), "") << qPrintable(file);
    }
    EXPECT_TRUE(QFile::exists(root.filePath(
        QStringLiteral("config/menus/applications-merged/harlix-harlix-notes-95.menu"))));

    // The menu's entries start what was installed: the program on its sample notes, and the help.
    startEntry(programEntry);
    const QString mainWindow = waitForWindow(QStringLiteral("^Harlix Notes 95$"));
    ASSERT_FALSE(mainWindow.isEmpty());
    EXPECT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), mainWindow}),
              QString::number(program.processId()));
    screenshot(QStringLiteral("installed-program"));
    stopProgram();

    startEntry(helpEntry);
    EXPECT_FALSE(waitForWindow(QStringLiteral("^Harlix Notes 95 Help$")).isEmpty());
    stopProgram();
}

// Started while the program runs, the installer brings the program forward and says why it goes
// no further, rather than ending unseen.
TEST_F(InstallerRun, setupWhileTheProgramRunsSaysWhyItDoesNotInstall)
{
    startProgram();
    if (HasFatalFailure())
        return;
    QProcess setup;
    setup.setProcessEnvironment(env());
    setup.start(download + QStringLiteral("/setup"), {});
    ASSERT_TRUE(setup.waitForFinished(30000));
    EXPECT_EQ(setup.exitCode(), 0);

    const QString box = waitForWindow(QStringLiteral("^Information$"));
    ASSERT_FALSE(box.isEmpty()) << "setup ended without a word";
    EXPECT_NE(run(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), box}),
              QString::number(program.processId()));
    screenshot(QStringLiteral("setup-while-running"));
    EXPECT_FALSE(shown(QStringLiteral("^Harlix Notes 95 Setup$")));
    if (!waitUntilActive(box))
        activate(box);
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitFor([&] { return !shown(QStringLiteral("^Information$")); }));
    EXPECT_FALSE(shown(QStringLiteral("^Harlix Notes 95 Setup$")));
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("home/Harlix Notes 95"))));
    stopProgram();
}

// Without Arial or a font of its measures the title lines are not drawn at all, rather than in
// a font they were not made for.
TEST_F(InstallerRun, withoutArialTheTitleWindowShowsOnlyTheVersionLineAndTheRules)
{
    const QString fonts = root.filePath(QStringLiteral("fonts.conf"));
    {
        QFile conf(fonts);
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                   "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                   "<cachedir>" +
                   QFile::encodeName(root.filePath(QStringLiteral("fontcache"))) +
                   "</cachedir></fontconfig>\n");
    }
    QProcessEnvironment e = env();
    e.insert(QStringLiteral("FONTCONFIG_FILE"), fonts);
    for (const bool withArial : {true, false}) {
        SCOPED_TRACE(withArial ? "with Arial's measures" : "without");
        const QString question = startSetup(withArial ? env() : e);
        ASSERT_FALSE(question.isEmpty());
        const QString titleWindow = window(QStringLiteral("^Harlix Notes 95 Setup$"));
        const QRect client = clientRect(titleWindow);
        const QImage shot(screenshot(withArial ? QStringLiteral("installer-title")
                                               : QStringLiteral("installer-title-no-arial")));
        ASSERT_FALSE(shot.isNull());
        // The stem of the large letter, left of where the question box sits.
        EXPECT_EQ(shot.pixelColor(client.topLeft() + QPoint(50, 150)),
                  withArial ? QColor(Qt::red) : QColor(128, 128, 128));
        // Cancel, and Yes to "Are you sure".
        if (!waitUntilActive(question))
            activate(question);
        key(QStringLiteral("Escape"));
        const QString sure = waitForWindow(QStringLiteral("^Confirm$"));
        ASSERT_FALSE(sure.isEmpty());
        activate(sure);
        key(QStringLiteral("Return"));
        ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("^Harlix Notes 95 Setup$")); }));
    }
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("home/Harlix Notes 95"))));
}

} // namespace
