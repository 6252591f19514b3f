/*
 * Checks the choice of the folder that holds the notes: beside the executable, or in the person's
 * data folder when the program is installed or its folder may not be written. Each test builds a
 * small tree in a temporary folder, asks for the location with a data folder inside that tree, and
 * compares kind and path. Choosing and preparing are separate steps, and preparing is what makes
 * the data folder. The last test covers how the data folder itself is found from the environment.
 */
#include "store/notes_location.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permission bits with the set-id and sticky bits, or 0 when the path cannot be examined, so a
// missing folder fails a comparison with 0700.
unsigned mode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class NotesLocationTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &relative) const { return dir.filePath(relative); }

    // An executable file (any content will do) at the relative path, its folders made.
    QString program(const QString &relative) const
    {
        const QString file = path(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return file;
    }

    // The target is stored as given, so a relative one counts from the folder of the link and not
    // from the current folder.
    void link(const QString &target, const QString &relative) const
    {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        EXPECT_TRUE(QFile::link(target, path(relative)));
    }

    // Ends in a slash, as the chosen folder does; the tests compare the two as plain strings.
    QString dataNotes() const { return path(QStringLiteral("data/Harlix/Notes/")); }

    QTemporaryDir dir;
};

TEST_F(NotesLocationTest, aProgramFolderThePersonCanWriteKeepsTheNotesBesideTheExecutable)
{
    const QString exe = program(QStringLiteral("Harlix Notes 95/hnotes95"));
    const NotesLocation at = NotesLocation::choose(exe, path(QStringLiteral("data")));
    EXPECT_EQ(at.kind, NotesLocation::Kind::ProgramFolder);
    EXPECT_EQ(at.folder, path(QStringLiteral("Harlix Notes 95/")));
    EXPECT_TRUE(at.prepare());
    // Neither choosing nor preparing may leave an empty data folder behind when the notes stay
    // with the program.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data"))));
}

TEST_F(NotesLocationTest, anInstalledPrefixKeepsEachPersonsNotesInTheirDataFolder)
{
    // Whoever owns the prefix: a person's own ~/.local is shared by nobody, but a copy there is
    // still the installed one, and its notes must not depend on where it was installed.
    const QString exe = program(QStringLiteral("prefix/libexec/hnotes95/hnotes95"));
    // Being installed takes three things together: the executable in PREFIX/libexec/hnotes95, a
    // PREFIX/bin/hnotes95 that leads to that same file, and a PREFIX/share folder. The prefix here
    // can be written, which alone would have kept the notes beside the program.
    link(QStringLiteral("../libexec/hnotes95/hnotes95"), QStringLiteral("prefix/bin/hnotes95"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("prefix/share"))));

    EXPECT_TRUE(NotesLocation::installed(exe));
    const NotesLocation at = NotesLocation::choose(exe, path(QStringLiteral("data")));
    EXPECT_EQ(at.kind, NotesLocation::Kind::DataFolder);
    EXPECT_EQ(at.folder, dataNotes());
}

TEST_F(NotesLocationTest, aFolderThatOnlyLooksInstalledIsAProgramFolder)
{
    struct Case
    {
        const char *name;
        const char *binTarget; // what PREFIX/bin/hnotes95 leads to; null: nothing there
        bool share;
    } cases[] = {
        {"another program in bin", "../libexec/other/hnotes95", true},
        {"nothing in bin", nullptr, true},
        {"no share folder", "../libexec/hnotes95/hnotes95", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A tree for each case, such as "no-share-folder", so that a link or share folder made for
        // one cannot complete the layout of another.
        const QString root =
            QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString exe = program(root + QStringLiteral("/libexec/hnotes95/hnotes95"));
        program(root + QStringLiteral("/libexec/other/hnotes95"));
        if (c.binTarget)
            link(QLatin1String(c.binTarget), root + QStringLiteral("/bin/hnotes95"));
        if (c.share) {
            ASSERT_TRUE(QDir().mkpath(path(root + QStringLiteral("/share"))));
        }
        EXPECT_FALSE(NotesLocation::installed(exe));
        EXPECT_EQ(NotesLocation::choose(exe, path(QStringLiteral("data"))).kind,
                  NotesLocation::Kind::ProgramFolder);
    }
}

TEST_F(NotesLocationTest, aFolderThePersonCannotWriteKeepsTheNotesInTheirDataFolder)
{
    // Permission bits do not hold back the superuser, so the folder would count as writable and
    // the test would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes every folder; the package test runs this as nobody";
    const QString exe = program(QStringLiteral("shared/hnotes95"));
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("shared")),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const NotesLocation at = NotesLocation::choose(exe, path(QStringLiteral("data")));
    // Write permission comes back before the checks, since the temporary folder cannot delete the
    // file inside without it.
    QFile::setPermissions(path(QStringLiteral("shared")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(at.kind, NotesLocation::Kind::DataFolder);
    EXPECT_EQ(at.folder, dataNotes());
}

TEST_F(NotesLocationTest, aWriteProtectedDiskKeepsItsNotesWhereTheyAre)
{
    const QString disk = path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // Mounted read-only, unlike the test above, where the disk can be written but the permissions
    // forbid it. There the notes move to the data folder; here they stay, so the two reasons for a
    // failed write must be told apart.
    SmallDisk mounted(disk, MS_RDONLY, "size=64k");
    if (!mounted.mounted())
        GTEST_SKIP() << "cannot mount a disk here: " << mounted.error();
    const NotesLocation at =
        NotesLocation::choose(disk + QStringLiteral("/hnotes95"), path(QStringLiteral("data")));
    EXPECT_EQ(at.kind, NotesLocation::Kind::ProgramFolder);
    EXPECT_EQ(at.folder, disk + QLatin1Char('/'));
}

TEST_F(NotesLocationTest, theDataFolderIsMadeForThePersonAloneAndAnExistingOneIsLeftAsItIs)
{
    const NotesLocation at{NotesLocation::Kind::DataFolder, dataNotes()};
    ASSERT_TRUE(at.prepare());
    // The folders in between count as well: none of the three existed before, and each must be
    // closed to others, not just the last.
    for (const char *level : {"data", "data/Harlix", "data/Harlix/Notes"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(mode(path(QLatin1String(level))), 0700u);
    }

    // Stands for a person who has opened the folder to a group. Preparing again must succeed
    // without setting it back to 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(dataNotes()).constData(), 0750), 0);
    EXPECT_TRUE(at.prepare());
    EXPECT_EQ(mode(dataNotes()), 0750u);

    // A file where the folder should be: nothing is written, and the probe will tell.
    QFile blocker(path(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(
        (NotesLocation{NotesLocation::Kind::DataFolder, path(QStringLiteral("file/Notes/"))})
            .prepare());
}

TEST_F(NotesLocationTest, theDataHomeFollowsTheXdgRules)
{
    // Whether the variable was set is kept apart from its value, because an unset and an empty
    // variable both read as empty. The checks are EXPECTs, so a failing one still reaches the
    // restoring at the end, and later tests in the process find the environment as it was.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("elsewhere"))));
    EXPECT_EQ(NotesLocation::dataHome(), path(QStringLiteral("elsewhere")));
    // The XDG rules accept absolute paths only, so a relative value is passed over and the default
    // below the home folder is used.
    qputenv("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(NotesLocation::dataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
}

} // namespace
