/*
 * Sends installer commands to DesktopMenu and inspects the desktop entries, directory entries and
 * menu files it writes below a temporary root folder. A typical test makes a program folder with
 * installation(), builds the object with menu(), and sends CreateGroup before the AddItem
 * commands, which are refused while no group is open. A test that needs other settings changes the
 * fixture's folders before it calls menu(). The results are read back by entryOf and
 * menuEntriesOf, and in some tests by desktop-file-validate, gio or real menu readers. Tests that
 * cannot do without such a tool are skipped where it is missing, so a passing run may have covered
 * less than the whole.
 */
#include "platform/desktop/desktop_entry_exec.h"
#include "platform/desktop/desktop_menu.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Names both the group and its first item, so its id stands twice in the entry's file name. The
// spaces and capitals disappear in ids but must survive in the Name keys.
const QString title = QStringLiteral("Harlix Notes 95");

// Replaces the file if it exists and reports failure by its result, so that callers can assert on
// it. The execute bits are added to the permissions the file already has.
bool put(const QString &path, const QByteArray &data, bool executable = false)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    // write() may only have filled the buffer; closing brings the bytes to the file before it is
    // made executable and started.
    f.close();
    return !executable ||
           f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// The keys of a desktop entry's main group, values as they stand in the file.
QMap<QString, QString> entryOf(const QString &path)
{
    QMap<QString, QString> keys;
    QFile f(path);
    // A file that can't be opened gives an empty map. Its value() calls return empty strings, so
    // the caller's comparisons report the missing entry.
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]")) << qPrintable(path);
    // There is no stop at a second group header: every later line with a key goes into the one
    // map, and a repeated key keeps its last value.
    for (const QString &line : lines.mid(1)) {
        // Cut at the first equals sign, because values can hold more of them, as in --chdir= or a
        // folder named 50%=off. Blank lines give -1 and are passed over.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

// Returns the Filename texts in document order and, if asked, the last Directory text. depth
// counts opening Menu tags and is not lowered at closing ones, which fits a root menu with one
// submenu in it: the root makes it 1, the submenu 2, and the items are expected at 2.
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
            // readElementText() leaves the reader on the closing tag, so the loop's next
            // readNext() goes on behind the element.
            entries << xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("Directory") && directory) {
            *directory = xml.readElementText();
        }
    }
    // After a parse error atEnd() turns true, so broken XML ends the loop early and would pass for
    // a short list without this check.
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return entries;
}

// What desktop-file-validate says about a file: empty when it accepts it without a remark.
QString validatorRemarks(const QString &path)
{
    QProcess p;
    // Remarks count whichever of the two output channels they come on.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("desktop-file-validate"), {path});
    // waitForFinished() is also false when the program could not be started, so callers look for
    // the tool first.
    if (!p.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not finish");
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    // An empty result means acceptance, so a failure without any output needs a word of its own.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return out.isEmpty() ? QStringLiteral("refused") : out;
    return out;
}

// Gives each test a root folder of its own, which is removed with the fixture, and names the files
// expected below it. The path helpers read folders at each call, so they follow a test that
// changes it.
class DesktopMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written to
        // paths built on an unusable root.
        ASSERT_TRUE(root.isValid());
        // These are paths only; none of the folders exists yet. One test depends on that when it
        // puts a plain file where the data folder would go.
        folders = {root.filePath(QStringLiteral("data")),
                   root.filePath(QStringLiteral("config")),
                   {root.filePath(QStringLiteral("system"))},
                   QString()};
    }

    // An installed program folder: the program, a script that records how it was started (the
    // program by its full path), and its help file.
    QString installation(const QString &name)
    {
        const QString dest = root.filePath(name);
        EXPECT_TRUE(QDir().mkpath(dest));
        // The script may be started by its full path or as ./hnotes95 from its own folder. In the
        // second case it joins the working folder and the name without ./, so a start in
        // /r/50%=off still records /r/50%=off/hnotes95. Each recorded item ends with a NUL byte,
        // which keeps spaces and line breaks in arguments apart from the separators and shows when
        // the record is complete.
        EXPECT_TRUE(put(dest + QStringLiteral("/hnotes95"),
                        "#!/bin/sh\ncase $0 in /*) p=$0 ;; *) p=$PWD/${0#./} ;; esac\n"
                        "printf '%s\\0' \"$p\" \"$@\" > \"$HN_LAUNCHED\"\n",
                        true));
        // The name is in capitals on disk, so a test can ask for HNotes95.hlp and see that the
        // entry carries the file's real name.
        EXPECT_TRUE(put(dest + QStringLiteral("/HNOTES95.HLP"), "help"));
        return dest;
    }

    // Builds a new object from folders as they are at the call. The last argument ties the
    // extension hlp to the viewer hnotes95 in the same folder: such an item starts the viewer with
    // --help-file and the file's path, and gets categories of its own.
    DesktopMenu menu()
    {
        return DesktopMenu(QStringLiteral("Harlix"),
                           {{QStringLiteral("Utility")}, QStringLiteral("hnotes95"), {}, {}},
                           {{QStringLiteral("hlp"),
                             QStringLiteral("hnotes95"),
                             {QStringLiteral("--help-file")},
                             {QStringLiteral("Utility"), QStringLiteral("Documentation")}}},
                           folders);
    }

    // The three commands as the installer sends them.
    static QStringList installCommands(const QString &dest)
    {
        // The group comes first because items go to the group opened last. These commands end in a
        // line break while other tests send them without one, and both must work. arg() with two
        // values fills both markers in one pass, so a %2 inside a folder name would not be
        // replaced by the title.
        return {QStringLiteral("[CreateGroup(%1)]\r\n").arg(title),
                QStringLiteral("[AddItem(\"%1/hnotes95\",%2)]\r\n").arg(dest, title),
                QStringLiteral("[AddItem(\"%1/HNOTES95.HLP\",%2 Help)]\r\n").arg(dest, title)};
    }

    // The object is taken by reference because the open group must last from one command to the
    // next. A failed ASSERT leaves this function but not the calling test, which then goes on to
    // its own checks.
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
        // The name joins three ids with hyphens: harlix for the vendor, harlix-notes-95 for the
        // group and harlix-notes-95 again for the item. The help item differs in the last part,
        // harlix-notes-95-help.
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
    QString menuFile(const QString &prefix = QString()) const
    {
        // The prefix goes before the folder's name: gnome- gives menus/gnome-applications-merged,
        // and no prefix gives menus/applications-merged.
        return folders.config + QStringLiteral("/menus/") + prefix +
               QStringLiteral("applications-merged/harlix-harlix-notes-95.menu");
    }
    // A folder that was not created gives an empty list, the same as one without entries.
    QStringList writtenEntries() const { return QDir(applications()).entryList(QDir::Files); }

    QTemporaryDir root;
    DesktopMenu::Folders folders;
};

// Runs the fixture with a folder name as its parameter, in UTF-8, which becomes the last part of
// the installation path.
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

    // Compared as std::string so that a failure prints the validator's words as readable text.
    for (const QString &file : {programEntry(), helpEntry(), directoryEntry()})
        EXPECT_EQ(validatorRemarks(file).toStdString(), "") << qPrintable(file);

    // A program path with a percent sign goes through env, which is given the program's folder
    // and the program by its bare name (see DesktopMenu::addItem).
    auto execOf = [&](const QMap<QString, QString> &entry) {
        QStringList exec = DesktopEntryExec::split(entry.value(QStringLiteral("Exec"))).value();
        // Brings the env form back to the plain one, so that both compare with the same list. For
        // a folder /r/50%=off the list is env, --chdir=/r/50%=off and ./hnotes95. mid(8) cuts the
        // eight characters of --chdir= and mid(1) the dot, which gives /r/50%=off/hnotes95. The
        // size check keeps takeFirst() and first() from running on a list that is too short.
        if (dest.contains(u'%') && exec.size() >= 3) {
            EXPECT_EQ(QFileInfo(exec.takeFirst()).fileName(), QStringLiteral("env"));
            const QString folder = exec.takeFirst();
            EXPECT_TRUE(folder.startsWith(QLatin1String("--chdir="))) << qPrintable(folder);
            EXPECT_TRUE(exec.first().startsWith(QLatin1String("./")));
            exec.first() = folder.mid(8) + exec.first().mid(1);
        }
        return exec;
    };
    const auto program = entryOf(programEntry());
    EXPECT_EQ(program.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(program.value(QStringLiteral("Name")), title);
    EXPECT_EQ(execOf(program), QStringList{dest + QStringLiteral("/hnotes95")});
    // Path and Comment are plain string values, so they are held against escapeString() alone,
    // without the quoting an Exec value needs.
    EXPECT_EQ(program.value(QStringLiteral("Path")), *DesktopEntryExec::escapeString(dest));
    EXPECT_EQ(program.value(QStringLiteral("Comment")),
              *DesktopEntryExec::escapeString(QStringLiteral("Starts ") + dest +
                                              QStringLiteral("/hnotes95")));
    // A list value has a semicolon after its last item as well.
    EXPECT_EQ(program.value(QStringLiteral("Categories")), QStringLiteral("Utility;"));
    EXPECT_EQ(program.value(QStringLiteral("Icon")), QStringLiteral("hnotes95"));

    const auto help = entryOf(helpEntry());
    EXPECT_EQ(help.value(QStringLiteral("Name")), title + QStringLiteral(" Help"));
    EXPECT_EQ(execOf(help),
              QStringList({dest + QStringLiteral("/hnotes95"), QStringLiteral("--help-file"),
                           dest + QStringLiteral("/HNOTES95.HLP")}));
    EXPECT_TRUE(help.value(QStringLiteral("Comment")).startsWith(QLatin1String("Opens ")));
    EXPECT_EQ(help.value(QStringLiteral("Categories")), QStringLiteral("Utility;Documentation;"));

    EXPECT_EQ(entryOf(directoryEntry()).value(QStringLiteral("Name")), title);
    EXPECT_EQ(entryOf(directoryEntry()).value(QStringLiteral("Icon")), QStringLiteral("hnotes95"));
    // The menu file refers to the entries by bare file name, in the order the items were added.
    QString directory;
    EXPECT_EQ(
        menuEntriesOf(menuFile(), &directory),
        QStringList({QFileInfo(programEntry()).fileName(), QFileInfo(helpEntry()).fileName()}));
    EXPECT_EQ(directory, QFileInfo(directoryEntry()).fileName());
}

// Each name strains a different step. Quotes, dollar and percent signs and backslashes matter to
// Exec values, while a",b and p","q and a)]b[( hold the installer command's own separators.
// 50%=off adds an equals sign, because env takes an operand that contains one for a variable
// assignment; ./hnotes95 behind --chdir has none.
INSTANTIATE_TEST_SUITE_P(
    Destinations, HostileDestination,
    ::testing::Values("Harlix Notes 95", "it's \"quoted\" `tick`", "$HOME ${x} $(id)", "100% %f %U",
                      "50%=off", "back\\slash\\", "semi;colon #hash *star ?q <in >out |pipe &amp ~",
                      "a\",b", "p\",\"q", "a)]b[(", "tab\there", "Notizen – ünïcødé"));

// The real launcher of the desktop's library reads the entries as a menu would.
TEST_F(DesktopMenuTest, aLauncherStartsTheProgramAndItsHelpFromAHostileFolder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        GTEST_SKIP() << "gio is not installed (libglib2.0-bin)";
    // The percent sign in the name sends this start through env as well, so the recorded path
    // shows that the folder and the bare name come together again.
    const QString dest = installation(QStringLiteral("it's \"$HOME\" 100%=off `x` \\ ;&"));
    DesktopMenu m = menu();
    install(m, dest);

    auto launch = [&](const QString &entry) -> QStringList {
        const QString record = root.filePath(QStringLiteral("launched"));
        // Both launches use the same record file. Without this the second one would find the first
        // one's finished record and return it.
        QFile::remove(record);
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The script learns where to write from this variable, which reaches it through gio's
        // environment.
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
        // gio may return before the program has run, so the record is polled for up to 30 seconds.
        // The shell creates the file before printf fills it, so the file's existence is not
        // enough; the closing NUL byte is what ends the wait.
        while (waited.elapsed() < 30000) {
            QFile f(record);
            if (f.open(QIODevice::ReadOnly) && (data = f.readAll()).endsWith('\0'))
                break;
            QThread::msleep(20);
        }
        QStringList args = QString::fromUtf8(data).split(QChar(u'\0'));
        // The text ends with a separator, so split() leaves an empty last piece. After a timeout
        // without data that piece is the only one, and the empty list fails the caller's
        // comparison.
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

    // The program exists and the command is well formed, so the missing group is the one thing
    // left to refuse.
    EXPECT_FALSE(m.execute(QStringLiteral("[AddItem(\"%1/hnotes95\",X)]").arg(dest), &error));
    EXPECT_TRUE(error.contains(QLatin1String("No group is open"))) << qPrintable(error);

    ASSERT_TRUE(m.execute(QStringLiteral("[CreateGroup(%1)]").arg(title), &error));
    // Each row is refused for one cause, and reason is a part of the message expected for it. The
    // group is open by now, so that cause can no longer hide the others.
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
        // Cleared so that a row cannot pass on the message left by the row before it.
        error.clear();
        EXPECT_FALSE(m.execute(r.command, &error)) << qPrintable(r.command);
        EXPECT_TRUE(error.contains(QLatin1String(r.reason))) << qPrintable(error);
    }

    // A help file without its viewer beside it.
    ASSERT_TRUE(QFile::remove(dest + QStringLiteral("/hnotes95")));
    EXPECT_FALSE(m.execute(QStringLiteral("[AddItem(\"%1/HNOTES95.HLP\",H)]").arg(dest), &error));
    EXPECT_TRUE(error.contains(QLatin1String("Could not find the program"))) << qPrintable(error);

    // No refused item may leave a file behind. The group itself was created, so its menu file
    // exists and parses but lists nothing.
    EXPECT_EQ(writtenEntries(), QStringList());
    EXPECT_EQ(menuEntriesOf(menuFile()), QStringList());
}

TEST_F(DesktopMenuTest, aMenuFolderThatCannotBeWrittenRefusesTheGroup)
{
    // A file where the folder for the menu entries should be.
    ASSERT_TRUE(put(folders.data, "in the way"));
    DesktopMenu m = menu();
    QString error;
    // The entries' folder lies below the data path, and no folder can be made below a plain file.
    EXPECT_FALSE(m.execute(QStringLiteral("[CreateGroup(%1)]").arg(title), &error));
    EXPECT_TRUE(error.contains(QLatin1String("Could not create the folder"))) << qPrintable(error);
    // Without a group the items are refused too.
    EXPECT_FALSE(m.execute(
        QStringLiteral("[AddItem(\"%1/hnotes95\",X)]").arg(installation(QStringLiteral("d"))),
        &error));
    // The config folder is not blocked, so a menu file could have been written there. A refused
    // group must leave none.
    EXPECT_FALSE(QFile::exists(menuFile()));
}

TEST_F(DesktopMenuTest, installingAgainKeepsOneEntryEachAndOtherGroupsAlone)
{
    const QString dest = installation(QStringLiteral("Harlix Notes 95"));
    {
        // The scope ends the first object before the second is built, as in two separate runs of
        // the installer.
        DesktopMenu first = menu();
        install(first, dest);
    }
    DesktopMenu again = menu();
    install(again, dest);
    // Names match the files without regard to case.
    ASSERT_TRUE(
        again.execute(QStringLiteral("[AddItem(\"%1/HNotes95.hlp\",%2 Help)]").arg(dest, title)));
    // The last argument is the file's name as it stands on disk, not as the command spelled it.
    EXPECT_EQ(
        DesktopEntryExec::split(entryOf(helpEntry()).value(QStringLiteral("Exec"))).value().last(),
        dest + QStringLiteral("/HNOTES95.HLP"));
    const QStringList both = {QFileInfo(programEntry()).fileName(),
                              QFileInfo(helpEntry()).fileName()};
    // Five AddItem commands have been sent by now, two by each install and one more for the help
    // file, yet each of the two items is listed once.
    EXPECT_EQ(menuEntriesOf(menuFile()), both);

    // Opening a second group on the same object sends the next item there and must leave the first
    // group's menu file as it was.
    ASSERT_TRUE(again.execute(QStringLiteral("[CreateGroup(Other Tools)]")));
    ASSERT_TRUE(again.execute(QStringLiteral("[AddItem(\"%1/hnotes95\",Tool)]").arg(dest)));
    EXPECT_EQ(menuEntriesOf(menuFile()), both);
    EXPECT_EQ(menuEntriesOf(folders.config +
                            QStringLiteral("/menus/applications-merged/harlix-other-tools.menu")),
              QStringList{QStringLiteral("harlix-other-tools-tool.desktop")});
    // Two entries belong to the first group and one to Other Tools.
    EXPECT_EQ(writtenEntries().size(), 3);
}

// Prints every item of an applications menu as a real menu reader builds it, one line each:
// the submenus' names and the item's name, joined by "/".
const char *const menuReader = R"(
import sys
reader, menu = sys.argv[1], sys.argv[2]
if reader == 'pyxdg':
    import xdg.Menu
    def walk(m, at):
        for e in m.getEntries():
            if isinstance(e, xdg.Menu.Menu):
                walk(e, at + e.getName() + '/')
            elif isinstance(e, xdg.Menu.MenuEntry):
                print(at + e.DesktopEntry.getName())
    walk(xdg.Menu.parse(menu), '')
else:
    import gi
    gi.require_version('GMenu', '3.0')
    from gi.repository import GMenu
    tree = GMenu.Tree.new(menu, GMenu.TreeFlags.NONE)
    tree.load_sync()
    def walk(d, at):
        it = d.iter()
        while True:
            t = it.next()
            if t == GMenu.TreeItemType.INVALID:
                break
            if t == GMenu.TreeItemType.DIRECTORY:
                sub = it.get_directory()
                walk(sub, at + sub.get_name() + '/')
            elif t == GMenu.TreeItemType.ENTRY:
                print(at + it.get_entry().get_app_info().get_name())
    walk(tree.get_root_directory(), '')
)";

struct MenuReading
{
    // Becomes the end of the test's name, so it must be unique among the rows and hold nothing but
    // letters, digits and underscores, as GoogleTest requires.
    const char *name;
    const char *reader; // "pyxdg" (python3-xdg) or "gmenu" (gir1.2-gmenu-3.0)
    const char *prefix; // of the desktop's menu, as its session sets XDG_MENU_PREFIX
};

class RealMenus : public DesktopMenuTest, public ::testing::WithParamInterface<MenuReading>
{
protected:
    // Debian's own, for which its menu readers are installed; not one a user put first on PATH.
    static QString python()
    {
        const QString debians =
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        // Without a Python there, the name is looked up on PATH, and the probe in the test decides
        // whether that one has the reader.
        return debians.isEmpty() ? QStringLiteral("python3") : debians;
    }
};

// The desktops' own menus, as Debian installs them, read by the readers the desktops use.
TEST_P(RealMenus, showTheSubmenuWithBothItems)
{
    const QString systemMenus = QStringLiteral("/etc/xdg");
    const QString menuName = QLatin1String(GetParam().prefix) + QStringLiteral("applications.menu");
    if (!QFile::exists(systemMenus + QStringLiteral("/menus/") + menuName))
        GTEST_SKIP() << qPrintable(menuName) << " is not installed";
    QProcess probe;
    // Asks for no more than the reader's module, so that a missing package skips the test here and
    // an error in the later run still counts as a failure.
    probe.start(python(),
                {QStringLiteral("-c"), QLatin1String(GetParam().reader) == QLatin1String("pyxdg")
                                           ? QStringLiteral("import xdg.Menu")
                                           : QStringLiteral("import gi; gi.require_version("
                                                            "'GMenu', '3.0')")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "the menu reader " << GetParam().reader << " is not installed";

    // Installed while another desktop's session ran, so that no reader is given its own prefix.
    folders.menuRoots = {systemMenus};
    folders.menuPrefix = QStringLiteral("other-");
    // A folder GLib's launcher must find the program in.
    const QString dest = installation(QStringLiteral("50%=off"));
    // Built after the changes to folders, because menu() passes them on at this call.
    DesktopMenu m = menu();
    install(m, dest);

    QProcess reader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The personal folders are the fixture's, so the reader finds the merged menu and its entries
    // there, while the desktop's menu itself comes from the system. The data folders point into
    // the temporary root, which keeps the programs installed on this machine out of the result.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folders.config);
    env.insert(QStringLiteral("XDG_DATA_HOME"), folders.data);
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), systemMenus);
    env.insert(QStringLiteral("XDG_DATA_DIRS"), root.filePath(QStringLiteral("system")));
    // The reader gets its desktop's own prefix, which differs from the other- given at
    // installation. The submenu can therefore appear only if it was written for this desktop too.
    env.insert(QStringLiteral("XDG_MENU_PREFIX"), QLatin1String(GetParam().prefix));
    reader.setProcessEnvironment(env);
    reader.start(python(), {QStringLiteral("-c"), QLatin1String(menuReader),
                            QLatin1String(GetParam().reader), menuName});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList items =
        QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The pattern keeps the items inside the submenu, and the title needs no escaping in it. The
    // expected lines are the title twice, joined by a slash, and then the same with Help at the
    // end, so order counts as well.
    EXPECT_EQ(items.filter(QRegularExpression(QStringLiteral("^") + title + u'/'))
                  .join(u'\n')
                  .toStdString(),
              (title + u'/' + title + u'\n' + title + u'/' + title + QStringLiteral(" Help"))
                  .toStdString());
    // The categories file them beside the submenu too, but not among the unknown ones.
    EXPECT_TRUE(items.filter(QRegularExpression(QStringLiteral("^Other/"))).filter(title).isEmpty())
        << items.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, RealMenus,
                         ::testing::Values(MenuReading{"lxdeByPyxdg", "pyxdg", "lxde-"},
                                           MenuReading{"lxdeByGMenu", "gmenu", "lxde-"},
                                           MenuReading{"gnomeByPyxdg", "pyxdg", "gnome-"},
                                           MenuReading{"gnomeByGMenu", "gmenu", "gnome-"}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(DesktopMenuTest, theSubmenuIsMergedIntoEveryCommonDesktopsMenuAndThoseInstalled)
{
    ASSERT_TRUE(QDir().mkpath(folders.menuRoots.first() + QStringLiteral("/menus")));
    // The part of the file name before applications.menu, here my-desk-, must turn up among the
    // prefixes although it is not a common desktop's.
    ASSERT_TRUE(put(folders.menuRoots.first() + QStringLiteral("/menus/my-desk-applications.menu"),
                    "<Menu/>"));
    folders.menuPrefix = QStringLiteral("session-");
    DesktopMenu m = menu();
    for (const char *prefix : {"", "gnome-", "kf5-", "plasma-", "xfce-", "lxde-", "lxqt-", "mate-",
                               "cinnamon-", "session-", "my-desk-"})
        EXPECT_TRUE(m.menuPrefixes().contains(QLatin1String(prefix))) << prefix;
    // A prefix that would lead out of the menus folder is no menu's.
    folders.menuPrefix = QStringLiteral("../../x-");
    // A new object is asked, since m was built with the earlier prefix. Joined into a path, this
    // one would give menus/../../x-applications-merged, which lies outside the config folder.
    EXPECT_FALSE(menu().menuPrefixes().contains(folders.menuPrefix));

    const QString dest = installation(QStringLiteral("Harlix Notes 95"));
    install(m, dest);
    const QStringList both = {QFileInfo(programEntry()).fileName(),
                              QFileInfo(helpEntry()).fileName()};
    // The object's own list is used, so each prefix it names must have a menu file with both
    // items.
    for (const QString &prefix : m.menuPrefixes())
        EXPECT_EQ(menuEntriesOf(menuFile(prefix)), both) << qPrintable(prefix);
}

// A second installation elsewhere must not take the menu's way to the first one's notes.
TEST_F(DesktopMenuTest, eachInstalledFolderKeepsEntriesOfItsOwn)
{
    const QString first = installation(QStringLiteral("first"));
    const QString second = installation(QStringLiteral("second"));
    DesktopMenu m = menu();
    install(m, first);
    install(m, second);
    install(m, first); // again: its own entries are rewritten, not added to

    auto programOf = [](const QMap<QString, QString> &entry) {
        return DesktopEntryExec::split(entry.value(QStringLiteral("Exec"))).value().first();
    };
    // Two folders with two items each make four; the third install must not add to them.
    EXPECT_EQ(writtenEntries().size(), 4);
    const QStringList listed = menuEntriesOf(menuFile());
    EXPECT_EQ(listed.size(), 4);
    QStringList secondsEntries;
    for (const QString &file : listed) {
        const auto entry = entryOf(applications() + file);
        // Path tells which folder an entry belongs to, whatever its name or file name.
        if (entry.value(QStringLiteral("Path")) == second)
            secondsEntries << entry.value(QStringLiteral("Name"));
        else
            EXPECT_EQ(entry.value(QStringLiteral("Path")), first);
    }
    EXPECT_EQ(programOf(entryOf(programEntry())), first + QStringLiteral("/hnotes95"));
    EXPECT_EQ(entryOf(programEntry()).value(QStringLiteral("Name")), title);
    // The first folder already holds the plain names, so the second one's entries carry their
    // folder in brackets, as in Harlix Notes 95 (/r/second).
    EXPECT_EQ(secondsEntries, QStringList({title + QStringLiteral(" (") + second + u')',
                                           title + QStringLiteral(" Help (") + second + u')'}));

    // Entries whose folder no longer holds the program are taken over.
    ASSERT_TRUE(QDir(first).removeRecursively());
    const QString third = installation(QStringLiteral("third"));
    install(m, third);
    EXPECT_EQ(programOf(entryOf(programEntry())), third + QStringLiteral("/hnotes95"));
    EXPECT_EQ(entryOf(programEntry()).value(QStringLiteral("Name")), title);
    // The third folder has taken over the first one's two files together with the plain name, and
    // the second one's two are still there, so the number stays at four.
    EXPECT_EQ(writtenEntries().size(), 4);
}

TEST_F(DesktopMenuTest, entriesCarryTheWindowClassAndTheIconJoinsThePersonsTheme)
{
    const QString dest = installation(QStringLiteral("Harlix Notes 95"));
    const QString icon = QStringLiteral("org.example.HarlixNotes95");
    // Built by hand because menu() gives no pictures and no window class. The numbers are the icon
    // sizes in pixels, and the title at the end is the class expected in StartupWMClass.
    DesktopMenu m(QStringLiteral("Harlix"),
                  {{QStringLiteral("Utility")}, icon, {{16, "small"}, {48, "large"}}, title},
                  {{QStringLiteral("hlp"),
                    QStringLiteral("hnotes95"),
                    {QStringLiteral("--help-file")},
                    {QStringLiteral("Utility"), QStringLiteral("Documentation")}}},
                  folders);
    install(m, dest);
    // The validator is an extra here, so its absence drops that one check and not the whole test.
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
        // arg() replaces both %1 markers with the size, so 16 gives the folder 16x16. The icon's
        // name is added afterwards and must match the entries' Icon key.
        QFile picture(folders.data + QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(size) + icon +
                      QStringLiteral(".png"));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << size;
        EXPECT_EQ(picture.readAll(), QByteArray(bytes));
    }
}

TEST(DesktopMenuFoldersTest, arePersonalAndIgnoreARelativeSetting)
{
    // Kept for putting back at the end. The checks below are EXPECT and not ASSERT, so a failure
    // still reaches the lines that do so.
    const QByteArray data = qgetenv("XDG_DATA_HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", "/somewhere/data");
    qputenv("XDG_CONFIG_HOME", "relative/config");
    const DesktopMenu::Folders f = DesktopMenu::Folders::ofThisUser();
    EXPECT_EQ(f.data, QStringLiteral("/somewhere/data"));
    // A relative setting counts as none, so the default below the home folder applies.
    EXPECT_EQ(f.config, QDir::homePath() + QStringLiteral("/.config"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DesktopMenu::Folders::ofThisUser().data,
              QDir::homePath() + QStringLiteral("/.local/share"));
    // The environment belongs to the whole process, so later tests and the programs they start
    // would see the changed values. qgetenv() gives a null array for a variable that was not set,
    // and writing that back would leave it set but empty; hence the removal afterwards.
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
    // A run of other characters becomes one hyphen, and none is left at either end.
    EXPECT_EQ(DesktopMenu::idOf(QStringLiteral("  a//B..c  ")), QStringLiteral("a-b-c"));
    // A name without Latin letters or digits still needs an id. It must differ between names, or
    // their files would collide, and be the same at each call, so that a later install finds the
    // files again.
    const QString other = DesktopMenu::idOf(QStringLiteral("日本"));
    EXPECT_TRUE(other.startsWith(u'x'));
    EXPECT_NE(other, DesktopMenu::idOf(QStringLiteral("中文")));
    EXPECT_EQ(other, DesktopMenu::idOf(QStringLiteral("日本")));
}

} // namespace
