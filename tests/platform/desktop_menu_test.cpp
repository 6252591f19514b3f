#include "platform/desktop_entry_exec.h"
#include "platform/desktop_menu.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QString title = QStringLiteral("Harlix Notes 95");

bool put(const QString &path, const QByteArray &data, bool executable = false)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    f.close();
    return !executable ||
           f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// The keys of a desktop entry's main group, values as they stand in the file.
QMap<QString, QString> entryOf(const QString &path)
{
    QMap<QString, QString> keys;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]")) << qPrintable(path);
    for (const QString &line : lines.mid(1)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

QStringList menuEntriesOf(const QString &path, QString *directory = nullptr)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    QXmlStreamReader xml(&f);
    QStringList entries;
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Menu"))
            ++depth;
        if (xml.isStartElement() && xml.name() == QLatin1String("Filename")) {
            EXPECT_EQ(depth, 2) << "an item outside the submenu";
            entries << xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("Directory") && directory) {
            *directory = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return entries;
}

// What desktop-file-validate says about a file: empty when it accepts it without a remark.
QString validatorRemarks(const QString &path)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("desktop-file-validate"), {path});
    if (!p.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not finish");
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return out.isEmpty() ? QStringLiteral("refused") : out;
    return out;
}

class DesktopMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        folders = {root.filePath(QStringLiteral("data")), root.filePath(QStringLiteral("config"))};
    }

    // An installed program folder: the program, a script that records how it was started, and
    // its help file.
    QString installation(const QString &name)
    {
        const QString dest = root.filePath(name);
        EXPECT_TRUE(QDir().mkpath(dest));
        EXPECT_TRUE(put(dest + QStringLiteral("/hnotes95"),
                        "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > \"$HN_LAUNCHED\"\n", true));
        EXPECT_TRUE(put(dest + QStringLiteral("/HNOTES95.HLP"), "help"));
        return dest;
    }

    DesktopMenu menu()
    {
        return DesktopMenu(
            QStringLiteral("Harlix"),
            {{QStringLiteral("hlp"), QStringLiteral("hnotes95"), {QStringLiteral("--help-file")}}},
            folders);
    }

    // The three commands as the installer sends them.
    static QStringList installCommands(const QString &dest)
    {
        return {QStringLiteral("[CreateGroup(%1)]\r\n").arg(title),
                QStringLiteral("[AddItem(\"%1/hnotes95\",%2)]\r\n").arg(dest, title),
                QStringLiteral("[AddItem(\"%1/HNOTES95.HLP\",%2 Help)]\r\n").arg(dest, title)};
    }

    void install(DesktopMenu &m, const QString &dest)
    {
        for (const QString &command : installCommands(dest)) {
            QString error;
            ASSERT_TRUE(m.execute(command, &error)) << qPrintable(command) << qPrintable(error);
        }
    }

    QString applications() const { return folders.data + QStringLiteral("/applications/"); }
    QString programEntry() const
    {
        return applications() + QStringLiteral("harlix-harlix-notes-95-harlix-notes-95.desktop");
    }
    QString helpEntry() const
    {
        return applications() +
               QStringLiteral("harlix-harlix-notes-95-harlix-notes-95-help.desktop");
    }
    QString directoryEntry() const
    {
        return folders.data +
               QStringLiteral("/desktop-directories/harlix-harlix-notes-95.directory");
    }
    QString menuFile() const
    {
        return folders.config +
               QStringLiteral("/menus/applications-merged/harlix-harlix-notes-95.menu");
    }
    QStringList writtenEntries() const { return QDir(applications()).entryList(QDir::Files); }

    QTemporaryDir root;
    DesktopMenu::Folders folders;
};

class HostileDestination : public DesktopMenuTest,
                           public ::testing::WithParamInterface<const char *>
{
};

TEST_P(HostileDestination, theInstallersCommandsMakeValidEntriesThatStartTheInstalledProgram)
{
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    const QString dest = installation(QString::fromUtf8(GetParam()));
    DesktopMenu m = menu();
    install(m, dest);

    for (const QString &file : {programEntry(), helpEntry(), directoryEntry()})
        EXPECT_EQ(validatorRemarks(file).toStdString(), "") << qPrintable(file);

    // A program path with a percent sign goes through env (see DesktopMenu::addItem).
    auto execOf = [&](const QMap<QString, QString> &entry) {
        QStringList exec = DesktopEntryExec::split(entry.value(QStringLiteral("Exec"))).value();
        if (dest.contains(u'%') && !exec.isEmpty()) {
            EXPECT_EQ(QFileInfo(exec.takeFirst()).fileName(), QStringLiteral("env"));
        }
        return exec;
    };
    const auto program = entryOf(programEntry());
    EXPECT_EQ(program.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(program.value(QStringLiteral("Name")), title);
    EXPECT_EQ(execOf(program), QStringList{dest + QStringLiteral("/hnotes95")});
    EXPECT_EQ(program.value(QStringLiteral("Path")), *DesktopEntryExec::escapeString(dest));

    const auto help = entryOf(helpEntry());
    EXPECT_EQ(help.value(QStringLiteral("Name")), title + QStringLiteral(" Help"));
    EXPECT_EQ(execOf(help),
              QStringList({dest + QStringLiteral("/hnotes95"), QStringLiteral("--help-file"),
                           dest + QStringLiteral("/HNOTES95.HLP")}));

    EXPECT_EQ(entryOf(directoryEntry()).value(QStringLiteral("Name")), title);
    QString directory;
    EXPECT_EQ(
        menuEntriesOf(menuFile(), &directory),
        QStringList({QFileInfo(programEntry()).fileName(), QFileInfo(helpEntry()).fileName()}));
    EXPECT_EQ(directory, QFileInfo(directoryEntry()).fileName());
}

INSTANTIATE_TEST_SUITE_P(Destinations, HostileDestination,
                         ::testing::Values("Harlix Notes 95", "it's \"quoted\" `tick`",
                                           "$HOME ${x} $(id)", "100% %f %U", "back\\slash\\",
                                           "semi;colon #hash *star ?q <in >out |pipe &amp ~",
                                           "a\",b", "p\",\"q", "a)]b[(", "tab\there",
                                           "Notizen – ünïcødé"));

// The real launcher of the desktop's library reads the entries as a menu would.
TEST_F(DesktopMenuTest, aLauncherStartsTheProgramAndItsHelpFromAHostileFolder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        GTEST_SKIP() << "gio is not installed (libglib2.0-bin)";
    const QString dest = installation(QStringLiteral("it's \"$HOME\" 100% `x` \\ ;&"));
    DesktopMenu m = menu();
    install(m, dest);

    auto launch = [&](const QString &entry) -> QStringList {
        const QString record = root.filePath(QStringLiteral("launched"));
        QFile::remove(record);
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HN_LAUNCHED"), record);
        gio.setProcessEnvironment(env);
        gio.setProcessChannelMode(QProcess::MergedChannels);
        gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
        EXPECT_TRUE(gio.waitForFinished(30000));
        if (gio.exitCode() != 0) {
            ADD_FAILURE() << gio.readAll().toStdString();
            return {};
        }
        QElapsedTimer waited;
        waited.start();
        QByteArray data;
        while (waited.elapsed() < 30000) {
            QFile f(record);
            if (f.open(QIODevice::ReadOnly) && (data = f.readAll()).endsWith('\0'))
                break;
            QThread::msleep(20);
        }
        QStringList args = QString::fromUtf8(data).split(QChar(u'\0'));
        args.removeLast();
        return args;
    };
    EXPECT_EQ(launch(programEntry()), QStringList{dest + QStringLiteral("/hnotes95")});
    EXPECT_EQ(launch(helpEntry()),
              QStringList({dest + QStringLiteral("/hnotes95"), QStringLiteral("--help-file"),
                           dest + QStringLiteral("/HNOTES95.HLP")}));
}

TEST_F(DesktopMenuTest, commandsThatCannotBeCarriedOutAreRefusedAndWriteNoEntry)
{
    const QString dest = installation(QStringLiteral("Harlix Notes 95"));
    ASSERT_TRUE(put(dest + QStringLiteral("/READ_ME.1ST"), "text"));
    ASSERT_TRUE(QDir().mkpath(dest + QStringLiteral("/folder")));
    DesktopMenu m = menu();
    QString error;

    EXPECT_FALSE(m.execute(QStringLiteral("[AddItem(\"%1/hnotes95\",X)]").arg(dest), &error));
    EXPECT_TRUE(error.contains(QLatin1String("No group is open"))) << qPrintable(error);

    ASSERT_TRUE(m.execute(QStringLiteral("[CreateGroup(%1)]").arg(title), &error));
    const struct
    {
        QString command;
        const char *reason;
    } refused[] = {
        {QStringLiteral("[ShowGroup(%1,1)]").arg(title), "Unknown command"},
        {QStringLiteral("[AddItem(\"hnotes95\",X)]"), "not a full path"},
        {QStringLiteral("[AddItem(\"%1/missing\",X)]").arg(dest), "Could not find"},
        {QStringLiteral("[AddItem(\"%1/folder\",X)]").arg(dest), "is not a file"},
        {QStringLiteral("[AddItem(\"%1/\",X)]").arg(dest), "names no file"},
        {QStringLiteral("[AddItem(\"%1/READ_ME.1ST\",X)]").arg(dest), "is not a program"},
        {QStringLiteral("[AddItem(\"%1/hnotes95\",bell\a)]").arg(dest), "control character"},
    };
    for (const auto &r : refused) {
        error.clear();
        EXPECT_FALSE(m.execute(r.command, &error)) << qPrintable(r.command);
        EXPECT_TRUE(error.contains(QLatin1String(r.reason))) << qPrintable(error);
    }

    // A help file without its viewer beside it.
    ASSERT_TRUE(QFile::remove(dest + QStringLiteral("/hnotes95")));
    EXPECT_FALSE(m.execute(QStringLiteral("[AddItem(\"%1/HNOTES95.HLP\",H)]").arg(dest), &error));
    EXPECT_TRUE(error.contains(QLatin1String("Could not find the program"))) << qPrintable(error);

    EXPECT_EQ(writtenEntries(), QStringList());
    EXPECT_EQ(menuEntriesOf(menuFile()), QStringList());
}

TEST_F(DesktopMenuTest, aMenuFolderThatCannotBeWrittenRefusesTheGroup)
{
    // A file where the folder for the menu entries should be.
    ASSERT_TRUE(put(folders.data, "in the way"));
    DesktopMenu m = menu();
    QString error;
    EXPECT_FALSE(m.execute(QStringLiteral("[CreateGroup(%1)]").arg(title), &error));
    EXPECT_TRUE(error.contains(QLatin1String("Could not create the folder"))) << qPrintable(error);
    // Without a group the items are refused too.
    EXPECT_FALSE(m.execute(
        QStringLiteral("[AddItem(\"%1/hnotes95\",X)]").arg(installation(QStringLiteral("d"))),
        &error));
    EXPECT_FALSE(QFile::exists(menuFile()));
}

TEST_F(DesktopMenuTest, installingAgainKeepsOneEntryEachAndOtherGroupsAlone)
{
    const QString dest = installation(QStringLiteral("Harlix Notes 95"));
    {
        DesktopMenu first = menu();
        install(first, dest);
    }
    DesktopMenu again = menu();
    install(again, dest);
    // Names match the files without regard to case.
    ASSERT_TRUE(
        again.execute(QStringLiteral("[AddItem(\"%1/HNotes95.hlp\",%2 Help)]").arg(dest, title)));
    EXPECT_EQ(
        DesktopEntryExec::split(entryOf(helpEntry()).value(QStringLiteral("Exec"))).value().last(),
        dest + QStringLiteral("/HNOTES95.HLP"));
    const QStringList both = {QFileInfo(programEntry()).fileName(),
                              QFileInfo(helpEntry()).fileName()};
    EXPECT_EQ(menuEntriesOf(menuFile()), both);

    ASSERT_TRUE(again.execute(QStringLiteral("[CreateGroup(Other Tools)]")));
    ASSERT_TRUE(again.execute(QStringLiteral("[AddItem(\"%1/hnotes95\",Tool)]").arg(dest)));
    EXPECT_EQ(menuEntriesOf(menuFile()), both);
    EXPECT_EQ(menuEntriesOf(folders.config +
                            QStringLiteral("/menus/applications-merged/harlix-other-tools.menu")),
              QStringList{QStringLiteral("harlix-other-tools-tool.desktop")});
    EXPECT_EQ(writtenEntries().size(), 3);
}

TEST_F(DesktopMenuTest, itemsCarryTheProgramsIconAndWindowClassAndTheIconJoinsThePersonsTheme)
{
    const QString dest = installation(QStringLiteral("Harlix Notes 95"));
    const QString icon = QStringLiteral("org.example.HarlixNotes95");
    DesktopMenu m(
        QStringLiteral("Harlix"),
        {{QStringLiteral("hlp"), QStringLiteral("hnotes95"), {QStringLiteral("--help-file")}}},
        folders, {icon, {{16, "small"}, {48, "large"}}, title});
    install(m, dest);
    const bool validator =
        !QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty();
    for (const QString &file : {programEntry(), helpEntry()}) {
        SCOPED_TRACE(file.toStdString());
        const auto entry = entryOf(file);
        EXPECT_EQ(entry.value(QStringLiteral("Icon")), icon);
        EXPECT_EQ(entry.value(QStringLiteral("StartupWMClass")), title);
        if (validator) {
            EXPECT_EQ(validatorRemarks(file).toStdString(), "");
        }
    }
    for (const auto &[size, bytes] : {std::pair{16, "small"}, std::pair{48, "large"}}) {
        QFile picture(folders.data + QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(size) + icon +
                      QStringLiteral(".png"));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << size;
        EXPECT_EQ(picture.readAll(), QByteArray(bytes));
    }
}

TEST(DesktopMenuFoldersTest, arePersonalAndIgnoreARelativeSetting)
{
    const QByteArray data = qgetenv("XDG_DATA_HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", "/somewhere/data");
    qputenv("XDG_CONFIG_HOME", "relative/config");
    const DesktopMenu::Folders f = DesktopMenu::Folders::ofThisUser();
    EXPECT_EQ(f.data, QStringLiteral("/somewhere/data"));
    EXPECT_EQ(f.config, QDir::homePath() + QStringLiteral("/.config"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DesktopMenu::Folders::ofThisUser().data,
              QDir::homePath() + QStringLiteral("/.local/share"));
    qputenv("XDG_DATA_HOME", data);
    qputenv("XDG_CONFIG_HOME", config);
    if (data.isNull())
        qunsetenv("XDG_DATA_HOME");
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
}

TEST(DesktopMenuIdTest, namesBecomeFileNameIds)
{
    EXPECT_EQ(DesktopMenu::idOf(QStringLiteral("Harlix Notes 95 Help")),
              QStringLiteral("harlix-notes-95-help"));
    EXPECT_EQ(DesktopMenu::idOf(QStringLiteral("  a//B..c  ")), QStringLiteral("a-b-c"));
    const QString other = DesktopMenu::idOf(QStringLiteral("日本"));
    EXPECT_TRUE(other.startsWith(u'x'));
    EXPECT_NE(other, DesktopMenu::idOf(QStringLiteral("中文")));
    EXPECT_EQ(other, DesktopMenu::idOf(QStringLiteral("日本")));
}

} // namespace
