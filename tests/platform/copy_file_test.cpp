/*
 * Checks copyFileKeepingDate on real files in a temporary folder: the bytes, date and executable
 * permission of the copy, the destination it reports and what is left after a failure. The tests
 * write their sources with put, which gives them a fixed old date, make the copy and look at the
 * result through read and QFileInfo. The result object tests as true on success and carries an
 * error text otherwise. A last group uses a disk too small for two copies, where replacing a file
 * in the default way and removing it first end differently.
 */
#include "platform/files/copy_file.h"
#include "tests/support/small_disk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <unistd.h>

namespace {

// Far in the past, so a copy that merely got the current time cannot match it, and in whole
// seconds, so that a file system without finer times can hold it.
const QDateTime stamp = QDateTime(QDate(1997, 3, 5), QTime(14, 7, 19), Qt::UTC);

class CopyFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // The assertions leave only this function when they fail; the calling test is marked as failed
    // but runs on.
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        // Flushed before the date is set, since bytes written out later, at the close, would move
        // the modification time to the present.
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        // The marker tells a missing file from an empty one, which matters for the copy of size 0.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static QByteArray pattern(int size)
    {
        QByteArray b(size, Qt::Uninitialized);
        // The factor 7 alone repeats every 256 bytes, so each chunk of 8192 would look the same.
        // Adding the chunk number shifts them apart: byte 0 is 0 and byte 8192 is 1, so a chunk
        // that is repeated, lost or swapped shows up.
        for (int i = 0; i < size; ++i)
            b[i] = char((i * 7 + i / 8192) & 0xFF);
        return b;
    }

    QTemporaryDir dir;
};

class CopyFileSizeTest : public CopyFileTest, public ::testing::WithParamInterface<int>
{
};

// The copy reads in chunks of 8192 bytes and stops at the first short one: sizes around the
// chunk size are where that goes wrong.
TEST_P(CopyFileSizeTest, theCopyHasTheSameBytesAndTheSourcesDate)
{
    const QByteArray bytes = pattern(GetParam());
    put(QStringLiteral("HNOTES95.EXE"), bytes);
    const CopyFileResult r =
        copyFileKeepingDate(path(QStringLiteral("HNOTES95.EXE")), path(QStringLiteral("copy")));
    ASSERT_TRUE(r) << r.error.toStdString();
    EXPECT_EQ(r.destination, path(QStringLiteral("copy")));
    EXPECT_EQ(read(QStringLiteral("copy")), bytes);
    EXPECT_EQ(QFileInfo(path(QStringLiteral("copy"))).lastModified().toUTC(), stamp);
}

// With 8192 and 3 * 8192 the data ends exactly on a chunk, so the end shows only at the next,
// empty read. With 3 * 8192 + 5 the last chunk holds 5 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, CopyFileSizeTest,
                         ::testing::Values(0, 1, 8191, 8192, 8193, 3 * 8192, 3 * 8192 + 5));

TEST_F(CopyFileTest, aFolderAsDestinationTakesTheSourcesName)
{
    put(QStringLiteral("READ_ME.1ST"), "read me");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("HNotes95")));
    const CopyFileResult r =
        copyFileKeepingDate(path(QStringLiteral("READ_ME.1ST")), path(QStringLiteral("HNotes95")));
    ASSERT_TRUE(r) << r.error.toStdString();
    // The result names the file actually written inside the folder, not the folder that was
    // passed.
    EXPECT_EQ(r.destination, path(QStringLiteral("HNotes95/READ_ME.1ST")));
    EXPECT_EQ(read(QStringLiteral("HNotes95/READ_ME.1ST")), "read me");
}

TEST_F(CopyFileTest, aRelativeDestinationIsMadeFull)
{
    put(QStringLiteral("a"), "x");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const CopyFileResult r = copyFileKeepingDate(QStringLiteral("a"), QStringLiteral("b"));
    // The current folder belongs to the whole process, so it is put back before the result is
    // checked; a failed check then cannot leave later tests in the temporary folder.
    ASSERT_TRUE(QDir::setCurrent(before));
    ASSERT_TRUE(r) << r.error.toStdString();
    EXPECT_TRUE(QFileInfo(r.destination).isAbsolute());
    // Compared in canonical form, because the temporary folder may be reached through a symbolic
    // link and the two paths then be spelled differently.
    EXPECT_EQ(QFileInfo(r.destination).canonicalFilePath(),
              QFileInfo(path(QStringLiteral("b"))).canonicalFilePath());
}

TEST_F(CopyFileTest, anExistingFileIsReplacedAndAProgramStaysExecutable)
{
    put(QStringLiteral("hnotes95"), "new program");
    QFile::setPermissions(path(QStringLiteral("hnotes95")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // At 24 bytes this is longer than the 11 of the new program, so a copy that wrote over it
    // without shortening it would leave a tail.
    put(QStringLiteral("old"), "an older and longer copy");
    const CopyFileResult r =
        copyFileKeepingDate(path(QStringLiteral("hnotes95")), path(QStringLiteral("old")));
    ASSERT_TRUE(r) << r.error.toStdString();
    EXPECT_EQ(read(QStringLiteral("old")), "new program");
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("old"))).isExecutable());
}

struct FailureRow
{
    const char *name;
    const char *source;
    const char *destination;
    // Only the beginning is compared. For a folder as source the row leaves open which step
    // refuses it.
    const char *messageStart;
};

void PrintTo(const FailureRow &row, std::ostream *os)
{
    *os << row.name;
}

class CopyFileFailureTest : public CopyFileTest, public ::testing::WithParamInterface<FailureRow>
{
};

// The caller learns of the failure, and a destination that existed is left as it was.
TEST_P(CopyFileFailureTest, aFailedCopyIsReportedAndLeavesTheDestinationAlone)
{
    const FailureRow &row = GetParam();
    put(QStringLiteral("source"), "data");
    put(QStringLiteral("target"), "untouched");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const CopyFileResult r = copyFileKeepingDate(path(QString::fromLatin1(row.source)),
                                                 path(QString::fromLatin1(row.destination)));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.startsWith(QString::fromLatin1(row.messageStart))) << r.error.toStdString();
    EXPECT_EQ(read(QStringLiteral("target")), "untouched");
    // These are source and target; a partly written file left under another name would make a
    // third. The folder does not count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CopyFileFailureTest,
    ::testing::Values(FailureRow{"missingSource", "nothing", "target", "Cannot open"},
                      FailureRow{"sourceIsAFolder", "folder", "target", "Cannot "},
                      FailureRow{"destinationUnderAFile", "source", "target/inside",
                                 "Cannot create"},
                      FailureRow{"missingFolder", "source", "none/target", "Cannot create"}),
    [](const auto &row) { return std::string(row.param.name); });

// A disk with room for one copy of a file, holding an older copy of it.
class CopyFileSmallDiskTest : public CopyFileTest
{
protected:
    // A skip or a failed assertion in here keeps the test body from running, so the tests can rely
    // on a mounted disk with the old copy on it.
    void SetUp() override
    {
        CopyFileTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a disk needs root";
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("disk")));
        // 96k is 98304 bytes. The old copy of 60000 leaves at most 38304, too little for a second
        // one of that size.
        disk = std::make_unique<SmallDisk>(path(QStringLiteral("disk")), 0, "size=96k");
        if (!disk->mounted())
            GTEST_SKIP() << "cannot mount a small file system: " << disk->error();
        // Written after the mount; a file put there earlier would be hidden beneath the disk.
        put(QStringLiteral("disk/hnotes95"), QByteArray(60000, 'o'));
        put(QStringLiteral("hnotes95"), pattern(60000));
    }
    // The disk goes before the temporary folder that holds its mount point. After an early skip
    // the pointer may still be null, and reset then does nothing.
    void TearDown() override { disk.reset(); }

    QStringList onDisk() const { return QDir(path(QStringLiteral("disk"))).entryList(QDir::Files); }

    std::unique_ptr<SmallDisk> disk;
};

TEST_F(CopyFileSmallDiskTest, removingTheOldFileFirstMakesRoomForTheNewOne)
{
    const QString target = path(QStringLiteral("disk/hnotes95"));
    // By default the old file stays until the new one is complete, so both would need room at
    // once. The copy fails, with the old bytes intact and no partial file beside them.
    CopyFileResult r = copyFileKeepingDate(path(QStringLiteral("hnotes95")), target);
    EXPECT_FALSE(r);
    EXPECT_EQ(read(QStringLiteral("disk/hnotes95")), QByteArray(60000, 'o'));
    EXPECT_EQ(onDisk(), QStringList{QStringLiteral("hnotes95")});

    r = copyFileKeepingDate(path(QStringLiteral("hnotes95")), target, CopyReplacing::RemovingFirst);
    ASSERT_TRUE(r) << r.error.toStdString();
    EXPECT_EQ(read(QStringLiteral("disk/hnotes95")), pattern(60000));
    EXPECT_EQ(QFileInfo(target).lastModified().toUTC(), stamp);
    EXPECT_EQ(onDisk(), QStringList{QStringLiteral("hnotes95")});
}

TEST_F(CopyFileSmallDiskTest, removingFirstACopyThatDoesNotFitLeavesNothingOfThatName)
{
    // 120000 bytes exceed even the empty disk, so removing the old copy cannot help. This replaces
    // the source that the set-up wrote.
    put(QStringLiteral("hnotes95"), pattern(120000));
    const CopyFileResult r =
        copyFileKeepingDate(path(QStringLiteral("hnotes95")), path(QStringLiteral("disk")),
                            CopyReplacing::RemovingFirst);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Cannot write"))) << r.error.toStdString();
    // The price of removing first: the old copy is gone, and the partial new one has been cleared
    // away too.
    EXPECT_EQ(onDisk(), QStringList());
}

// A program run from the disk, copied to that same disk: its file must survive being both.
TEST_F(CopyFileSmallDiskTest, removingFirstAFileCopiedOntoItselfIsLeftAlone)
{
    const QString file = path(QStringLiteral("disk/hnotes95"));
    // Source and destination are one path, so removing the destination would delete the only bytes
    // there are to copy. The call must notice this and still report success.
    const CopyFileResult r = copyFileKeepingDate(file, file, CopyReplacing::RemovingFirst);
    ASSERT_TRUE(r) << r.error.toStdString();
    EXPECT_EQ(read(QStringLiteral("disk/hnotes95")), QByteArray(60000, 'o'));
}

} // namespace
