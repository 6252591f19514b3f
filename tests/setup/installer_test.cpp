/*
 * Runs the installer from its first question to its last message on real files in a temporary
 * folder, with the input box, message boxes, Program Manager and cursor replaced by fakes that
 * record what they are asked. install() queues the answers, makes one run and returns its outcome;
 * the tests then compare folders, messages and menu commands. Two parameterised suites cover
 * refused destinations and missing files, and the last fixture mounts a small disk for drives that
 * are read-only or full. The fakes keep their records between runs, so a test that installs twice
 * clears the messages in between.
 */
#include "setup/installer.h"

#include "setup/distribution_files.h"
#include "tests/support/fake_services.h"
#include "tests/support/small_disk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

using Kind = MessageBoxes::Kind;
using Outcome = Installer::Outcome;

const QString title = QStringLiteral("Harlix Notes 95");
// Given in UTC and whole seconds, so that neither the local time zone nor a coarse file clock
// upsets the comparison.
const QDateTime shipped = QDateTime(QDate(1997, 3, 5), QTime(14, 7, 18), Qt::UTC);

// A file that cannot be opened gives a text of its own, which keeps it apart from an empty file.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A distribution folder, an empty home and the floppies' mount points, with the installer on
// scripted services. Every file of the distribution holds its own name.
class InstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        source = root.filePath(QStringLiteral("distribution"));
        home = root.filePath(QStringLiteral("home"));
        for (const QString &folder : {source, home})
            ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString &name : shippedFiles())
            put(source + u'/' + name, name.toUtf8());
    }

    // The two samples are not part of distributionFiles(), the list handed to the installer, which
    // has to deal with them by itself.
    static QStringList shippedFiles()
    {
        return distributionFiles() + QStringList{QStringLiteral("1.___"), QStringLiteral("2.___")};
    }

    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        // Bytes still in the buffer would be written on closing, after the date is set, and would
        // renew the modification time.
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(shipped, QFileDevice::FileModificationTime));
    }

    // Answers the input box in turn; a Cancel is confirmed, so the run always ends.
    Outcome install(std::initializer_list<QString> answers)
    {
        // Added behind whatever the test has queued already, so a test can put a Cancel in front.
        for (const QString &a : answers)
            fakes.inputBox->answers.push_back(a);
        // The paths go in as title, source, home, drive A and drive B. The last argument stands in
        // for waiting and for bringing the window forward, so a run takes no real pauses.
        Installer installer(fakes.services,
                            {title, source, home, root.filePath(QStringLiteral("floppy0")),
                             root.filePath(QStringLiteral("floppy1"))},
                            distributionFiles(),
                            {[this](int seconds) { pauses << seconds; }, [this] { ++fronts; }});
        // Each call makes its own Installer: only the disk and the fakes carry anything from one
        // run to the next.
        return installer.run();
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : fakes.messages->shown)
            texts << m.text;
        return texts;
    }

    // Leaves out subfolders and hidden files. A test that must see those lists the folder itself.
    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    static QStringList installedFiles()
    {
        // The notes made from the samples come on top of the shipped files.
        QStringList all =
            shippedFiles() + QStringList{QStringLiteral("1.HQN"), QStringLiteral("2.HQN")};
        // Lists are compared entry by entry, so this order has to agree with the one from
        // filesIn(): "1.HQN" comes before "1.___", as H sorts before the underscore.
        all.sort();
        return all;
    }

    // The order matters as well as the text: the group comes first, then the program and the help.
    // For "/h/Notes" the second line is [AddItem("/h/Notes/hnotes95",Harlix Notes 95)].
    QStringList menuCommands(const QString &destination) const
    {
        return {QStringLiteral("[CreateGroup(Harlix Notes 95)]\r\n"),
                QStringLiteral("[AddItem(\"%1/hnotes95\",Harlix Notes 95)]\r\n").arg(destination),
                QStringLiteral("[AddItem(\"%1/HNotes95.HLP\",Harlix Notes 95 Help)]\r\n")
                    .arg(destination)};
    }

    QTemporaryDir root;
    QString source, home;
    FakeServices fakes;
    // Lengths in seconds, in the order the installer asked for them.
    QList<int> pauses;
    int fronts = 0;
};

TEST_F(InstallerTest, aNewInstallationCopiesEverythingWithItsDatesAndAddsTheMenuItems)
{
    // With this folder present the proposed path lies inside it. Without it the proposal is
    // directly under the home folder, as the refusal test below expects.
    ASSERT_TRUE(QDir(home).mkdir(QStringLiteral("Program Files")));
    const QString destination = home + QStringLiteral("/Program Files/Notes");

    // The trailing separator is dropped.
    EXPECT_EQ(install({destination + u'/'}), Outcome::Installed);

    ASSERT_EQ(fakes.inputBox->asked.size(), 1u);
    EXPECT_EQ(fakes.inputBox->asked[0].caption, title);
    EXPECT_EQ(fakes.inputBox->asked[0].prompt, QStringLiteral("Destination path to install in:"));
    EXPECT_EQ(fakes.inputBox->asked[0].value, home + QStringLiteral("/Program Files/") + title);

    EXPECT_EQ(filesIn(destination), installedFiles());
    for (const QString &name : shippedFiles()) {
        EXPECT_EQ(contents(destination + u'/' + name), name.toUtf8()) << qPrintable(name);
        // The copies carry the date of the shipped file, not the time of the installation.
        EXPECT_EQ(QFileInfo(destination + u'/' + name).lastModified(), shipped) << qPrintable(name);
    }
    // The samples become the first two notes, and stay beside them.
    EXPECT_EQ(contents(destination + QStringLiteral("/1.HQN")), "1.___");
    EXPECT_EQ(contents(destination + QStringLiteral("/2.HQN")), "2.___");

    EXPECT_EQ(fakes.programManager->commands, menuCommands(destination));
    // Each command is given three seconds with the window kept painted and brought forward.
    EXPECT_EQ(pauses, (QList<int>{3, 3, 3, 0}));
    // As many as there are pauses: the window comes forward as often as the installer waits.
    EXPECT_EQ(fronts, 4);
    EXPECT_EQ(messageTexts(),
              QStringList{title + QStringLiteral(" has been set up successfully!")});
    EXPECT_EQ(fakes.messages->shown[0].kind, Kind::Information);
    // The busy cursor has to be taken back by the end of the run.
    EXPECT_FALSE(fakes.cursor->busy);
}

struct Refusal
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    const char *answer; // "~" is the home folder, "@" the test's folder
    Kind kind;
    // "@" is replaced here in the same way as in the answer.
    const char *message;
};

class RefusedDestination : public InstallerTest, public ::testing::WithParamInterface<Refusal>
{
};

// A refused answer asks again with the default proposed anew; nothing is made anywhere.
TEST_P(RefusedDestination, isRefusedWithItsMessageAndAskedForAgain)
{
    // Only the first floppy folder is made. The second stays absent, to show that its path is
    // refused even when nothing is there.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("floppy0")));
    // A folder without an installation in it, which must not be taken for one to upgrade.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("existing/folder")));
    const QString answer = QString::fromUtf8(GetParam().answer).replace(u'@', root.path());
    // Taken after the folders above are made, so that any difference later comes from the
    // installer.
    const QStringList before = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // The single answer is refused, the second question finds none left and counts as Cancel, and
    // the confirmation ends the run.
    EXPECT_EQ(install({answer}), Outcome::Cancelled);

    // First the refusal, then the question whether to cancel.
    ASSERT_EQ(fakes.messages->shown.size(), 2u);
    EXPECT_EQ(fakes.messages->shown[0].kind, GetParam().kind);
    EXPECT_EQ(fakes.messages->shown[0].text.toStdString(),
              QString::fromUtf8(GetParam().message).replace(u'@', root.path()).toStdString());
    EXPECT_EQ(
        fakes.messages->shown[1].text,
        QStringLiteral("Are you sure you want to cancel the installation of Harlix Notes 95?"));
    ASSERT_EQ(fakes.inputBox->asked.size(), 2u);
    // The default comes back, not the refused answer.
    EXPECT_EQ(fakes.inputBox->asked[1].value, home + u'/' + title);
    // This listing covers only the top level of the test's folder, so the home folder is looked at
    // separately.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(filesIn(home).isEmpty());
    EXPECT_TRUE(fakes.programManager->commands.isEmpty());
}

// Trailing separators are dropped before the path is judged, which is why the message about the
// existing folder ends without one. Only the last level of a path is created: "@/new/deeper" fails
// because "@/new" is missing. The last row climbs two levels from "existing/folder" back to the
// test's folder and then names a file of the distribution.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedDestination,
    ::testing::Values(
        Refusal{"relativePath", "Harlix Notes 95", Kind::Information,
                "Please specify a drive-letter and the full path."},
        Refusal{"insideDriveA", "@/floppy0/notes/", Kind::Information,
                "You cannot install to a floppy-drive.\nPlease try again."},
        Refusal{"driveBNotMounted", "@/floppy1/x", Kind::Information,
                "You cannot install to a floppy-drive.\nPlease try again."},
        Refusal{"existingOtherFolder", "@/existing/folder/", Kind::Error,
                "The directory you specified \"@/existing/folder\"\nalready exists. Please enter "
                "a unique directory name."},
        Refusal{"twoMissingLevels", "@/new/deeper", Kind::Error,
                "Could not create the directory you specified. Please try again."},
        Refusal{"aFileInTheWay", "@/existing/folder/../../distribution/READ_ME.1ST", Kind::Error,
                "Could not create the directory you specified. Please try again."}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(InstallerTest, cancellingAndThenGoingOnAsksAgain)
{
    // An empty optional is the Cancel button. It is queued before install() adds the real path, so
    // it is used first.
    fakes.inputBox->answers.push_back(std::nullopt);
    // Answers the question whether to cancel with No, which leads back to the input box.
    fakes.messages->answers = {MessageBoxes::Answer::No};
    EXPECT_EQ(install({home + QStringLiteral("/Notes")}), Outcome::Installed);
    EXPECT_EQ(fakes.inputBox->asked.size(), 2u);
    EXPECT_EQ(filesIn(home + QStringLiteral("/Notes")), installedFiles());
}

TEST_F(InstallerTest, anExistingInstallationIsUpgradedAndItsNotesKept)
{
    const QString destination = home + QStringLiteral("/Notes");
    ASSERT_TRUE(QDir().mkpath(destination));
    put(destination + QStringLiteral("/hnotes95"), "old program");
    put(destination + QStringLiteral("/1.HQN"), "my first note");
    // In lower case on purpose: it has to count as the second note, or a fresh 2.HQN would be made
    // from the sample beside it.
    put(destination + QStringLiteral("/2.hqn"), "my second note");
    put(destination + QStringLiteral("/1.___"), "old sample");

    // The folder exists but already holds the program, so it is upgraded where the empty folder in
    // the refusal table is turned away.
    EXPECT_EQ(install({destination}), Outcome::Upgraded);

    EXPECT_EQ(contents(destination + QStringLiteral("/hnotes95")), "hnotes95");
    EXPECT_EQ(contents(destination + QStringLiteral("/1.HQN")), "my first note");
    EXPECT_EQ(contents(destination + QStringLiteral("/2.hqn")), "my second note");
    // The samples themselves are replaced by the new ones; only the notes made from them are left
    // alone.
    EXPECT_EQ(contents(destination + QStringLiteral("/1.___")), "1.___");
    EXPECT_EQ(contents(destination + QStringLiteral("/2.___")), "2.___");
    EXPECT_FALSE(QFile::exists(destination + QStringLiteral("/2.HQN")));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Upgrade complete!")});
    // An upgrade sends no menu commands.
    EXPECT_TRUE(fakes.programManager->commands.isEmpty());
}

TEST_F(InstallerTest, theFolderItRunsFromGetsOnlyTheMenuItems)
{
    const QStringList before = filesIn(source);
    EXPECT_EQ(install({source}), Outcome::Installed);
    // No file is added, so the samples are not turned into notes here either.
    EXPECT_EQ(filesIn(source), before);
    EXPECT_EQ(fakes.programManager->commands, menuCommands(source));
    EXPECT_EQ(messageTexts(),
              QStringList{title + QStringLiteral(" has been set up successfully!")});
}

struct MissingFile
{
    const char *name;
    const char *file;
    // Only the closing sentence; the test builds the part with the path in front of it.
    const char *message;
    // Names separated by single spaces, all of them absent from the result.
    const char *notInstalled;
};

class MissingFromTheDistribution : public InstallerTest,
                                   public ::testing::WithParamInterface<MissingFile>
{
};

TEST_P(MissingFromTheDistribution, givesOneBoxAndTheInstallationGoesOn)
{
    ASSERT_TRUE(QFile::remove(source + u'/' + QLatin1String(GetParam().file)));
    const QString destination = home + QStringLiteral("/Notes");

    EXPECT_EQ(install({destination}), Outcome::Installed);

    QStringList expected = installedFiles();
    // "2.___ 2.HQN" takes two names off the expected list, "VENDINFO.DIZ" takes one.
    for (const QString &name : QString::fromLatin1(GetParam().notInstalled).split(u' '))
        expected.removeOne(name);
    EXPECT_EQ(filesIn(destination), expected);
    const QString message = QStringLiteral("Could not find the file\n\"%1/%2\"\n")
                                .arg(source, QLatin1String(GetParam().file)) +
                            QLatin1String(GetParam().message);
    // The error comes first and the message of success still follows.
    EXPECT_EQ(messageTexts(), QStringList({message, title + QStringLiteral(" has been set up "
                                                                           "successfully!")}));
    EXPECT_EQ(fakes.messages->shown[0].kind, Kind::Error);
    EXPECT_EQ(fakes.programManager->commands.size(), 3);
}

// A missing sample costs two files, itself and the note that would be made from it, and has a
// closing sentence of its own.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingFromTheDistribution,
    ::testing::Values(MissingFile{"vendorInformation", "VENDINFO.DIZ",
                                  "You may encounter errors running this program.", "VENDINFO.DIZ"},
                      MissingFile{"secondSample", "2.___",
                                  "The installation is not complete but will run.", "2.___ 2.HQN"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(InstallerTest, aRefusedMenuCommandStillSendsTheOthersAndSaysWhereTheProgramIs)
{
    // One answer for each command in turn: the group is made, the program's item is refused, the
    // help's item is accepted.
    fakes.programManager->answers = {true, false, true};
    const QString destination = home + QStringLiteral("/Notes");
    EXPECT_EQ(install({destination}), Outcome::MenuItemsFailed);
    EXPECT_EQ(fakes.programManager->commands, menuCommands(destination));
    // This box replaces the message of success, it does not come in addition to it.
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("There was a problem installing Start Menu items for "
                                         "Harlix Notes 95.\nYou can still run Harlix Notes 95 "
                                         "with the Explorer in folder\n") +
                          destination});
    EXPECT_EQ(fakes.messages->shown[0].kind, Kind::Error);
}

// Drives of their own: a read-only one stands for a CD-ROM, a nearly full one for a disk that
// fills up during the copy.
class InstallerOnItsOwnDisk : public InstallerTest
{
protected:
    // The disk is a tmpfs mounted on a folder inside the test's own; flags and options go to the
    // mount, such as "size=64k" for its capacity.
    void mount(unsigned long flags, const char *options)
    {
        disk = root.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(disk));
        mounted = std::make_unique<SmallDisk>(disk, flags, options);
        if (!mounted->mounted())
            GTEST_SKIP() << "cannot mount a tmpfs here: " << mounted->error();
    }
    QString disk;
    // Belongs to the derived class, so it is destroyed before the base's temporary folder, which
    // holds the mount point.
    std::unique_ptr<SmallDisk> mounted;
};

TEST_F(InstallerOnItsOwnDisk, aDriveThatCannotBeWrittenIsRefusedAsACdRom)
{
    mount(MS_RDONLY, "size=64k");
    EXPECT_EQ(install({disk + QStringLiteral("/Notes")}), Outcome::Cancelled);
    // Guards the index below; the question about cancelling follows the refusal and is not looked
    // at here.
    ASSERT_GE(fakes.messages->shown.size(), 1u);
    EXPECT_EQ(fakes.messages->shown[0].text,
              QStringLiteral("You cannot install to a CD-ROM drive.\nPlease try agin."));
}

// A full disk: the copy is reported with the system's reason, and what the attempt made is
// taken away again, so that the same folder is accepted once there is room.
TEST_F(InstallerOnItsOwnDisk, aCopyThatFailsSaysWhyAndLeavesNothingInTheWayOfAnotherTry)
{
    // A tmpfs hands out whole pages. With pages of 4 KiB this is 64 of them, and the program below
    // takes 50, so the second attempt has 14 for the folder's other files. A longer distribution
    // list may need a larger disk.
    mount(0, "size=256k");
    // Room for the folder and a few small files, not for the program.
    put(source + QStringLiteral("/hnotes95"), QByteArray(200 * 1024, 'x'));
    const QString filler = disk + QStringLiteral("/filler");
    ASSERT_TRUE(SmallDisk::fillUpTo(filler, 40 * 1024));
    const QString destination = disk + QStringLiteral("/Notes");

    EXPECT_EQ(install({destination}), Outcome::CopyFailed);

    ASSERT_EQ(fakes.messages->shown.size(), 1u);
    EXPECT_EQ(fakes.messages->shown[0].kind, Kind::Error);
    // The reason is taken from the system at run time, so the test does not depend on the wording
    // of one C library.
    EXPECT_EQ(
        fakes.messages->shown[0].text.toStdString(),
        QStringLiteral("Could not copy the file\n\"%1/hnotes95\"\nto the folder\n\"%2\"\n"
                       "Cannot write \"%2/hnotes95\": %3\nThe files copied so far were removed "
                       "again.")
            .arg(source, destination, QString::fromLocal8Bit(std::strerror(ENOSPC)))
            .toStdString());
    EXPECT_TRUE(fakes.programManager->commands.isEmpty());
    // Hidden entries are listed too, so that a leftover temporary file would show. The destination
    // folder itself must be gone as well.
    EXPECT_EQ(QDir(disk)
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                  .join(u' ')
                  .toStdString(),
              "filler");

    ASSERT_TRUE(QFile::remove(filler));
    // The fake keeps earlier messages, and the failed attempt's error would otherwise be compared
    // with the success below.
    fakes.messages->shown.clear();
    // Had the first attempt left an empty folder behind, it would now be refused as an existing
    // directory.
    EXPECT_EQ(install({destination}), Outcome::Installed);
    EXPECT_EQ(filesIn(destination), installedFiles());
    EXPECT_EQ(messageTexts(),
              QStringList{title + QStringLiteral(" has been set up successfully!")});
}

// An upgrade that fails keeps the folder and its notes; the files it added are taken away, while
// those it replaced stay replaced, each one whole.
TEST_F(InstallerOnItsOwnDisk, anUpgradeThatFailsKeepsTheFolderAndItsNotes)
{
    mount(0, "size=256k");
    const QString destination = disk + QStringLiteral("/Notes");
    ASSERT_TRUE(QDir().mkpath(destination));
    put(destination + QStringLiteral("/hnotes95"), "old program");
    put(destination + QStringLiteral("/1.HQN"), "my first note");
    // This time the large file is one that comes after the program in the copy, so hnotes95 has
    // been replaced by the time the disk is full.
    put(source + QStringLiteral("/HNOTES95.CNT"), QByteArray(200 * 1024, 'x'));
    ASSERT_TRUE(SmallDisk::fillUpTo(disk + QStringLiteral("/filler"), 40 * 1024));

    EXPECT_EQ(install({destination}), Outcome::CopyFailed);

    // Nothing added by the attempt remains, neither the samples nor a partial HNOTES95.CNT.
    EXPECT_EQ(filesIn(destination),
              QStringList({QStringLiteral("1.HQN"), QStringLiteral("hnotes95")}));
    EXPECT_EQ(contents(destination + QStringLiteral("/1.HQN")), "my first note");
    // The new contents, since a replaced file is not turned back to the old one.
    EXPECT_EQ(contents(destination + QStringLiteral("/hnotes95")), "hnotes95");
}

} // namespace
