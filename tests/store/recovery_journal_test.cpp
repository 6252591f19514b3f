/*
 * Runs RecoveryJournal against real files in a temporary folder: what one journal object writes, a
 * second one opened on the same folder has to read back, report as damaged, retire or refuse. A
 * test ends a run by letting its journal go out of scope, which frees the lock for the next one.
 * Several then change files by hand to set up the state a kill or a stranger would leave. The
 * checks compare file names, modes, contents and error texts, so a new wording or file name in the
 * journal has to be carried over here.
 */
#include "store/recovery_journal.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Entry = RecoveryJournal::Entry;

// Leaves id and generation at their defaults, so a test that needs a certain id sets it
// afterwards. A file number above 0 also fills in the size and hash of the loaded file; with 0 the
// size stays at its default, which the first test reads back as -1.
Entry entry(int note, const QByteArray &text, int file = 0)
{
    Entry e;
    e.note = note;
    e.sourceFile = file;
    if (file > 0) {
        e.sourceSize = 1234;
        e.sourceHash = RecoveryJournal::hash("the file as loaded");
    }
    e.trailer = QStringLiteral("{*  10  20 400 3000199703051407190001010101000000001*}");
    // The wrapper adds 8 bytes to the text, so "text" gives 12, the length that the header case
    // "rtf 12" further down relies on.
    e.rtf = "{\\rtf1 " + text + "}";
    if (!text.isEmpty())
        e.savedHash = RecoveryJournal::hash("the file a save writes of " + text);
    return e;
}

class RecoveryJournalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Only the name is set here. The folder does not exist until open makes it or a test puts
        // something in its place.
        folder = root.filePath(QStringLiteral("journal"));
    }

    // A file that cannot be opened gives the same empty bytes as an empty file.
    QByteArray readFile(const QString &name) const
    {
        QFile f(folder + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes past the journal, straight into its folder, which must exist by then. The file is
    // closed on return, so a journal opened next sees all the bytes. A failed assertion leaves
    // only this helper, not the test that called it.
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Gives 0 for a file that is missing or cannot be parsed.
    quint64 generationOf(const QString &name) const
    {
        auto e = RecoveryJournal::parseEntry(readFile(name), nullptr);
        return e ? e->generation : 0;
    }
    // Uses lstat, so a link is judged itself and not what it points to. A missing file gives -1,
    // which no expected mode equals.
    static int mode(const QString &path)
    {
        struct stat st
        {
        };
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                                      : -1;
    }

    // A new folder for each test, deleted with the fixture. Journals are locals of the test bodies
    // and so are gone before it.
    QTemporaryDir root;
    QString folder;
};

// Note 2 is written before note 1, so the ids run against the note numbers: 1.entry holds note 2.
// The order read gives back can then only come from the notes.
TEST_F(RecoveryJournalTest, entriesWrittenByOneRunAreReadBackByTheNextInNoteOrder)
{
    std::vector<quint64> ids;
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        EXPECT_FALSE(j.hasLeftover());
        Entry second = entry(2, "second", 3);
        Entry first = entry(1, "first");
        ASSERT_TRUE(j.put(second));
        ASSERT_TRUE(j.put(first));
        // A later write of a note replaces its entry.
        Entry again = entry(2, "second, typed on", 3);
        again.id = 1; // the first entry written
        ASSERT_TRUE(j.put(again));
        Entry gone = entry(3, "deleted");
        ASSERT_TRUE(j.put(gone));
        ASSERT_TRUE(j.drop(3));
        // Nothing but the entries and the lock: no temporaries left behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"1.entry", "2.entry", "owner.lock"}));
    } // the lock goes with the program, as with a crash

    RecoveryJournal j(folder);
    ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
    ASSERT_TRUE(j.hasLeftover());
    RecoveryJournal::Contents c = j.read();
    EXPECT_TRUE(c.problems.isEmpty());
    ASSERT_EQ(c.entries.size(), 2);
    EXPECT_EQ(c.entries[0].rtf, "{\\rtf1 first}");
    EXPECT_EQ(c.entries[0].sourceSize, -1);
    EXPECT_EQ(c.entries[1].rtf, "{\\rtf1 second, typed on}");
    EXPECT_EQ(c.entries[1].sourceFile, 3);
    EXPECT_EQ(c.entries[1].sourceSize, 1234);
    EXPECT_EQ(c.entries[1].sourceHash, RecoveryJournal::hash("the file as loaded"));
    // The saved hash is made from the text, so this value shows that the rewrite replaced the
    // whole entry and not just its text.
    EXPECT_EQ(c.entries[1].savedHash, entry(2, "second, typed on").savedHash);
    EXPECT_EQ(c.entries[1].trailer, entry(0, "").trailer);
    // A new run's entries never take an old one's name.
    EXPECT_GT(j.newId(), 2u);
}

TEST_F(RecoveryJournalTest, aDamagedEntryIsReportedAndTheOthersStillComeBack)
{
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(j.put(entry(n, "note " + QByteArray::number(n))));
    }
    QByteArray two = readFile("2.entry");
    // Turns "note 2}" into "noteX2}". The length still fits the header, so only a check of the
    // content can notice it; the shorter 3.entry below fails on its length instead.
    two[two.size() - 3] = 'X';
    writeFile("2.entry", two);
    writeFile("3.entry", readFile("3.entry").chopped(4));

    RecoveryJournal j(folder);
    ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
    RecoveryJournal::Contents c = j.read();
    ASSERT_EQ(c.entries.size(), 1);
    EXPECT_EQ(c.entries[0].rtf, "{\\rtf1 note 1}");
    // The count takes in what could not be read: 1 entry and 2 problems make 3.
    EXPECT_EQ(c.count(), 4 - 1);
    EXPECT_EQ(c.problems,
              QStringList({"2.entry: the text is damaged", "3.entry: the text is incomplete"}));

    // Set aside, nothing is lost and the journal goes on empty.
    QString aside = j.moveAside(QStringLiteral("2026-12-21 10.00.00"));
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_EQ(aside, folder + " 2026-12-21 10.00.00");
    // The damaged files move along with the good one under their old names; the lock is not among
    // them.
    EXPECT_EQ(QDir(aside).entryList(QDir::Files), QStringList({"1.entry", "2.entry", "3.entry"}));
    EXPECT_FALSE(j.hasLeftover());
    // The same stamp again finds its folder name taken, so a number is added rather than mixing
    // two sets of entries.
    EXPECT_EQ(j.moveAside(QStringLiteral("2026-12-21 10.00.00")),
              folder + " 2026-12-21 10.00.00 (2)");
}

// The index holds one generation, and entries of a lower one no longer count. Writing that one
// small file therefore empties the journal at a stroke, whatever becomes of the entry files
// afterwards.
TEST_F(RecoveryJournalTest, emptyingTakesOneWriteOfTheIndexAndLaterEntriesCountAgain)
{
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        ASSERT_TRUE(j.put(entry(1, "saved since")));
        ASSERT_TRUE(j.put(entry(2, "saved since")));
    }
    // A run that emptied its journal and was killed before the files went: only the index
    // was written.
    writeFile("index", RecoveryJournal::encodeIndex(2));
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        // The old entries are passed over, not deleted: once the index is unreadable below, both
        // count again beside the new one, 2 + 1 = 3.
        EXPECT_TRUE(j.read().entries.isEmpty());
        // The new entry needs a generation of at least 2, or the index already there would retire
        // it as soon as it was written.
        ASSERT_TRUE(j.put(entry(3, "typed after")));
        EXPECT_EQ(j.read().entries.size(), 1);
    }
    // An index that cannot be read counts every entry: one too many rather than one lost.
    for (const QByteArray &index :
         {QByteArray(), QByteArray("HNJ index 2\ngeneration 9\n"), QByteArray("garbage\nend\n")}) {
        // The three cases are an empty index, one cut off before its end line, and one with an end
        // line but a wrong start. Each pass ends its journal, so the next can take the lock.
        writeFile("index", index);
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        EXPECT_EQ(j.read().entries.size(), 3) << index.constData();
    }
}

TEST_F(RecoveryJournalTest, retiringAnEarlierRunsEntriesKeepsThisRuns)
{
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        ASSERT_TRUE(j.put(entry(1, "left by a crash")));
    }
    RecoveryJournal j(folder);
    ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
    ASSERT_EQ(j.read().entries.size(), 1);
    // The same note from a new run goes to 2.entry instead of overwriting 1.entry. Both exist
    // until retireOlder, so a kill between the two calls loses no text.
    ASSERT_TRUE(j.put(entry(1, "restored, not yet saved")));
    ASSERT_TRUE(j.retireOlder());
    RecoveryJournal::Contents c = j.read();
    ASSERT_EQ(c.entries.size(), 1);
    EXPECT_EQ(c.entries[0].rtf, "{\\rtf1 restored, not yet saved}");
    EXPECT_EQ(QDir(folder).entryList({"*.entry"}, QDir::Files), QStringList({"2.entry"}));
}

// A run that crashed never wrote the index; the run after it restores, and is killed after its
// index went in but before the crashed run's files went.
TEST_F(RecoveryJournalTest, theIndexAloneRetiresTheEntriesOfARunThatNeverWroteOne)
{
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        ASSERT_TRUE(j.put(entry(1, "one")));
        ASSERT_TRUE(j.put(entry(2, "two")));
    }
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        ASSERT_TRUE(j.put(entry(3, "typed after the restore")));
        // No index exists yet, so the new run has to place itself above the entries it finds. With
        // equal generations the index written next could not tell the two runs apart.
        EXPECT_GT(generationOf("3.entry"), generationOf("1.entry"));
        // 3.entry has exactly this generation and still counts; the two entries below it do not.
        writeFile("index", RecoveryJournal::encodeIndex(generationOf("3.entry")));
    }
    RecoveryJournal j(folder);
    ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
    RecoveryJournal::Contents c = j.read();
    ASSERT_EQ(c.entries.size(), 1);
    EXPECT_EQ(c.entries[0].rtf, "{\\rtf1 typed after the restore}");
}

// A copy of an entry under another id, as a restore that wrote the change anew and was killed
// before the old one went leaves it: the change counts once, and the copy goes with the rest.
TEST_F(RecoveryJournalTest, twoEntriesOfOneChangeAreReadOnce)
{
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        ASSERT_TRUE(j.put(entry(1, "one")));
        ASSERT_TRUE(j.put(entry(2, "two")));
    }
    // Only the id differs; note, text and generation stay those of 1.entry. So the id cannot be
    // what tells one change from another.
    writeFile("99.entry", readFile("1.entry").replace("\nid 1\n", "\nid 99\n"));
    RecoveryJournal j(folder);
    ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
    RecoveryJournal::Contents c = j.read();
    EXPECT_TRUE(c.problems.isEmpty()) << c.problems.join(' ').toStdString();
    ASSERT_EQ(c.entries.size(), 2);
    EXPECT_EQ(c.entries[0].rtf, "{\\rtf1 one}");
    EXPECT_EQ(c.entries[1].rtf, "{\\rtf1 two}");
    // What the restore puts back in place of the change it read replaces both.
    for (Entry e : c.entries)
        ASSERT_TRUE(j.put(e));
    ASSERT_TRUE(j.retireOlder());
    EXPECT_EQ(j.read().entries.size(), 2);
    // Three files were there before, so the copy that read left out has gone too.
    EXPECT_EQ(QDir(folder).entryList({"*.entry"}, QDir::Files).size(), 2);
}

TEST_F(RecoveryJournalTest, aLinkInPlaceOfTheFolderIsRefusedAndWhereItLeadsIsLeftAlone)
{
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Qt uses one hex digit each for owner, user, group and others, so this is mode 0755. It
    // differs from the 0700 the journal gives its own folder, so a change made through the link
    // would show.
    ASSERT_TRUE(QFile::setPermissions(elsewhere, QFileDevice::Permissions(0x7755)));
    ASSERT_TRUE(QFile::link(elsewhere, folder));
    RecoveryJournal j(folder);
    QString error;
    EXPECT_EQ(j.open(&error), RecoveryJournal::OpenResult::Failed);
    EXPECT_EQ(error, QDir::toNativeSeparators(folder) +
                         QStringLiteral(" is in the way: it is a link, or not a folder of yours."));
    EXPECT_EQ(mode(elsewhere), 0755);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(RecoveryJournalTest, aFolderOfAnotherUserIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Root could write to this folder all the same, so the refusal has to come from comparing
    // owners and not from a failed access.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 12345, 12345), 0);
    RecoveryJournal j(folder);
    QString error;
    EXPECT_EQ(j.open(&error), RecoveryJournal::OpenResult::Failed);
    EXPECT_TRUE(error.endsWith(QStringLiteral("not a folder of yours."))) << error.toStdString();
}

TEST_F(RecoveryJournalTest, anEntryThatIsALinkOrAnotherUsersIsNotReadButKeptAsAProblem)
{
    const QString secret = root.filePath(QStringLiteral("secret"));
    // Makes a well-formed entry whose id fits the file name it is planted under, so that being a
    // link or a stranger's file is the only ground for refusing it.
    auto planted = [](quint64 id) {
        Entry e = entry(1, "not the person's");
        e.id = id;
        return RecoveryJournal::encodeEntry(e);
    };
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(planted(7));
    }
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        ASSERT_TRUE(j.put(entry(1, "mine")));
    }
    ASSERT_TRUE(QFile::link(secret, folder + "/7.entry"));
    QStringList problems = {"7.entry: the file cannot be read (a link, not a file)"};
    // Only root can give a file away.
    if (::getuid() == 0) {
        writeFile("8.entry", planted(8));
        ASSERT_EQ(::chown(QFile::encodeName(folder + "/8.entry").constData(), 12345, 12345), 0);
        problems << "8.entry: the file cannot be read (a file of another user)";
    }
    RecoveryJournal j(folder);
    ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
    RecoveryJournal::Contents c = j.read();
    ASSERT_EQ(c.entries.size(), 1);
    EXPECT_EQ(c.entries[0].rtf, "{\\rtf1 mine}");
    EXPECT_EQ(c.problems, problems);
}

// The person's umask lets everyone read; nothing of the journal, live or set aside, does.
TEST_F(RecoveryJournalTest, everythingThatHoldsTextIsThePersonsAloneWhateverTheUmask)
{
    // The mask holds for the whole process, so the old one is kept and put back at the end. With
    // 022 a plain new file gets 0644 and a folder 0755; the stricter modes checked here have to be
    // set by the journal itself.
    const mode_t umask = ::umask(022);
    const QString state = root.filePath(QStringLiteral("state/Harlix/Notes/recovery"));
    folder = state + QStringLiteral("/notes-0123");
    {
        RecoveryJournal j(folder);
        ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
        ASSERT_TRUE(j.put(entry(1, "one")));
        ASSERT_TRUE(j.put(entry(2, "two")));
        // There is nothing older to retire; the call is here because it writes the index, whose
        // mode is checked below.
        ASSERT_TRUE(j.retireOlder());
        EXPECT_EQ(mode(folder), 0700);
        EXPECT_EQ(mode(folder + "/1.entry"), 0600);
        EXPECT_EQ(mode(folder + "/index"), 0600);
        // Parents made here are private too, as the XDG rules ask; the state folder was there.
        EXPECT_EQ(mode(state), 0700);
        EXPECT_EQ(mode(root.filePath(QStringLiteral("state/Harlix"))), 0700);
        const QString aside = j.moveAside(QStringLiteral("2027-01-04 12.05.37"));
        ASSERT_FALSE(aside.isEmpty());
        EXPECT_EQ(mode(aside), 0700);
        for (const QString &name : QDir(aside).entryList(QDir::Files))
            EXPECT_EQ(mode(aside + '/' + name), 0600) << name.toStdString();
    }
    // One set aside before, open to everyone, is made private at the next start.
    const QString older = folder + QStringLiteral(" 2026-12-01 09.00.00");
    ASSERT_TRUE(QDir().mkpath(older));
    ASSERT_TRUE(QFile::setPermissions(older, QFileDevice::Permissions(0x7755)));
    {
        QFile f(older + "/1.entry");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    // Makes sure the file starts out readable by others, so that the 0600 found later is the work
    // of open.
    ASSERT_EQ(mode(older + "/1.entry"), 0644);
    RecoveryJournal j(folder);
    ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
    EXPECT_EQ(mode(older), 0700);
    EXPECT_EQ(mode(older + "/1.entry"), 0600);
    ::umask(umask);
}

TEST_F(RecoveryJournalTest, aJournalHeldByALiveProgramIsNotTouched)
{
    RecoveryJournal owner(folder);
    ASSERT_EQ(owner.open(), RecoveryJournal::OpenResult::Opened);
    ASSERT_TRUE(owner.put(entry(1, "mine")));
    // Both journals live in one process, so a lock that belonged to the process as a whole would
    // let the second one in.
    RecoveryJournal other(folder);
    QString error;
    EXPECT_EQ(other.open(&error), RecoveryJournal::OpenResult::OwnerRunning);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(RecoveryJournalTest, clearKeepsTheLockAndRemoveLeavesNothing)
{
    RecoveryJournal j(folder);
    ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
    ASSERT_TRUE(j.put(entry(1, "one")));
    j.clear();
    EXPECT_FALSE(j.hasLeftover());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"owner.lock"}));
    // After clear the journal can be written to without another open, since it still holds its
    // lock.
    ASSERT_TRUE(j.put(entry(1, "again")));
    j.remove();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(RecoveryJournalTest, theFolderLivesInTheStateFolderNamedAfterTheProgramFolder)
{
    qputenv("XDG_STATE_HOME", root.path().toUtf8());
    QString a = RecoveryJournal::folderFor(QStringLiteral("/opt/notes/"));
    QString b = RecoveryJournal::folderFor(QStringLiteral("/opt/notes two"));
    EXPECT_TRUE(a.startsWith(root.path() + "/Harlix/Notes/recovery/opt_notes-")) << a.toStdString();
    // The slash at the end makes no difference, so both spellings of a program folder lead to the
    // same journal.
    EXPECT_EQ(a, RecoveryJournal::folderFor(QStringLiteral("/opt/notes")));
    EXPECT_NE(a, b);
    // The XDG rules ask for absolute paths and have relative ones ignored, so the default below
    // the home folder applies.
    qputenv("XDG_STATE_HOME", "relative/is/ignored");
    EXPECT_TRUE(RecoveryJournal::folderFor(QStringLiteral("/opt/notes"))
                    .startsWith(QDir::homePath() + "/.local/state/Harlix/Notes/recovery/"));
    qunsetenv("XDG_STATE_HOME");
}

TEST_F(RecoveryJournalTest, damagedHeadersAreRefusedWithAReason)
{
    Entry e = entry(1, "text", 2);
    // No put has given this entry an id, and the case that doubles the id line needs a known one.
    e.id = 1;
    const QByteArray good = RecoveryJournal::encodeEntry(e);
    QString error;
    ASSERT_TRUE(RecoveryJournal::parseEntry(good, &error)) << error.toStdString();
    struct Case
    {
        QByteArray from, to;
        const char *reason;
    };
    // Each case makes one change to a good entry, so one reason is expected. The line breaks in
    // the patterns tie them to whole header lines. Asking for 13 bytes of text where 12 are there
    // makes it incomplete, and a number must stand alone, without even a space after it.
    const Case cases[] = {
        {"HNJ entry 2", "HNJ entry 1", "it is not an entry of this journal"},
        {"\nnote 1\n", "\nnote x\n", "a number in the entry's header is damaged"},
        {"\nsize 1234\n", "\nsize -2\n", "a number in the entry's header is damaged"},
        {"\nfile 2\n", "\nfile 2 \n", "a number in the entry's header is damaged"},
        {"\nhash ", "\nhash z", "the note file's hash is damaged"},
        {"\nsaved ", "\nsaved -", "the note file's hash is damaged"},
        {"\ntrailer {*", "\ntrailer \x01{*", "the note's trailer is damaged"},
        {"\nrtf 12 ", "\nrtf 13 ", "the text is incomplete"},
        {"\nid 1\n", "\nid 1\nid 1\n", "it is not an entry of this journal"},
        {"\n\n{", "\n{", "the entry has no complete header"},
    };
    for (const Case &c : cases) {
        QByteArray bad = good;
        bad.replace(c.from, c.to);
        // A pattern that no longer occurs in the header would leave the entry good and the case
        // without meaning.
        ASSERT_NE(bad, good) << c.reason;
        // Keeps the reason of the case before from passing for this one.
        error.clear();
        EXPECT_FALSE(RecoveryJournal::parseEntry(bad, &error)) << c.reason;
        EXPECT_EQ(error, QLatin1String(c.reason));
    }
}

TEST_F(RecoveryJournalTest, aFullDiskFailsTheWriteAndKeepsThePreviousEntry)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    // Mounted over the folder before the journal opens, so the lock and entries land on the small
    // disk. Locals go in reverse order, so the journal is destroyed before the disk.
    SmallDisk disk(folder, 0, "size=256k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.error();
    RecoveryJournal j(folder);
    ASSERT_EQ(j.open(), RecoveryJournal::OpenResult::Opened);
    Entry e = entry(1, "small");
    ASSERT_TRUE(j.put(e));
    ASSERT_TRUE(SmallDisk::fillUpTo(folder + "/filler", 8 * 1024));
    // Aims the large text at the file that holds the small one. A put that wrote in place would
    // have ruined that file by the time the disk was full.
    e.id = 1;
    e.rtf = QByteArray(64 * 1024, 'x');
    QString error;
    EXPECT_FALSE(j.put(e, &error));
    EXPECT_FALSE(error.isEmpty());
    RecoveryJournal::Contents c = j.read();
    ASSERT_EQ(c.entries.size(), 1);
    EXPECT_EQ(c.entries[0].rtf, "{\\rtf1 small}");
    QFile::remove(folder + "/filler");
}

} // namespace
