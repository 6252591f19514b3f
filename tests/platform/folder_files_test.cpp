#include "platform/folder_files.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool put(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small file system of our own; mounting needs privileges, so tests skip without them.
class Mount
{
public:
    Mount(const QString &where, unsigned long flags, const char *options)
        : m_where(QFile::encodeName(where))
    {
        if (::mount("tmpfs", m_where.constData(), "tmpfs", flags, options) == 0)
            m_mounted = true;
        else
            m_error = std::strerror(errno);
    }
    ~Mount()
    {
        if (m_mounted && ::umount(m_where.constData()) != 0)
            ADD_FAILURE() << "could not unmount " << m_where.constData();
    }
    bool mounted() const { return m_mounted; }
    const char *error() const { return m_error; }

private:
    QByteArray m_where;
    bool m_mounted = false;
    const char *m_error = "";
};

class FolderFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString at(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    FolderFiles m_files{m_dir.path()};
};

TEST_F(FolderFilesTest, folderEndsWithOneSeparator)
{
    EXPECT_EQ(m_files.folder(), m_dir.path() + '/');
    EXPECT_EQ(FolderFiles(m_dir.path() + '/').folder(), m_dir.path() + '/');
}

TEST_F(FolderFilesTest, namesFindTheExistingFileIgnoringCase)
{
    ASSERT_TRUE(put(at("7.hqn"), "seven"));

    EXPECT_EQ(m_files.path("7.HQN"), at("7.hqn"));
    EXPECT_TRUE(m_files.exists("7.HQN"));
    EXPECT_EQ(m_files.size("7.Hqn"), 5);
    QByteArray data;
    EXPECT_TRUE(m_files.read("7.HQN", &data));
    EXPECT_EQ(data, "seven");
    EXPECT_TRUE(m_files.remove("7.HQN"));
    EXPECT_TRUE(entries(m_dir.path()).isEmpty());
}

TEST_F(FolderFilesTest, aMissingNameKeepsItsSpelling)
{
    EXPECT_EQ(m_files.path("8.HQN"), at("8.HQN"));
    EXPECT_FALSE(m_files.exists("8.HQN"));
    EXPECT_EQ(m_files.size("8.HQN"), -1);
    EXPECT_FALSE(m_files.remove("8.HQN"));
    QByteArray data = "untouched";
    QString error;
    EXPECT_FALSE(m_files.read("8.HQN", &data, &error));
    EXPECT_EQ(data, "untouched");
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FolderFilesTest, theExactSpellingWinsOverOthers)
{
    ASSERT_TRUE(put(at("a.txt"), "lower"));
    ASSERT_TRUE(put(at("A.TXT"), "upper"));

    EXPECT_EQ(m_files.path("a.txt"), at("a.txt"));
    EXPECT_EQ(m_files.path("A.TXT"), at("A.TXT"));
    // No exact match: the choice among the others does not depend on the listing order.
    EXPECT_EQ(m_files.path("a.TXT"), at("A.TXT"));
}

TEST_F(FolderFilesTest, aDirectoryIsNoFile)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Sub"));
    EXPECT_EQ(m_files.path("SUB"), at("Sub"));
    EXPECT_FALSE(m_files.exists("SUB"));
    EXPECT_EQ(m_files.size("SUB"), -1);
    EXPECT_FALSE(m_files.remove("SUB"));
}

TEST_F(FolderFilesTest, writeCreatesTheGivenSpellingAndReplacesAnyExistingOne)
{
    QString error;
    ASSERT_TRUE(m_files.write("1.HQN", "first", &error)) << error.toStdString();
    EXPECT_EQ(entries(m_dir.path()), QStringList{"1.HQN"});

    ASSERT_TRUE(put(at("2.hqn"), "old"));
    ASSERT_TRUE(m_files.write("2.HQN", "new", &error)) << error.toStdString();
    EXPECT_EQ(entries(m_dir.path()), (QStringList{"1.HQN", "2.hqn"}));
    EXPECT_EQ(contents(at("2.hqn")), "new");

    ASSERT_TRUE(m_files.write("2.HQN", QByteArray(), &error));
    EXPECT_EQ(m_files.size("2.HQN"), 0);
}

struct MoveCase
{
    const char *name;
    QStringList before; // files in the folder, each holding its own name
    const char *from;
    const char *to;
    bool moved;
    QStringList after;
};

void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.name;
}

class MoveNoReplaceTest : public FolderFilesTest, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(MoveNoReplaceTest, movesOnlyOntoAFreeName)
{
    const MoveCase &c = GetParam();
    for (const QString &name : c.before)
        ASSERT_TRUE(put(at(name), name.toUtf8()));

    EXPECT_EQ(m_files.moveNoReplace(c.from, c.to), c.moved);

    EXPECT_EQ(entries(m_dir.path()), c.after);
    // Nothing was overwritten: each file still holds the name it was created under.
    for (const QString &name : c.after) {
        const QByteArray data = contents(at(name));
        if (c.moved && name == c.to)
            EXPECT_EQ(data.toLower(), QByteArray(c.from).toLower()) << name.toStdString();
        else
            EXPECT_EQ(data, name.toUtf8()) << name.toStdString();
    }
}

const MoveCase moveCases[] = {
    {"toAFreeName", {"5.hqn"}, "5.hqn", "2.HQN", true, {"2.HQN"}},
    {"fromAnotherSpelling", {"5.hqn"}, "5.HQN", "2.HQN", true, {"2.HQN"}},
    {"fromAMissingFile", {"1.hqn"}, "5.hqn", "2.hqn", false, {"1.hqn"}},
    {"ontoAnExistingFile", {"2.hqn", "5.hqn"}, "5.hqn", "2.hqn", false, {"2.hqn", "5.hqn"}},
    {"ontoAnotherSpelling", {"2.hqn", "5.hqn"}, "5.hqn", "2.HQN", false, {"2.hqn", "5.hqn"}},
    {"ontoItselfInAnotherSpelling", {"5.hqn"}, "5.hqn", "5.HQN", false, {"5.hqn"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MoveNoReplaceTest, ::testing::ValuesIn(moveCases),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(FolderFilesTest, moveRefusesATargetDirectory)
{
    ASSERT_TRUE(put(at("5.hqn"), "five"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("2.HQN"));
    EXPECT_FALSE(m_files.moveNoReplace("5.hqn", "2.hqn"));
    EXPECT_EQ(contents(at("5.hqn")), "five");
}

TEST_F(FolderFilesTest, readOnlyIsTheMissingOwnerWriteBit)
{
    ASSERT_TRUE(put(at("n.hqn"), "note"));
    ASSERT_TRUE(QFile::setPermissions(at("n.hqn"), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ReadGroup | QFile::WriteGroup));
    EXPECT_FALSE(m_files.isReadOnly("N.HQN"));

    ASSERT_TRUE(m_files.setReadOnly("N.HQN", true));
    EXPECT_TRUE(m_files.isReadOnly("N.HQN"));
    // (The "user" bits tell what the running user may do, and root may write anything.)
    EXPECT_EQ(QFile::permissions(at("n.hqn")) &
                  (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    ASSERT_TRUE(m_files.setArchiveOnly("N.HQN"));
    EXPECT_FALSE(m_files.isReadOnly("N.HQN"));
    EXPECT_TRUE(QFile::permissions(at("n.hqn")) & QFile::WriteOwner);
    // Only the owner's bit comes back.
    EXPECT_FALSE(QFile::permissions(at("n.hqn")) & QFile::WriteGroup);

    EXPECT_FALSE(m_files.setReadOnly("missing", true));
    EXPECT_FALSE(m_files.isReadOnly("missing"));
}

TEST_F(FolderFilesTest, aReadOnlyFileIsNeitherReplacedNorRemovedUntilCleared)
{
    ASSERT_TRUE(put(at("n.hqn"), "note"));
    ASSERT_TRUE(m_files.setReadOnly("n.hqn", true));

    QString error;
    EXPECT_FALSE(m_files.write("N.HQN", "other", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(m_files.remove("N.HQN"));
    EXPECT_EQ(contents(at("n.hqn")), "note");

    ASSERT_TRUE(m_files.setArchiveOnly("n.hqn"));
    EXPECT_TRUE(m_files.remove("N.HQN"));
}

TEST_F(FolderFilesTest, aReadOnlyFileCanStillBeMoved)
{
    ASSERT_TRUE(put(at("3.hqn"), "three"));
    ASSERT_TRUE(m_files.setReadOnly("3.hqn", true));
    EXPECT_TRUE(m_files.moveNoReplace("3.hqn", "2.hqn"));
    EXPECT_TRUE(m_files.isReadOnly("2.hqn"));
}

// Stops after half the data, as a crash or a failing disk would.
class HalfWritingFiles : public FolderFiles
{
public:
    using FolderFiles::FolderFiles;

protected:
    bool writeContents(QIODevice &file, const QByteArray &data) override
    {
        [[maybe_unused]] const qint64 written = file.write(data.left(data.size() / 2));
        return false;
    }
};

TEST_F(FolderFilesTest, aFailedWriteLeavesThePreviousFileAndNoTemporary)
{
    ASSERT_TRUE(put(at("4.hqn"), "previous copy"));
    HalfWritingFiles files(m_dir.path());

    EXPECT_FALSE(files.write("4.HQN", "a new and longer copy of the note"));
    EXPECT_FALSE(files.write("5.HQN", "a note that never was"));

    EXPECT_EQ(entries(m_dir.path()), QStringList{"4.hqn"});
    EXPECT_EQ(contents(at("4.hqn")), "previous copy");
}

TEST_F(FolderFilesTest, aFullDiskFailsTheWriteAndKeepsThePreviousFile)
{
    Mount disk(m_dir.path(), 0, "size=64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.error();

    const QByteArray previous(16 * 1024, 'p');
    QString error;
    ASSERT_TRUE(m_files.write("6.HQN", previous, &error)) << error.toStdString();

    EXPECT_FALSE(m_files.write("6.hqn", QByteArray(128 * 1024, 'n'), &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(entries(m_dir.path()), QStringList{"6.HQN"});
    EXPECT_EQ(contents(at("6.HQN")), previous);

    // The space the failed write took is free again.
    EXPECT_TRUE(m_files.write("6.hqn", QByteArray(32 * 1024, 'n'), &error)) << error.toStdString();
}

TEST_F(FolderFilesTest, probeCreatesAndRemovesItsDirectory)
{
    EXPECT_TRUE(m_files.probeWritable("harlix__.___"));
    EXPECT_TRUE(entries(m_dir.path()).isEmpty());
}

TEST_F(FolderFilesTest, anExistingProbeDirectoryCountsAsNotWritable)
{
    for (const char *existing : {"harlix__.___", "HARLIX__.___"}) {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(existing));
        EXPECT_FALSE(m_files.probeWritable("harlix__.___")) << existing;
        EXPECT_EQ(entries(m_dir.path()), QStringList{existing}) << existing;
        ASSERT_TRUE(QDir(m_dir.path()).rmdir(existing));
    }
}

TEST_F(FolderFilesTest, aMissingFolderIsNotWritable)
{
    EXPECT_FALSE(FolderFiles(at("gone")).probeWritable("harlix__.___"));
}

TEST_F(FolderFilesTest, aReadOnlyFileSystemIsNotWritable)
{
    Mount disk(m_dir.path(), MS_RDONLY, "size=64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a read-only file system: " << disk.error();

    EXPECT_FALSE(m_files.probeWritable("harlix__.___"));
    QString error;
    EXPECT_FALSE(m_files.write("1.HQN", "note", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
