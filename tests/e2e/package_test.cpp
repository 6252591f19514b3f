/*
 * Checks the program as it reaches other people's machines: packed with CPack, installed and
 * removed by dpkg inside a temporary folder, and started there under user ids that do not own it.
 * A person gets a private home, the program is started in it through setpriv, a note is typed and
 * the program left by its menu, and only then is the note's file read from that home. The
 * fixture's one process object serves every start, so one person must have left before the next
 * begins. A separate test needs neither display nor superuser: it installs with CMake under an
 * awkward prefix and reads the desktop entry back.
 */
#include "desktop_fixture.h"
#include "platform/desktop/desktop_entry_exec.h"
#include "store/notes_location.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString mainTitle = QStringLiteral("^Harlix Notes 95$");
// Window titles are matched as regular expressions, so the three dots are escaped. An empty note's
// caption is a space and three dots, and stops matching once text is typed.
const QString emptyNote = QStringLiteral("^ \\.\\.\\.$");
const QString id = QStringLiteral("org.example.HarlixNotes95");

// Someone on the machine other than who installed the program: an id of their own and a home
// only they can enter, with the desktop's folders left to their defaults inside it.
struct Person
{
    uid_t uid;
    QString home;
    // This is where XDG_DATA_HOME falls back to when unset, so it holds only because
    // environmentOf() removes that variable.
    QString notes() const { return home + QStringLiteral("/.local/share/Harlix/Notes"); }
    // A note that is missing or cannot be opened reads as empty, so a check for its text fails.
    // The test itself can look into the closed homes because it runs as the superuser.
    QByteArray note(int n) const
    {
        QFile f(notes() + QStringLiteral("/%1.HQN").arg(n));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Permission bits without the file type. A path that cannot be examined gives 0, which does not
// equal the 0700 expected of a notes folder.
unsigned mode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

uid_t owner(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// The Debian package made from this build, installed into a folder of the test's own by dpkg
// and started by people who are not its owner.
class PackageInstall : public DesktopFixture
{
protected:
    // Tools and user id are looked at before the base fixture sets anything up, so a machine that
    // lacks one skips early.
    void SetUp() override
    {
        for (const char *tool : {"dpkg", "dpkg-deb", "dpkg-shlibdeps", "desktop-file-validate",
                                 "appstreamcli", "setpriv"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        if (geteuid() != 0)
            GTEST_SKIP() << "starting the program as other people needs the superuser";
        DesktopFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before root is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The people below must reach what is installed and the program folder of the build.
        ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    }

    // The tool's exit code, or -1 when it did not end in time; its standard output in *out.
    int tool(const QString &command, const QStringList &args, QString *out = nullptr,
             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
             int ms = 240000) const
    {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(command, args);
        // Also false when the command could not be started at all. A command still running is
        // killed when p goes out of scope.
        if (!p.waitForFinished(ms))
            return -1;
        const QString output = QString::fromUtf8(p.readAllStandardOutput());
        // Filled before the exit is judged, so a caller has the output of a failed command too,
        // but nothing after a timeout.
        if (out)
            *out = output;
        if (p.exitStatus() != QProcess::NormalExit)
            return -1;
        // Reported here because the caller's comparison would show only a number. The -1 returns
        // report nothing themselves, so callers must compare the result with 0.
        if (p.exitCode() != 0)
            ADD_FAILURE() << command.toStdString() << ": " << output.toStdString()
                          << p.readAllStandardError().toStdString();
        return p.exitCode();
    }

    // Gives an empty path unless exactly one package was made. The checks inside are EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QString buildPackage()
    {
        const QString out = root.filePath(QStringLiteral("package"));
        EXPECT_EQ(tool(QStringLiteral(HN_CPACK_COMMAND),
                       {"-G", "DEB", "--config", HN_CPACK_CONFIG, "-B", out}),
                  0);
        const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
        return debs.size() == 1 ? QDir(out).filePath(debs.first()) : QString();
    }

    // Every file and link under folder, by its path relative to it.
    static QStringList filesUnder(const QString &folder)
    {
        QStringList files;
        // System brings in links whose target is missing, and Hidden the dot files. Folders are
        // not listed, so empty ones left behind do not count.
        QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(folder).relativeFilePath(it.next()));
        // The iterator promises no order; expectedFiles() sorts the same way, so the two lists can
        // be compared directly.
        files.sort();
        return files;
    }

    Person person(uid_t uid)
    {
        Person p{uid, root.filePath(QStringLiteral("people/%1").arg(uid))};
        // The empty name comes first and stands for the home itself. Folders made above it stay
        // the superuser's; just these three are handed over.
        for (const char *sub : {"", "/runtime", "/tmp"}) {
            const QString folder = p.home + QLatin1String(sub);
            EXPECT_TRUE(QDir().mkpath(folder));
            EXPECT_EQ(::chown(QFile::encodeName(folder).constData(), uid, uid), 0);
            EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        }
        return p;
    }

    QProcessEnvironment environmentOf(const Person &p) const
    {
        QProcessEnvironment e = env();
        // Left set, these would take precedence over HOME, and both people would share the folders
        // they name instead of using their own.
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            e.remove(QLatin1String(name));
        e.insert(QStringLiteral("HOME"), p.home);
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), p.home + QStringLiteral("/runtime"));
        e.insert(QStringLiteral("TMPDIR"), p.home + QStringLiteral("/tmp"));
        return e;
    }

    // Starts the program as that person and waits for its main window: a question about a
    // write-protected drive would come before it and keep it away.
    void startAs(const Person &p, const QString &executable)
    {
        program.setProcessEnvironment(environmentOf(p));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setWorkingDirectory(p.home);
        // setpriv replaces itself with the program, so the process id and exit code seen through
        // QProcess are the program's. Without --clear-groups the superuser's supplementary groups
        // would have to be dealt with in another way, as setpriv does not change the group id
        // without being told.
        program.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=%1").arg(p.uid),
                       QStringLiteral("--regid=%1").arg(p.uid), QStringLiteral("--clear-groups"),
                       QStringLiteral("--"), executable});
        // This proves only that setpriv started. If it cannot run the program, the wait for the
        // main window is what fails.
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_FALSE(waitForWindow(mainTitle).isEmpty())
            << "shown instead: " << screenshot(QStringLiteral("start")).toStdString();
        EXPECT_FALSE(shown(QStringLiteral("^Confirm$")));
    }

    // Types the text into the first, empty note and leaves the program by its menu.
    void writeNoteAndLeave(const QString &text)
    {
        const QString note = waitForWindow(emptyNote);
        ASSERT_FALSE(note.isEmpty());
        activate(note);
        type(text);
        // The caption follows the text, which goes into the pattern unescaped: keep it to one
        // short line without characters special to regular expressions.
        ASSERT_TRUE(waitFor([&] { return shown(QLatin1Char('^') + text + QLatin1Char('$')); }));
        activate(window(mainTitle));
        key(QStringLiteral("alt+f"));
        key(QStringLiteral("x"));
        // Callers read the note's file after this, and the process object is free for another
        // start only once the program has ended.
        ASSERT_TRUE(waitForExit());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    // The icon the window shows the desktop: its first picture's width and height.
    QString iconOf(const QString &window) const
    {
        // The property begins with width and height as 32-bit numbers, so 8 bytes cover just these
        // two. A window without the property gives a line with no " = " in it, which is what the
        // caller looks for.
        return run(QStringLiteral("xprop"), {"-len", "8", "-id", window, "_NET_WM_ICON"});
    }
};

// The complete list relative to usr, 5 + 9 + 5 + 8 = 27 files. It is compared for equality, so a
// file added to or dropped from the package must be changed here too.
QStringList expectedFiles()
{
    QStringList files = {
        QStringLiteral("bin/hnotes95"),
        QStringLiteral("share/applications/") + id + QStringLiteral(".desktop"),
        QStringLiteral("share/icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg"),
        QStringLiteral("share/man/man1/hnotes95.1.gz"),
        QStringLiteral("share/metainfo/") + id + QStringLiteral(".metainfo.xml"),
    };
    for (const char *name : {"1.___", "2.___", "FILE_ID.DIZ", "HNOTES95.CNT", "HNOTES95.HLP",
                             "READ_ME.1ST", "VENDINFO.DIZ", "hnotes95", "setup"})
        files.append(QStringLiteral("libexec/hnotes95/") + QLatin1String(name));
    for (const char *name :
         {"FILE_ID.DIZ", "READ_ME.1ST", "VENDINFO.DIZ", "changelog.gz", "copyright"})
        files.append(QStringLiteral("share/doc/hnotes95/") + QLatin1String(name));
    // Both %1 marks take the same number: 16 gives 16x16.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        files.append(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + id +
                     QStringLiteral(".png"));
    files.sort();
    return files;
}

TEST_F(PackageInstall, everyPersonKeepsNotesOfTheirOwnAndRemovingThePackageLeavesThem)
{
    const QString deb = buildPackage();
    ASSERT_FALSE(deb.isEmpty());
    QString control;
    ASSERT_EQ(tool(QStringLiteral("dpkg-deb"), {"-f", deb, "Depends"}, &control), 0);
    // The libraries' packages come from dpkg-shlibdeps; the plugins they load from us.
    for (const char *package :
         {"libqt6widgets6", "libqt6help6", "qt6-qpa-plugins", "libqt6sql6-sqlite"})
        EXPECT_TRUE(control.contains(QLatin1String(package))) << package;
    // Nothing runs at installing or removing, so removing takes exactly what was unpacked.
    const QString controlDir = root.filePath(QStringLiteral("control"));
    ASSERT_EQ(tool(QStringLiteral("dpkg-deb"), {"-e", deb, controlDir}), 0);
    EXPECT_EQ(QDir(controlDir).entryList(QDir::Files, QDir::Name),
              QStringList({"control", "md5sums"}));
    // lintian is optional, unlike the tools SetUp() asks for, and its warnings do not fail the
    // test.
    if (!QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty()) {
        EXPECT_EQ(tool(QStringLiteral("lintian"), {"--fail-on", "error", deb}), 0);
    }

    // dpkg's own database inside the folder: installing and removing are dpkg's, as with apt.
    const QString target = root.filePath(QStringLiteral("installed"));
    for (const char *sub : {"var/lib/dpkg/info", "var/lib/dpkg/updates"})
        ASSERT_TRUE(QDir(target).mkpath(QLatin1String(sub)));
    // An empty status file is a database in which no package is installed.
    QFile status(target + QStringLiteral("/var/lib/dpkg/status"));
    ASSERT_TRUE(status.open(QIODevice::WriteOnly));
    status.close();
    // That empty database knows none of the package's dependencies, so dpkg would refuse to
    // configure it without --force-depends.
    const QStringList dpkg = {QStringLiteral("--root=") + target, QStringLiteral("--log=/dev/null"),
                              QStringLiteral("--force-depends")};
    ASSERT_EQ(tool(QStringLiteral("dpkg"), dpkg + QStringList{"--install", deb}), 0);
    const QString usr = target + QStringLiteral("/usr");
    EXPECT_EQ(filesUnder(usr), expectedFiles());

    const QString entry =
        usr + QStringLiteral("/share/applications/") + id + QStringLiteral(".desktop");
    EXPECT_EQ(tool(QStringLiteral("desktop-file-validate"), {entry}), 0);
    QFile entryFile(entry);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entryFile.readAll()).split(QLatin1Char('\n'));
    // Whole lines are compared. Exec names /usr although the files lie under target, because the
    // package is made for that prefix and only unpacked elsewhere.
    for (const QString &line :
         {QStringLiteral("Exec=/usr/bin/hnotes95"), QStringLiteral("Icon=") + id,
          QStringLiteral("StartupWMClass=Harlix Notes 95"), QStringLiteral("Categories=Utility;")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    EXPECT_EQ(tool(QStringLiteral("appstreamcli"), {"validate", "--no-net",
                                                    usr + QStringLiteral("/share/metainfo/") + id +
                                                        QStringLiteral(".metainfo.xml")}),
              0);

    const QString installed = usr + QStringLiteral("/bin/hnotes95");
    // Without DISPLAY the version has to be answered before any X display is needed.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove(QStringLiteral("DISPLAY"));
    QString version;
    EXPECT_EQ(tool(installed, {"--version"}, &version, noDisplay), 0);
    EXPECT_EQ(version, QStringLiteral("Harlix Notes 95 2.16\n"));

    const Person first = person(65534);
    startAs(first, installed);
    // Both icons are read while the windows are open; writing the note changes its caption and
    // then ends the program.
    EXPECT_TRUE(iconOf(window(mainTitle)).contains(QLatin1String(" = "))) << "no icon";
    EXPECT_TRUE(iconOf(waitForWindow(emptyNote)).contains(QLatin1String(" = "))) << "no icon";
    writeNoteAndLeave(QStringLiteral("Milk for the first"));
    EXPECT_TRUE(first.note(1).contains("Milk for the first"));
    // Shows that the file was made under the person's id and not the superuser's.
    EXPECT_EQ(owner(first.notes() + QStringLiteral("/1.HQN")), first.uid);
    EXPECT_EQ(mode(first.notes()), 0700u);

    // A different id, so each home is closed to the other person.
    const Person second = person(65533);
    startAs(second, installed);
    writeNoteAndLeave(QStringLiteral("Bread for the second"));
    EXPECT_TRUE(second.note(1).contains("Bread for the second"));
    EXPECT_TRUE(first.note(1).contains("Milk for the first"));

    // Nobody's note went into what the package installed.
    EXPECT_EQ(filesUnder(usr), expectedFiles());
    ASSERT_EQ(tool(QStringLiteral("dpkg"), dpkg + QStringList{"--remove", "hnotes95"}), 0);
    // A folder that no longer exists also lists as empty, so it does not matter whether dpkg
    // removed usr itself.
    EXPECT_EQ(filesUnder(usr), QStringList());
    EXPECT_TRUE(first.note(1).contains("Milk for the first"));
    EXPECT_TRUE(second.note(1).contains("Bread for the second"));
}

TEST_F(PackageInstall, aProgramFolderThePersonCannotWriteAsksNothingAndKeepsTheirNotes)
{
    // The build's program copied into a folder of the superuser's, as onto a shared machine.
    const Person p = person(65534);
    startAs(p, programDir + QStringLiteral("/hnotes95"));
    writeNoteAndLeave(QStringLiteral("Shared machine"));
    EXPECT_TRUE(p.note(1).contains("Shared machine"));
    // Name filters ignore case by default, so a note named in small letters would be found as
    // well.
    EXPECT_EQ(QDir(programDir).entryList({QStringLiteral("*.HQN")}, QDir::Files), QStringList());
}

// Any prefix a person may choose: the entry starts the program there, and the program started
// there knows itself installed.
TEST(CmakeInstall, intoAPrefixOfAnyNameGivesAValidEntryForTheInstalledProgram)
{
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Space, quote, dollar, backtick and percent each have a meaning in an Exec line and need
    // quoting, escaping or doubling there. QProcess uses no shell, so CMake receives the name
    // exactly as written.
    const QString prefix = dir.filePath(QStringLiteral("my \"notes\" $HOME `x` 100% ;#"));
    QProcess install;
    install.start(QStringLiteral(HN_CMAKE_COMMAND),
                  {"--install", HN_BINARY_DIR, "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QString entry =
        prefix + QStringLiteral("/share/applications/") + id + QStringLiteral(".desktop");
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList execs;
    // The prefix test leaves out keys such as TryExec, and mid(5) drops the five characters of
    // "Exec=".
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Exec=")))
            execs.append(line.mid(5));
    // Fatal, because both elements are indexed below. Order matters: the entry's own command comes
    // first, then the one that opens the help file.
    ASSERT_EQ(execs.size(), 2);
    const QString program = prefix + QStringLiteral("/bin/hnotes95");
    // Splitting undoes the quoting, so the result is compared with the plain path.
    EXPECT_EQ(DesktopEntryExec::split(execs[0]), QStringList{program});
    EXPECT_EQ(DesktopEntryExec::split(execs[1]),
              QStringList({program, QStringLiteral("--help-file"),
                           prefix + QStringLiteral("/libexec/hnotes95/HNOTES95.HLP")}));
    // Links are resolved first, so the question is about the real file; a missing target gives an
    // empty path, which is not executable.
    EXPECT_TRUE(QFileInfo(QFileInfo(program).canonicalFilePath()).isExecutable());
    EXPECT_TRUE(NotesLocation::installed(QFileInfo(program).canonicalFilePath()));
}

} // namespace
