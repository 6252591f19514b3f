/*
 * Runs the copy to a floppy drive on a temporary program folder and a temporary mount point, then
 * checks the boxes shown, the files that arrived and the state of the cursor. FloppyCopyBase makes
 * the folders and source files; a test changes them, calls copyToA() and reads the results through
 * texts(), onDisk() and diskFile(). FloppyCopyTest leaves the mount point a plain folder, while
 * FloppyDiskTest mounts a disk over it or skips. The shown boxes add up from run to run, so a test
 * that copies more than once clears them in between.
 */
#include "platform/files/drive_state.h"
#include "setup/distribution_files.h"
#include "setup/floppy_copy.h"
#include "tests/support/fake_services.h"
#include "tests/support/floppy_disk.h"
#include "tests/support/small_disk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

using Kind = MessageBoxes::Kind;
using Answer = MessageBoxes::Answer;

const QString insertA = QStringLiteral("Please insert a disk in drive A:");
const QString writeErrorA = QStringLiteral(
    "Error writing to drive A:\nPlease try again with another disk at a later time.");

// A program folder holding the whole distribution, a drive A: with nothing mounted, and the
// scripted boxes and cursor.
class FloppyCopyBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("program")));
        // A blank in the mount point, as the mount table writes it escaped.
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("drive a")));
        program = root.filePath(QStringLiteral("program")) + QLatin1Char('/');
        mountPoint = root.filePath(QStringLiteral("drive a"));
        for (const QString &name : distributionFiles())
            putSource(name, "the file " + name.toUtf8());
        putSource(QStringLiteral("1.___"), "welcome note");
        putSource(QStringLiteral("2.___"), "formatting note");
    }

    // Calling it again for the same name replaces the contents but gives the same date, which lets
    // a test offer a changed file that looks no newer. A failed ASSERT here ends only this helper,
    // so the calling test goes on, though it counts as failed.
    void putSource(const QString &name, const QByteArray &bytes)
    {
        QFile f(program + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        // Closing writes out the buffered bytes before the time is set; bytes written afterwards
        // would give the file a new time. The second open uses ReadWrite because WriteOnly alone
        // would empty the file.
        f.close();
        // Even seconds, which a FAT disk can hold.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 18)),
                                  QFileDevice::FileModificationTime));
    }

    void copyToA()
    {
        FloppyCopy(messages, cursor, program).run({QStringLiteral("A:"), mountPoint});
    }

    QString target() const { return mountPoint + QStringLiteral("/HNotes95"); }
    QStringList onDisk() const
    {
        // A folder that was never made gives an empty list. Sorting comes after the change to
        // upper case, so that the order does not depend on the case the disk reports.
        QStringList names = QDir(target()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        for (QString &n : names)
            n = n.toUpper(); // the FAT disk may show short names in either case
        names.sort();
        return names;
    }
    // A file that cannot be opened gives a text no test writes, so it cannot be mistaken for an
    // empty file.
    QByteArray diskFile(const QString &name) const
    {
        QFile f(QDir(target()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList texts() const
    {
        QStringList t;
        for (const auto &s : messages.shown)
            t << s.text;
        return t;
    }
    QString finalBox() const
    {
        return QStringLiteral("Harlix Notes 95 has been copied to ") + mountPoint +
               QStringLiteral("/HNotes95\nThank you.\n\nHarlixSoft");
    }

    QTemporaryDir root;
    QString program;
    QString mountPoint;
    FakeMessageBoxes messages;
    FakeCursor cursor;
};

using FloppyCopyTest = FloppyCopyBase;

TEST_F(FloppyCopyTest, aMissingDistributionFileEndsTheCommandBeforeTheDriveIsTouched)
{
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{QStringLiteral("HNOTES95.CNT")}, QStringLiteral("HNOTES95.CNT")},
        // The first missing name in the list's order is the one named.
        {{QStringLiteral("HNOTES95.HLP"), QStringLiteral("VENDINFO.DIZ")},
         QStringLiteral("VENDINFO.DIZ")},
    };
    for (const auto &[missing, named] : cases) {
        SCOPED_TRACE(named.toStdString());
        messages.shown.clear();
        for (const QString &name : missing)
            ASSERT_TRUE(QFile::rename(program + name, program + name + ".away"));
        copyToA();
        // The drive has no disk here either, yet only this box appears, without insertA: the files
        // are looked for before the drive.
        ASSERT_EQ(texts(), QStringList{QStringLiteral("Could not find the file \"") + named +
                                       QStringLiteral("\".\nPlease make sure all files are in "
                                                      "this directory before copying.")});
        EXPECT_EQ(messages.shown[0].kind, Kind::Error);
        EXPECT_TRUE(QDir(mountPoint).isEmpty());
        EXPECT_FALSE(cursor.busy);
        for (const QString &name : missing)
            ASSERT_TRUE(QFile::rename(program + name + ".away", program + name));
    }
}

TEST_F(FloppyCopyTest, withNoDiskMountedNothingIsWrittenToTheFolderThatStandsForTheDrive)
{
    // Guards the whole test: the folder exists and can be written, so only the mount state tells
    // it from a drive with a disk.
    ASSERT_FALSE(DriveState::mounted(mountPoint));
    struct Case
    {
        Answer answer;
        QStringList boxes;
    };
    // Cancel ends the command after the first box; Ok goes on, still finds no disk and adds the
    // write error.
    const std::vector<Case> cases = {
        {Answer::Cancel, {insertA}},
        {Answer::Ok, {insertA, writeErrorA}},
    };
    for (const Case &c : cases) {
        messages.shown.clear();
        messages.answers = {c.answer};
        copyToA();
        EXPECT_EQ(texts(), c.boxes);
        EXPECT_EQ(messages.shown[0].kind, Kind::Information);
        EXPECT_EQ(messages.shown[0].buttons, MessageBoxes::Buttons::OkCancel);
        EXPECT_TRUE(QDir(mountPoint).isEmpty());
        EXPECT_FALSE(cursor.busy);
    }
    // A mount point that is not even there is a drive without a disk as well.
    messages.shown.clear();
    mountPoint = root.filePath(QStringLiteral("no such folder"));
    copyToA();
    EXPECT_EQ(texts(), (QStringList{insertA, writeErrorA}));
    // A copy that made the missing folders of its target path would create it.
    EXPECT_FALSE(QFileInfo::exists(mountPoint));
}

// Every case on both kinds of disk.
class FloppyDiskTest : public FloppyCopyBase,
                       public ::testing::WithParamInterface<FloppyDisk::Format>
{
protected:
    void SetUp() override
    {
        // The base comes first because it makes the folder the disk is mounted over and the one
        // that holds the image.
        FloppyCopyBase::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a disk needs root";
        disk = std::make_unique<FloppyDisk>(GetParam(), root.filePath(QStringLiteral("floppy.img")),
                                            mountPoint);
        // The reason is copied into why before the disk is let go. The tests then count as
        // skipped, not failed, on a machine that cannot provide this kind of disk.
        if (const QString why = disk->error(); !why.isEmpty()) {
            disk.reset();
            GTEST_SKIP() << why.toStdString();
        }
        ASSERT_TRUE(DriveState::mounted(mountPoint));
    }

    void TearDown() override { disk.reset(); }

    std::unique_ptr<FloppyDisk> disk;
};

TEST_P(FloppyDiskTest, anEmptyDiskReceivesElevenFilesWithTheirDatesAndTheBoxNamesTheRealPath)
{
    copyToA();
    EXPECT_EQ(texts(), QStringList{finalBox()});
    EXPECT_EQ(messages.shown[0].kind, Kind::Information);
    // Each sample arrives twice, once under its own name and once as .HQN with the same contents.
    // These four names and the seven distribution files make the eleven.
    QStringList expected;
    for (const QString &name : distributionFiles())
        expected << name.toUpper();
    expected << "1.HQN"
             << "1.___"
             << "2.HQN"
             << "2.___";
    expected.sort();
    EXPECT_EQ(onDisk(), expected);
    for (const QString &name : distributionFiles())
        EXPECT_EQ(diskFile(name), "the file " + name.toUtf8());
    EXPECT_EQ(diskFile("1.HQN"), "welcome note");
    EXPECT_EQ(diskFile("2.___"), "formatting note");
    EXPECT_EQ(QFileInfo(QDir(target()).filePath("READ_ME.1ST")).lastModified(),
              QFileInfo(program + "READ_ME.1ST").lastModified());
    EXPECT_FALSE(cursor.busy);
}

// The program takes most of the disk: what is left beside the first copy is neither the free
// space the command asks for nor room for a second program beside the first.
TEST_P(FloppyDiskTest, aSecondCopyRefreshesEverythingButKeepsTheNotesAlreadyOnTheDisk)
{
    putSource(QStringLiteral("hnotes95"), QByteArray(900000, 'p'));
    copyToA();
    ASSERT_EQ(texts(), QStringList{finalBox()});
    {
        QFile note(QDir(target()).filePath("1.HQN"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("changed by the friend");
    }
    putSource(QStringLiteral("1.___"), "a newer welcome");
    putSource(QStringLiteral("READ_ME.1ST"), "newer text");
    // Same size and same date as the first program, only other bytes, so a copy that skips files
    // by size and date would fail here.
    putSource(QStringLiteral("hnotes95"), QByteArray(900000, 'q'));
    messages.shown.clear();
    copyToA();
    EXPECT_EQ(texts(), QStringList{finalBox()});
    EXPECT_EQ(onDisk().size(), 11);
    EXPECT_EQ(diskFile("1.HQN"), "changed by the friend");
    EXPECT_EQ(diskFile("1.___"), "a newer welcome");
    EXPECT_EQ(diskFile("READ_ME.1ST"), "newer text");
    EXPECT_EQ(diskFile("hnotes95"), QByteArray(900000, 'q'));
    EXPECT_EQ(QFileInfo(QDir(target()).filePath("hnotes95")).lastModified(),
              QFileInfo(program + "hnotes95").lastModified());
}

TEST_P(FloppyDiskTest, aMissingSampleIsReportedAndTheOtherStillArrives)
{
    ASSERT_TRUE(QFile::remove(program + "1.___"));
    // Starts as true so that the check below fails if no box is ever shown.
    bool busyDuringReport = true;
    messages.whileShown = [&] {
        // Only the first box counts. The final one brings the size to 2 and so cannot overwrite
        // the value.
        if (messages.shown.size() == 1)
            busyDuringReport = cursor.busy;
    };
    copyToA();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Could not find the file\n\"") + program +
                                        QStringLiteral("1.___\"\nThe installation is not "
                                                       "complete but will run."),
                                    finalBox()}));
    EXPECT_EQ(messages.shown[0].kind, Kind::Error);
    EXPECT_FALSE(busyDuringReport);
    // Eleven less two: without 1.___ there is neither that file nor 1.HQN.
    EXPECT_EQ(onDisk().size(), 9);
    EXPECT_EQ(diskFile("2.HQN"), "formatting note");
    EXPECT_EQ(diskFile("2.___"), "formatting note");
}

TEST_P(FloppyDiskTest, aFullDiskStopsWithItsBoxAndTooLittleSpaceIsRefusedFirst)
{
    struct Case
    {
        const char *what;
        qint64 spare;
        QString box;
        Kind kind;
    };
    // The program is 800000 bytes. With 500000 spare the copy is refused by the check; with 700000
    // it passes the check and then runs out of room at the program, so the space asked for lies
    // between the two and is less than the program needs. The order matters, since the checks
    // after the loop look at what the second case leaves.
    const std::vector<Case> cases = {
        {"too little space", 500000,
         QStringLiteral("There is not enough free space on drive A:\nInsert another floppy disk "
                        "and try again at a later time."),
         Kind::Information},
        {"space enough by the check, not for the program", 700000, writeErrorA, Kind::Error},
    };
    putSource(QStringLiteral("hnotes95"), QByteArray(800000, 'x'));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        const QString filler = mountPoint + QStringLiteral("/FILLER");
        ASSERT_TRUE(SmallDisk::fillUpTo(filler, c.spare));
        copyToA();
        EXPECT_EQ(texts(), QStringList{c.box});
        EXPECT_EQ(messages.shown[0].kind, c.kind);
        EXPECT_FALSE(cursor.busy);
        // A copy that failed must not go on to the notes.
        EXPECT_FALSE(QFileInfo::exists(QDir(target()).filePath("1.HQN")));
        ASSERT_TRUE(QFile::remove(filler));
    }
    // What was copied before the failure stays; the file that did not fit leaves nothing.
    EXPECT_EQ(diskFile("VENDINFO.DIZ"), "the file VENDINFO.DIZ");
    EXPECT_FALSE(QFileInfo::exists(QDir(target()).filePath("hnotes95")));
}

INSTANTIATE_TEST_SUITE_P(Disks, FloppyDiskTest,
                         ::testing::Values(FloppyDisk::Format::Fat, FloppyDisk::Format::Tmpfs),
                         [](const auto &testInfo) {
                             return std::string(FloppyDisk::name(testInfo.param));
                         });

} // namespace
