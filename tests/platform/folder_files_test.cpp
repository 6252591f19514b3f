/*
 * Exercises FolderFiles on a real temporary folder and compares its answers with what plain Qt
 * calls see there. Look-ups ignore case, while a write or a move leaves the file under the
 * spelling the caller gave. Subclasses override virtual hooks to count listings, record syncs or
 * break a write halfway, and small mounted file systems stand for a full and a read-only disk. The
 * tests that need a mount are skipped where it cannot be made. The helpers put, contents and
 * entries bypass FolderFiles, so that it is not checked against itself.
 */
#include "platform/files/folder_files.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hidden and system entries are included so that a leftover dot-file, FIFO or dangling link shows
// up too. Sorting by name puts upper case before lower, as in 1.HQN.OLD123 before 1.HQN.backup,
// and expected lists have to follow that order.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Creates the file or empties an existing one first; a short write counts as failure.
bool put(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A file that cannot be opened gives an empty array, just as an empty file does. Use entries() to
// tell the two apart.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FolderFilesTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString at(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // Has to be declared after m_dir, because members are initialised in declaration order and
    // this one takes the path from it.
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

    // The answer has the spelling on the disk, not the one asked for.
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
    // -1 sets a missing file apart from an empty one, whose size is 0.
    EXPECT_EQ(m_files.size("8.HQN"), -1);
    EXPECT_FALSE(m_files.remove("8.HQN"));
    // Filled beforehand so that a failed read that clears or overwrites the output is noticed.
    QByteArray data = "untouched";
    QString error;
    EXPECT_FALSE(m_files.read("8.HQN", &data, &error));
    EXPECT_EQ(data, "untouched");
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FolderFilesTest, theExactSpellingWinsOverOthers)
{
    ASSERT_TRUE(put(at("a.txt"), "lower"));
    // Needs a file system that tells case apart; elsewhere this would overwrite a.txt and leave
    // one file.
    ASSERT_TRUE(put(at("A.TXT"), "upper"));

    EXPECT_EQ(m_files.path("a.txt"), at("a.txt"));
    EXPECT_EQ(m_files.path("A.TXT"), at("A.TXT"));
    // No exact match: the choice among the others does not depend on the listing order.
    EXPECT_EQ(m_files.path("a.TXT"), at("A.TXT"));
}

TEST_F(FolderFilesTest, aDirectoryIsNoFile)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Sub"));
    // path() finds a directory by name in another case too, whereas the calls below refuse it
    // because of its type.
    EXPECT_EQ(m_files.path("SUB"), at("Sub"));
    EXPECT_FALSE(m_files.exists("SUB"));
    EXPECT_EQ(m_files.size("SUB"), -1);
    EXPECT_FALSE(m_files.remove("SUB"));
}

TEST_F(FolderFilesTest, writeGivesTheFileTheSpellingGivenAndKeepsItsPermissions)
{
    QString error;
    ASSERT_TRUE(m_files.write("1.HQN", "first", &error)) << error.toStdString();
    EXPECT_EQ(entries(m_dir.path()), QStringList{"1.HQN"});

    ASSERT_TRUE(put(at("2.hqn"), "old"));
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(at("2.hqn"), mode));
    // The disk holds 2.hqn, so this has to end with one file under the new spelling, not with two
    // files that differ in case.
    ASSERT_TRUE(m_files.write("2.HQN", "new", &error)) << error.toStdString();
    EXPECT_EQ(entries(m_dir.path()), (QStringList{"1.HQN", "2.HQN"}));
    EXPECT_EQ(contents(at("2.HQN")), "new");
    // permissions() also reports the "user" bits, which tell what the running user may do. They
    // were not part of mode, so they are masked off before comparing.
    EXPECT_EQ(QFile::permissions(at("2.HQN")) & ~(QFile::ReadUser | QFile::WriteUser), mode);

    // Empty data still makes a file: its size is 0, not the -1 of a missing one.
    ASSERT_TRUE(m_files.write("2.HQN", QByteArray(), &error));
    EXPECT_EQ(m_files.size("2.HQN"), 0);
}

TEST_F(FolderFilesTest, aSymbolicLinkIsReplacedItselfAndTheFileItLeadsToIsLeftAlone)
{
    QTemporaryDir outside;
    const QString linked = outside.filePath("elsewhere.rtf");
    ASSERT_TRUE(put(linked, "outside the folder"));
    ASSERT_TRUE(QFile::setPermissions(linked, QFile::ReadOwner));
    ASSERT_TRUE(QFile::link(linked, at("3.hqn")));

    QByteArray data;
    ASSERT_TRUE(m_files.read("3.HQN", &data));
    EXPECT_EQ(data, "outside the folder");
    // The file behind the link has no write bit, so following the link would give true here. In
    // the same way, setArchiveOnly() below would change that file if it followed the link.
    EXPECT_FALSE(m_files.isReadOnly("3.HQN"));
    EXPECT_TRUE(m_files.setArchiveOnly("3.HQN"));
    QString error;
    ASSERT_TRUE(m_files.write("3.HQN", "the note", &error)) << error.toStdString();

    EXPECT_FALSE(QFileInfo(at("3.HQN")).isSymLink());
    EXPECT_EQ(contents(at("3.HQN")), "the note");
    EXPECT_EQ(entries(m_dir.path()), QStringList{"3.HQN"});
    EXPECT_EQ(contents(linked), "outside the folder");
    // The owner's write bit is still missing, so neither setArchiveOnly() nor write() reached
    // through the link.
    EXPECT_EQ(QFile::permissions(linked) & (QFile::WriteOwner | QFile::ReadOwner),
              QFile::ReadOwner);
}

TEST_F(FolderFilesTest, specialEntriesAreToldApartAndNeverRead)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("2.HQN"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("3.hqn")).constData(), 0600), 0);
    // A link can be made to a name that does not exist. This one dangles, and counts as Other, not
    // as Missing, because the name itself is taken.
    ASSERT_TRUE(QFile::link(at("gone"), at("4.HQN")));
    ASSERT_TRUE(put(at("5.HQN"), "five"));

    EXPECT_EQ(m_files.kind("1.HQN"), FolderFiles::Kind::Missing);
    EXPECT_EQ(m_files.kind("2.hqn"), FolderFiles::Kind::Folder);
    EXPECT_EQ(m_files.kind("3.HQN"), FolderFiles::Kind::Other);
    EXPECT_EQ(m_files.kind("4.HQN"), FolderFiles::Kind::Other);
    EXPECT_EQ(m_files.kind("5.HQN"), FolderFiles::Kind::File);
    QByteArray data;
    QString error;
    // Reading the FIFO would wait for a writer for ever.
    EXPECT_FALSE(m_files.read("3.HQN", &data, &error));
    EXPECT_EQ(error, "Not a regular file");
    EXPECT_FALSE(m_files.read("2.HQN", &data, &error));
    EXPECT_EQ(error, "Not a file but a folder");
    EXPECT_FALSE(m_files.write("2.HQN", "note", &error));
    EXPECT_TRUE(QFileInfo(at("2.HQN")).isDir());
}

// Counts how often the folder is listed.
class CountingFiles : public FolderFiles
{
public:
    using FolderFiles::FolderFiles;
    // Mutable because listEntries() is const and still has to count.
    mutable int listings = 0;

protected:
    // Passes on to the real listing, so look-ups give the same answers as without the counter.
    QStringList listEntries() const override
    {
        ++listings;
        return FolderFiles::listEntries();
    }
};

TEST_F(FolderFilesTest, oneListingServesEveryLookUpOfAnOperationAndFollowsItsChanges)
{
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(put(at(QStringLiteral("other%1.txt").arg(i)), "x"));
    ASSERT_TRUE(put(at("1.hqn"), "one"));
    CountingFiles files(m_dir.path());
    {
        // While this object lives, look-ups share one reading of the folder; the closing brace
        // ends that.
        FolderFiles::Listing listing(files);
        // Of these hundred names, just 1.Hqn matches a file. The misses must not cause a new
        // listing either.
        for (int n = 1; n <= 100; ++n)
            files.exists(QStringLiteral("%1.Hqn").arg(n));
        EXPECT_EQ(files.listings, 1);
        // What this object changes is known without listing again.
        ASSERT_TRUE(files.moveNoReplace("1.Hqn", "7.hqn"));
        EXPECT_FALSE(files.exists("1.Hqn"));
        EXPECT_TRUE(files.exists("7.Hqn"));
        ASSERT_TRUE(files.write("8.hqn", "eight"));
        EXPECT_TRUE(files.exists("8.Hqn"));
        ASSERT_TRUE(files.remove("8.Hqn"));
        EXPECT_FALSE(files.exists("8.Hqn"));
        EXPECT_EQ(files.listings, 1);
    }
    // Afterwards a look-up sees what others did meanwhile.
    ASSERT_TRUE(put(at("9.hqn"), "nine"));
    EXPECT_TRUE(files.exists("9.Hqn"));
    // One listing from the scope above and one for the look-up after it.
    EXPECT_EQ(files.listings, 2);
}

TEST_F(FolderFilesTest, staleTemporariesOfOwnNamesAreRemovedAndNothingElse)
{
    // A temporary that a kill left behind, of this program and of earlier ones.
    QString error;
    ASSERT_TRUE(m_files.write("1.HQN", "the note", &error)) << error.toStdString();
    // The first two go: a name the filter accepts, a dot, then six letters or digits with both
    // cases among them. The others fail in one point each: toolong7 has eight characters and aB3
    // three, backup has no capital, OLD123 has no small letter, and notes.txt is refused by the
    // filter.
    for (const char *name : {"1.HQN.a1B2c3", "12.hqn.9ZZaZZ", "1.HQN.toolong7", "1.HQN.backup",
                             "1.HQN.OLD123", "notes.txt.ab1Def", "2.HQN.aB3"})
        ASSERT_TRUE(put(at(name), name));
    // The name has the form of a temporary, six mixed characters after the dot, but it is a
    // directory and has to stay.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("3.HQN.d1rDir"));
    // The filter is given the name without the temporary's ending: 1.HQN for 1.HQN.a1B2c3. The
    // full name does not end in .hqn and would be refused.
    m_files.removeStaleTemporaries(
        [](const QString &name) { return name.endsWith(".hqn", Qt::CaseInsensitive); });
    EXPECT_EQ(entries(m_dir.path()),
              (QStringList{"1.HQN", "1.HQN.OLD123", "1.HQN.backup", "1.HQN.toolong7", "2.HQN.aB3",
                           "3.HQN.d1rDir", "notes.txt.ab1Def"}));
}

// One call of moveNoReplace() with the folder before and after it. The names in after have to be
// in the order entries() returns.
struct MoveCase
{
    const char *name;
    QStringList before; // files in the folder, each holding its own name
    const char *from;
    const char *to;
    bool moved;
    QStringList after;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// instead of the raw bytes of the struct.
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
        // A moved file still holds the name it was created under, which shows where it came from.
        // The comparison ignores case because from may be spelled unlike the disk: moving 5.HQN
        // takes the file 5.hqn, which holds "5.hqn".
        if (c.moved && name == c.to)
            EXPECT_EQ(data.toLower(), QByteArray(c.from).toLower()) << name.toStdString();
        else
            EXPECT_EQ(data, name.toUtf8()) << name.toStdString();
    }
}

// The last row is refused although source and target are the same file: 5.HQN finds 5.hqn, so the
// name counts as taken. Changing the case of a name is therefore not possible with this call.
const MoveCase moveCases[] = {
    {"toAFreeName", {"5.hqn"}, "5.hqn", "2.HQN", true, {"2.HQN"}},
    {"fromAnotherSpelling", {"5.hqn"}, "5.HQN", "2.HQN", true, {"2.HQN"}},
    {"fromAMissingFile", {"1.hqn"}, "5.hqn", "2.hqn", false, {"1.hqn"}},
    {"ontoAnExistingFile", {"2.hqn", "5.hqn"}, "5.hqn", "2.hqn", false, {"2.hqn", "5.hqn"}},
    {"ontoAnotherSpelling", {"2.hqn", "5.hqn"}, "5.hqn", "2.HQN", false, {"2.hqn", "5.hqn"}},
    {"ontoItselfInAnotherSpelling", {"5.hqn"}, "5.hqn", "5.HQN", false, {"5.hqn"}},
};

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, MoveNoReplaceTest, ::testing::ValuesIn(moveCases),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(FolderFilesTest, moveRefusesATargetDirectory)
{
    ASSERT_TRUE(put(at("5.hqn"), "five"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("2.HQN"));
    // The target is spelled unlike the directory 2.HQN, so a plain rename would succeed on a disk
    // that tells case apart. The refusal depends on the look-up that ignores case.
    EXPECT_FALSE(m_files.moveNoReplace("5.hqn", "2.hqn"));
    EXPECT_EQ(contents(at("5.hqn")), "five");
}

TEST_F(FolderFilesTest, readOnlyIsTheMissingOwnerWriteBit)
{
    ASSERT_TRUE(put(at("n.hqn"), "note"));
    // The group may write at first, so that the checks below can tell a bit that was given back
    // from one that was never set.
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
    // On Unix, replacing or deleting a file depends on the permissions of its folder, not on its
    // own. The system would allow both calls here, so FolderFiles has to look at the write bit and
    // refuse by itself.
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
    // A rename leaves the permissions alone, so the file is read-only under its new name too.
    EXPECT_TRUE(m_files.isReadOnly("2.hqn"));
}

// Stops after half the data, as a crash or a failing disk would.
class HalfWritingFiles : public FolderFiles
{
public:
    using FolderFiles::FolderFiles;

protected:
    // Takes the place of the step that puts the data into the file. Some bytes are handed over
    // before it reports failure, so the clean-up has a partly filled file to deal with.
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

    // The first write has a previous copy to keep. The second has none, so its name must not
    // appear in the folder at all.
    EXPECT_FALSE(files.write("4.HQN", "a new and longer copy of the note"));
    EXPECT_FALSE(files.write("5.HQN", "a note that never was"));

    // The file has the spelling given (it was renamed before the write began).
    EXPECT_EQ(entries(m_dir.path()), QStringList{"4.HQN"});
    EXPECT_EQ(contents(at("4.HQN")), "previous copy");
}

TEST_F(FolderFilesTest, aFullDiskFailsTheWriteAndKeepsThePreviousFileAtEverySize)
{
    // Mounted over the test's own folder, so m_files and at() reach the small disk from here on.
    // Mounting commonly needs special rights, hence the skip.
    SmallDisk disk(m_dir.path(), 0, "size=512k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.error();

    // Below and above the sizes at which writes are buffered and flushed.
    for (const qint64 size : {240, 16000, 20000, 128 * 1024}) {
        // With nothing spare there is no room from the start; with half the size spare the disk
        // fills up on the way, as when 16000 bytes meet 8000 free ones.
        for (const qint64 spare : {qint64(0), size / 2}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, " << spare << " free");
            const QByteArray previous = "previous copy " + QByteArray::number(size);
            QString error;
            // Each round starts by putting a short file in place of the full-sized one that the
            // round before left.
            ASSERT_TRUE(m_files.write("6.HQN", previous, &error)) << error.toStdString();
            ASSERT_TRUE(SmallDisk::fillUpTo(at("filler"), spare));

            EXPECT_FALSE(m_files.write("6.HQN", QByteArray(size, 'n'), &error));
            // The message has to be that of the write that failed, even if clean-up calls that set
            // errno come after it.
            EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
            EXPECT_EQ(entries(m_dir.path()), (QStringList{"6.HQN", "filler"}));
            EXPECT_EQ(contents(at("6.HQN")), previous);

            // The space the failed write took is free again.
            ASSERT_TRUE(QFile::remove(at("filler")));
            // The very write that failed has to succeed now, which it could not if space were
            // still held by a leftover.
            EXPECT_TRUE(m_files.write("6.HQN", QByteArray(size, 'n'), &error))
                << error.toStdString();
            EXPECT_EQ(contents(at("6.HQN")).size(), size);
        }
    }
}

// Notes when the folder is synced: after every write of its own, once at the end of a batch.
class SyncCountingFolder : public FolderFiles
{
public:
    using FolderFiles::FolderFiles;
    std::string steps; // c: a change on the disk, s: the folder synced

protected:
    void checkpoint() override { steps += 'c'; }
    // Notes the call and then does the real sync, so the order of the letters is the order of the
    // steps.
    void syncFolder() override
    {
        steps += 's';
        FolderFiles::syncFolder();
    }
};

TEST_F(FolderFilesTest, aWriteSyncsTheFolderAfterItsRenameOrOnceAtTheEndOfABatch)
{
    SyncCountingFolder files(m_dir.path());
    ASSERT_TRUE(files.write("1.HQN", "one"));
    // Two changes for one write, and the sync after both. A sync before the rename would not cover
    // the new name.
    EXPECT_EQ(files.steps, "ccs");
    files.steps.clear();
    {
        FolderFiles::BatchedSync batch(files);
        {
            // Batches nest: the end of this one must not sync, since the outer batch is still
            // open.
            FolderFiles::BatchedSync inner(files);
            ASSERT_TRUE(files.write("1.HQN", "one again"));
        }
        ASSERT_TRUE(files.write("2.HQN", "two"));
        // Two writes with two changes each, and no sync yet.
        EXPECT_EQ(files.steps, "cccc");
    }
    EXPECT_EQ(files.steps, "ccccs");
    EXPECT_EQ(contents(at("1.HQN")), "one again");
    // A batch that renamed nothing has nothing to sync.
    files.steps.clear();
    {
        FolderFiles::BatchedSync batch(files);
        QString error;
        // 1.HQN is a file, so nothing can be created beneath it and the write fails before any
        // rename.
        EXPECT_FALSE(files.write("1.HQN/x", "nowhere", &error));
    }
    // Steps marked c are allowed here; just the sync must be absent.
    EXPECT_EQ(files.steps.find('s'), std::string::npos) << files.steps;
}

TEST_F(FolderFilesTest, probeCreatesAndRemovesItsDirectory)
{
    EXPECT_TRUE(m_files.probeWritable("harlix__.___"));
    EXPECT_TRUE(entries(m_dir.path()).isEmpty());
}

TEST_F(FolderFilesTest, anExistingProbeDirectoryCountsAsNotWritable)
{
    for (const char *existing : {"harlix__.___", "HARLIX__.___"}) {
        // The second spelling differs from the probe's name in case alone. Creating the probe
        // could succeed beside it, so the refusal has to come from the look-up.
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
    // A read-only mount stops root as well, whom permission bits would not hold back.
    SmallDisk disk(m_dir.path(), MS_RDONLY, "size=64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a read-only file system: " << disk.error();

    EXPECT_FALSE(m_files.probeWritable("harlix__.___"));
    QString error;
    EXPECT_FALSE(m_files.write("1.HQN", "note", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
