#include "platform/files/folder_files.h"
#include "platform/text/document_lines.h"
#include "platform/text/rich_text_properties.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/note_trailer.h"
#include "store/program_state.h"
#include "store/recovery_journal.h"
#include "tests/support/fake_services.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program killed at that moment.
struct Killed
{
};

// Fails every write after the first `allowed` ones, like a disk that fills up half-way; can kill
// the program before its change number `killAt` on the disk; counts the listings of the folder.
class FillingFolder : public FolderFiles
{
public:
    using FolderFiles::FolderFiles;
    bool write(const QString &name, const QByteArray &data, QString *error) override
    {
        if (allowed-- <= 0) {
            if (error)
                *error = QStringLiteral("No space left on device");
            return false;
        }
        return FolderFiles::write(name, data, error);
    }
    int allowed = 1000;
    int killAt = -1;
    int changes = 0;
    mutable int listings = 0;
    std::string steps; // c: a change on the disk, s: the folder synced

protected:
    void checkpoint() override
    {
        if (changes++ == killAt)
            throw Killed{};
        steps += 'c';
    }
    void syncFolder() override
    {
        steps += 's';
        FolderFiles::syncFolder();
    }
    QStringList listEntries() const override
    {
        ++listings;
        return FolderFiles::listEntries();
    }
};

// The warnings logged while one lives.
class Warnings
{
public:
    Warnings() : m_previous(qInstallMessageHandler(&Warnings::keep)) { logged().clear(); }
    ~Warnings() { qInstallMessageHandler(m_previous); }
    static QStringList &logged()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            logged() << message;
    }
    QtMessageHandler m_previous;
};

class NoteFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        reopen();
    }

    // A fresh run of the program on the same folder.
    void reopen()
    {
        loaded.clear();
        table = std::make_unique<NoteTable>();
        state = ProgramState{};
        files = std::make_unique<FillingFolder>(dir.path());
        folder = std::make_unique<NoteFolder>(*files, *table, state, clock);
    }

    // The table owns the note. Tests keep this pointer while more notes are appended, so it has to
    // stay valid then.
    Note *newNote(const QString &text)
    {
        Note *note = &table->note(table->append(clock.now()));
        note->document().setPlainText(text);
        return note;
    }

    // Takes the two steps of start-up in their order: renumbering closes the gaps first, so that
    // loading finds the files as 1, 2, 3 and so on. The callback notes down each number the loader
    // reports.
    NoteFolder::LoadResult load()
    {
        folder->renumber();
        return folder->loadAll(QTextDocument(), [this](int n) { loaded.push_back(n); });
    }

    Note *note(int n) { return &table->note(n); }

    // Writes straight to the disk and not through FillingFolder, so neither the write limit nor
    // the counters notice it.
    void put(int number, const QByteArray &bytes)
    {
        QFile f(dir.filePath(QString::number(number) + QStringLiteral(".HQN")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Also reads the disk directly. Two of these maps are equal only if the names and the bytes of
    // all files agree, so a comparison notices a renamed file too.
    std::map<QString, QByteArray> contents() const
    {
        std::map<QString, QByteArray> m;
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            m[name] = f.readAll();
        }
        return m;
    }

    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // A missing file gives an empty array, just as an empty file does. Tests use isEmpty() on it
    // to tell that a number has no file.
    QByteArray fileOf(int number) const
    {
        QByteArray data;
        return files->read(QString::number(number) + QStringLiteral(".HQN"), &data) ? data
                                                                                    : QByteArray();
    }

    QTemporaryDir dir;
    FakeClock clock;
    ProgramState state;
    std::unique_ptr<NoteTable> table;
    std::unique_ptr<FillingFolder> files;
    std::unique_ptr<NoteFolder> folder;
    std::vector<int> loaded; // the numbers the loader told of, in its order
};

TEST_F(NoteFolderTest, renumberingClosesGapsInOrderAndLeavesFilesAbove100)
{
    // 2, 5 and 9 become 1, 2 and 3. File 101 lies above the hundred numbers used for notes, so it
    // keeps its name and is not counted: 3 of the 4 files.
    put(2, "two");
    put(5, "five");
    put(9, "nine");
    put(101, "far");
    folder->renumber();
    EXPECT_EQ(fileOf(1), "two");
    EXPECT_EQ(fileOf(2), "five");
    EXPECT_EQ(fileOf(3), "nine");
    EXPECT_EQ(fileOf(101), "far");
    EXPECT_EQ(folder->countFiles(), 3);
}

TEST_F(NoteFolderTest, aFullFolderLoadsAllHundredNotes)
{
    for (int n = 1; n <= 100; ++n)
        put(n, QByteArray::number(n));
    // One file more than the hundred. It must neither become a note nor be changed.
    put(101, "far");
    NoteFolder::LoadResult r = load();
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(table->noteCount(), 100);
    EXPECT_EQ(note(100)->document().toPlainText(), QStringLiteral("100"));
    EXPECT_EQ(fileOf(101), "far");
}

TEST_F(NoteFolderTest, filesReadAheadAreTakenInNoteOrderAndNoneAfterABrokenOne)
{
    // RTF and plain text mixed, so that the files take unequal times to parse.
    for (int n = 1; n <= 100; ++n)
        put(n, n % 3 ? QByteArray("{\\rtf1\\ansi note ") + QByteArray::number(n) + "\\par}"
                     : QByteArray("note ") + QByteArray::number(n));
    // The alarm time in this trailer reads 190001013101, and hour 31 ends the loading at file 60.
    put(60, "bad\n{*  10  20 400 3000199703051407190001013101000000001*}");
    NoteFolder::LoadResult r = load();
    EXPECT_EQ(r.error, QStringLiteral("Invalid argument to time encode"));
    EXPECT_TRUE(r.file.endsWith(QStringLiteral("60.HQN")));
    // Files 1 to 59 became notes and were reported. File 61 must not become one, even if it was
    // already read, and its bytes stay as they were.
    ASSERT_EQ(table->noteCount(), 59);
    for (int n = 1; n <= 59; ++n)
        EXPECT_EQ(note(n)->document().toPlainText().trimmed(), QStringLiteral("note %1").arg(n));
    EXPECT_EQ(loaded.size(), 59u);
    EXPECT_EQ(fileOf(61), QByteArray("{\\rtf1\\ansi note 61\\par}"));
}

TEST_F(NoteFolderTest, loadingAndSavingAgainLeavesEveryFileByteForByte)
{
    Note *a = newNote(QStringLiteral("First note\nwith two lines"));
    a->bounds = QRect(10, 20, 400, 300);
    Note *b = newNote(QStringLiteral("Second, hidden, with an alarm"));
    // The width 1000 fills all four characters of its trailer field and -5 needs room for its
    // sign, so wrong padding would shift the fields behind them.
    b->bounds = QRect(-5, 40, 1000, 250);
    table->note(2).visible = false;
    table->note(2).alarm = DateTime::encode(2027, 1, 2, 8, 0, 1, 1);
    table->note(2).repeat = QStringLiteral("10111110");
    newNote(QStringLiteral("Third, maximized"))->windowState = Note::Maximized;
    ASSERT_TRUE(folder->saveAll());
    auto before = contents();
    ASSERT_EQ(before.size(), 3u);

    reopen();
    NoteFolder::LoadResult r = load();
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(table->noteCount(), 3);
    EXPECT_EQ(note(1)->document().toPlainText(), QStringLiteral("First note\nwith two lines"));
    EXPECT_FALSE(table->note(2).visible);
    EXPECT_EQ(table->note(2).repeat, QStringLiteral("10111110"));
    ASSERT_TRUE(folder->saveAll());
    // Comparing all bytes also covers what is not checked singly above, such as the bounds, the
    // window states and the alarm.
    EXPECT_EQ(contents(), before);
}

TEST_F(NoteFolderTest, saveAllKeepsTheTextFreeOfTheTrailerAndSavingTwiceChangesNothing)
{
    newNote(QStringLiteral("one"));
    newNote(QStringLiteral("two\n"));
    ASSERT_TRUE(folder->saveAll());
    auto first = contents();
    // The note's own text is left alone; the file has it without the empty last line, so
    // saving and loading never grows a note.
    EXPECT_EQ(note(2)->document().toPlainText(), QStringLiteral("two\n"));
    ASSERT_TRUE(folder->saveAll());
    EXPECT_EQ(contents(), first);
}

// The writer is handed the note's own text, so what a copy or the cut of the empty last line
// would do to the lines around them must not happen: an empty first line keeps the format
// typing there takes, an empty list item before the empty last line stays in its list.
TEST_F(NoteFolderTest, everyLineKeepsItsFormatThroughASaveAndALoad)
{
    Note *w = newNote(QString());
    QTextCursor c(&w->document());
    QTextCharFormat big;
    big.setFontPointSize(20);
    big.setFontWeight(QFont::Bold);
    // The first line stays empty, so this format belongs to the block itself and to no text in it.
    c.setBlockCharFormat(big);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred, QTextCharFormat());
    c.insertText(QStringLiteral("Title"));
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextList *list = c.createList(QTextListFormat::ListDisc);
    c.insertText(QStringLiteral("item"));
    c.insertBlock();
    list->add(c.block());
    c.insertBlock(QTextBlockFormat(), QTextCharFormat()); // the empty last line, not saved
    ASSERT_TRUE(folder->saveAll());

    reopen();
    ASSERT_TRUE(load().error.isEmpty());
    const QTextDocument &doc = note(1)->document();
    // Five lines were built: the empty first one, the title, the item, the empty item and the
    // empty last line. That last one is not saved, so four come back.
    ASSERT_EQ(doc.blockCount(), 4) << doc.toPlainText().toStdString();
    const QTextBlock first = doc.begin();
    EXPECT_EQ(first.charFormat().fontPointSize(), 20);
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(first.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.next().next().text(), QStringLiteral("item"));
    EXPECT_NE(first.next().next().textList(), nullptr);
    // The length of a block includes its separator, so 1 means an empty line.
    EXPECT_EQ(doc.lastBlock().length(), 1);
    EXPECT_NE(doc.lastBlock().textList(), nullptr);
}

// The note is written as it is shown: text without a format of its own with the note's default
// font and colour, which come back as the text's own whatever the defaults are then.
TEST_F(NoteFolderTest, theNotesDefaultFontAndColourAreSavedWithItsText)
{
    Note *w = newNote(QStringLiteral("plain"));
    w->document().setDefaultFont(QFont(QStringLiteral("Times New Roman"), 20));
    RichText::setDefaultColour(w->document(), QColor(0, 0, 128));
    ASSERT_TRUE(folder->saveAll());

    reopen();
    ASSERT_TRUE(load().error.isEmpty());
    // The first begin() gives the first block, the second its first fragment, whose format is what
    // the text itself carries. The defaults of the newly loaded document are not consulted here.
    const QTextCharFormat f = note(1)->document().begin().begin().fragment().charFormat();
    EXPECT_EQ(RichText::explicitFamily(f), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.fontPointSize(), 20);
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 128));
}

TEST_F(NoteFolderTest, anEmptyNoteAmongThreeLeavesNoFile)
{
    put(1, "a");
    put(2, "b");
    put(3, "c");
    load();
    // Note 2 is emptied after the load, so it has a file that the save must remove. The text c
    // then moves from file 3 to file 2.
    note(2)->document().clear();
    ASSERT_TRUE(folder->saveAll());
    EXPECT_EQ(names().size(), 2);
    EXPECT_TRUE(fileOf(3).isEmpty());
    reopen();
    load();
    ASSERT_EQ(table->noteCount(), 2);
    EXPECT_EQ(note(2)->document().toPlainText(), QStringLiteral("c"));
}

TEST_F(NoteFolderTest, aReadOnlyNoteFileIsStillSaved)
{
    put(1, "old text");
    ASSERT_TRUE(files->setReadOnly(QStringLiteral("1.HQN"), true));
    load();
    note(1)->document().setPlainText(QStringLiteral("new text"));
    ASSERT_TRUE(folder->saveAll());
    EXPECT_TRUE(fileOf(1).contains("new text"));
}

// What a recovery matches a journal against: each note knows its file's size and hash from the
// load and from every save, and keeps them while its file only moves.
TEST_F(NoteFolderTest, eachNoteKnowsItsFilesSizeAndHashFromTheLoadAndTheSave)
{
    put(1, "first");
    put(2, "second");
    put(3, "third");
    load();
    // Goes by the note's own file number, not by its place in the table: once note 2 is emptied,
    // note 3 is in file 2. The test for empty bytes keeps a missing file from passing as a match.
    auto matchesFile = [this](int n) {
        const QByteArray bytes = fileOf(note(n)->file);
        return !bytes.isEmpty() && note(n)->fileSize == bytes.size() &&
               note(n)->fileHash().get() == RecoveryJournal::hash(bytes);
    };
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(matchesFile(n)) << n;

    note(1)->document().setPlainText(QStringLiteral("first, edited"));
    note(2)->document().clear();
    ASSERT_TRUE(folder->saveAll());
    EXPECT_TRUE(matchesFile(1));
    EXPECT_TRUE(fileOf(1).contains("first, edited"));
    // File number 0, size -1 and an empty hash together mark a note that has no file.
    EXPECT_EQ(note(2)->file, 0);
    EXPECT_EQ(note(2)->fileSize, -1);
    EXPECT_TRUE(note(2)->fileHash().get().isEmpty());
    EXPECT_EQ(note(3)->file, 2);
    EXPECT_TRUE(matchesFile(3));

    // Deleting note 1 moves the third note's file down to 1 without writing it.
    ASSERT_TRUE(folder->deleteNote(1));
    EXPECT_EQ(note(2)->file, 1);
    EXPECT_TRUE(matchesFile(2));
}

// The file the loader stopped at may be repaired by hand; a save that cannot move it out of the
// way fails rather than write a note over it.
TEST_F(NoteFolderTest, aFileThatCannotBeMovedAsideIsNeverWrittenOver)
{
    put(1, "good\n{*  10  20 400 3000199703051407190001010101000000001*}");
    // The update time reads 199713051407, and month 13 stops the load here, so only note 1 is in
    // the table.
    put(2, "bad\n{*  10  20 400 3000199713051407190001010101000000001*}");
    ASSERT_FALSE(load().error.isEmpty());
    // No free number is left above it.
    for (int n = 3; n <= 9999; ++n)
        put(n, QByteArray());
    // This becomes note 2, the number the broken file holds. As 3 to 9999 are all taken, that file
    // cannot be moved away and the save has to give up.
    newNote(QStringLiteral("new"));
    EXPECT_FALSE(folder->saveAll());
    EXPECT_TRUE(fileOf(2).startsWith("bad"));
    // Note 1 was still saved: its file was plain text before and is RTF now.
    EXPECT_TRUE(fileOf(1).startsWith("{\\rtf"));
}

// One folder sync makes every renamed file of Save All last, also when it stops half-way; until
// it, the old copies do.
TEST_F(NoteFolderTest, saveAllSyncsTheFolderOnceAfterItsLastChange)
{
    for (const int allowed : {1000, 1}) {
        reopen();
        for (const char *text : {"one", "two", "three"})
            newNote(QString::fromLatin1(text));
        files->allowed = allowed;
        EXPECT_EQ(folder->saveAll(), allowed > 3);
        EXPECT_EQ(std::count(files->steps.begin(), files->steps.end(), 's'), 1) << files->steps;
        EXPECT_EQ(files->steps.back(), 's') << files->steps;
    }
}

TEST_F(NoteFolderTest, everyNoteIsStoredWithItsOwnBoundsAndState)
{
    // This note starts empty, so the first save puts Bravo in file 1 and Charlie in file 2. Once
    // it has text, the others must move to 2 and 3 and take their bounds and states along.
    Note *a = newNote(QString());
    newNote(QStringLiteral("Bravo"))->bounds = QRect(0, 0, 400, 300);
    newNote(QStringLiteral("Charlie"))->bounds = QRect(700, 500, 350, 250);
    ASSERT_TRUE(folder->saveAll());
    // Alpha now comes first: Charlie and then Bravo are saved before it, out of their order.
    a->document().setPlainText(QStringLiteral("Alpha"));
    a->bounds = QRect(30, 40, 300, 200);
    a->windowState = Note::Minimized;
    note(3)->windowState = Note::Maximized;
    ASSERT_TRUE(folder->saveAll());

    reopen();
    load();
    ASSERT_EQ(table->noteCount(), 3);
    EXPECT_EQ(note(1)->bounds, QRect(30, 40, 300, 200));
    EXPECT_EQ(note(1)->windowState, Note::Minimized);
    EXPECT_EQ(note(2)->bounds, QRect(0, 0, 400, 300));
    EXPECT_EQ(note(2)->windowState, Note::Normal);
    EXPECT_EQ(note(3)->bounds, QRect(700, 500, 350, 250));
    EXPECT_EQ(note(3)->windowState, Note::Maximized);
}

TEST_F(NoteFolderTest, aKillAtAnyMomentOfSaveAllLeavesEveryNoteInExactlyOneFile)
{
    // Hides the store's Note inside this test; only the texts before and after the save matter
    // here.
    struct Note
    {
        QString before; // empty: no note yet, or an empty one
        QString after;  // empty: the note is emptied
    };
    const struct
    {
        const char *name;
        std::vector<Note> notes;
    } scenarios[] = {
        // Notes move down a number, one is emptied, one changes.
        {"down",
         {{"Alpha", ""}, {"Bravo", "Bravo"}, {"Charlie", "Charlie, changed"}, {"Delta", "Delta"}}},
        // An empty first note gets text: every other note moves up a number.
        {"up", {{"", "Alpha"}, {"Bravo", "Bravo"}, {"Charlie", "Charlie, changed"}}},
    };
    for (const auto &scenario : scenarios) {
        // The loop needs no upper limit: each pass kills the save one change later, until a pass
        // finishes before it gets to change k. That pass leaves the loop, so the number of changes
        // need not be known.
        for (int k = 0;; ++k) {
            SCOPED_TRACE(testing::Message() << scenario.name << ", killed before change " << k);
            // All passes work in the same folder, so the files of the pass before are removed
            // first.
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
                ASSERT_TRUE(QFile::remove(dir.filePath(name)));
            reopen();
            for (const Note &n : scenario.notes)
                newNote(n.before);
            // Nothing is killed yet, as reopen() has just made a files object whose killAt is -1.
            ASSERT_TRUE(folder->saveAll());
            // As the start-up renumbering leaves them.
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
                ASSERT_TRUE(QFile::rename(dir.filePath(name), dir.filePath(name.toLower())));
            for (size_t i = 0; i < scenario.notes.size(); ++i)
                note(int(i) + 1)->document().setPlainText(scenario.notes[i].after);

            // The preparing save was counted too, so the counter goes back to 0. Change number k
            // is then counted from the start of the save under test.
            files->killAt = k;
            files->changes = 0;
            bool killed = false;
            try {
                (void)folder->saveAll();
            } catch (const Killed &) {
                killed = true;
            }

            // load() renumbers before it reads, so what the killed save left behind is dealt with
            // there. The checks below look at the folder after that.
            reopen();
            ASSERT_TRUE(load().error.isEmpty());
            QStringList texts;
            for (int n = 1; n <= table->noteCount(); ++n)
                texts << note(n)->document().toPlainText();
            for (const Note &n : scenario.notes) {
                // The kill can come before or after a note's own write, so either text will do.
                // For Charlie both "Charlie" and "Charlie, changed" count, and finding both would
                // give 2. Texts that are empty are left out, since they stand for no file.
                const auto copies =
                    std::count_if(texts.begin(), texts.end(), [&](const QString &t) {
                        return (!n.before.isEmpty() && t == n.before) ||
                               (!n.after.isEmpty() && t == n.after);
                    });
                // A note that is empty before or after the save may rightly be missing, so only a
                // second copy is ruled out. Any other note must be there exactly once.
                if (n.after.isEmpty() || n.before.isEmpty())
                    EXPECT_LE(copies, 1) << texts.join('|').toStdString();
                else
                    EXPECT_EQ(copies, 1) << texts.join('|').toStdString();
            }
            // No temporary is left behind.
            for (const QString &name : names())
                EXPECT_TRUE(
                    QRegularExpression("^[0-9]+\\.hqn$", QRegularExpression::CaseInsensitiveOption)
                        .match(name)
                        .hasMatch())
                    << name.toStdString();
            if (!killed) {
                // A whole save gives every file the program's spelling.
                for (const QString &name : names())
                    EXPECT_TRUE(name.endsWith(".HQN")) << name.toStdString();
                break;
            }
        }
    }
}

TEST_F(NoteFolderTest, startUpAndSaveListTheFolderOncePerOperation)
{
    // Twenty numbered files beyond the range of the notes: an operation that listed the folder
    // again for each file would go far over the limits below.
    for (int i = 0; i < 20; ++i)
        put(1000 + i, "someone else's file");
    put(3, "three");
    put(7, "seven");
    // The count is reset before each operation, so every limit stands for that operation alone.
    files->listings = 0;
    folder->renumber();
    EXPECT_LE(files->listings, 1);
    files->listings = 0;
    EXPECT_EQ(folder->countFiles(), 2);
    EXPECT_LE(files->listings, 1);
    files->listings = 0;
    load();
    EXPECT_LE(files->listings, 2); // renumbering and loading
    newNote(QStringLiteral("new"));
    files->listings = 0;
    ASSERT_TRUE(folder->saveAll());
    EXPECT_LE(files->listings, 1);
    files->listings = 0;
    EXPECT_TRUE(folder->deleteNote(1));
    EXPECT_LE(files->listings, 1);
}

TEST_F(NoteFolderTest, aFileWithoutTrailerLoadsAsAShownNoteAndKeepsItsText)
{
    put(1, "hello");
    load();
    ASSERT_EQ(table->noteCount(), 1);
    EXPECT_EQ(note(1)->document().toPlainText(), QStringLiteral("hello"));
    // These are the values for a note without a trailer: 500 by 300 at the top left corner, shown,
    // no repeat and no alarm. The update time is that of the fake clock.
    EXPECT_EQ(note(1)->bounds, QRect(0, 0, 500, 300));
    EXPECT_TRUE(table->note(1).visible);
    EXPECT_EQ(table->note(1).repeat, QStringLiteral("00000000"));
    EXPECT_EQ(table->note(1).alarm, NoteTable::noAlarm());
    EXPECT_EQ(table->note(1).updated, clock.now());
}

TEST_F(NoteFolderTest, twoTrailersAtTheEndAreBothRemovedAndTheLastOneCounts)
{
    put(1, "text\n{*  10  20 400 3000199703051407190001010101000000000*}\n"
           "{*  30  40 400 3000199703051407190001010101000000001*}");
    load();
    EXPECT_EQ(note(1)->document().toPlainText(), QStringLiteral("text"));
    // 30 and 40 come from the second trailer, as does the 1 that shows the note. The first one's
    // 10, 20 and 0 are dropped together with its line.
    EXPECT_EQ(note(1)->bounds, QRect(30, 40, 400, 300));
    EXPECT_TRUE(table->note(1).visible);
}

// The person's first undo would otherwise put the trailer back into the text, and the next save
// would write it twice.
TEST_F(NoteFolderTest, loadingLeavesNothingToUndoInRichAndPlainNotesAlike)
{
    const struct
    {
        QByteArray file;
        const char *text;
    } rows[] = {
        {"{\\rtf1\\ansi N01 gamma\\par no match here\\par "
         "\\{*  10  20 400 3000199703051407190001010101000000001*\\}\\par}",
         "N01 gamma\nno match here"},
        {"N01 gamma\nno match here\n{*  10  20 400 3000199703051407190001010101000000001*}\n",
         "N01 gamma\nno match here"},
        {"two trailers\n{*  10  20 400 3000199703051407190001010101000000000*}\n"
         "{*  30  40 400 3000199703051407190001010101000000001*}",
         "two trailers"},
        {"no trailer\nat all", "no trailer\nat all"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        put(int(i) + 1, rows[i].file);
    ASSERT_TRUE(load().error.isEmpty());
    ASSERT_EQ(table->noteCount(), int(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        QTextDocument &doc = note(int(i) + 1)->document();
        SCOPED_TRACE(rows[i].text);
        EXPECT_EQ(doc.toPlainText(), QLatin1String(rows[i].text));
        EXPECT_FALSE(doc.isUndoAvailable());
        EXPECT_TRUE(doc.isUndoRedoEnabled());
    }
}

TEST_F(NoteFolderTest, aBrokenFileStopsLoadingAndLosesNoOtherNote)
{
    put(1, "good\n{*  10  20 400 3000199703051407190001010101000000001*}");
    // Month 13 in the update time, 199713051407, makes this the file the loader stops at.
    put(2, "bad\n{*  10  20 400 3000199713051407190001010101000000001*}");
    put(3, "later");
    NoteFolder::LoadResult r = load();
    EXPECT_EQ(r.error, QStringLiteral("Invalid argument to date encode"));
    EXPECT_EQ(table->noteCount(), 1);
    EXPECT_EQ(loaded, std::vector<int>({1}));

    // A note made afterwards must not overwrite the files the loader never reached.
    newNote(QStringLiteral("new"));
    ASSERT_TRUE(folder->saveAll());
    QList<QByteArray> stored;
    for (const auto &[name, bytes] : contents())
        stored << bytes;
    // The good note, the new one, the broken file and the one behind it. Their numbers may have
    // changed, so the test looks for contents and not for names.
    EXPECT_EQ(stored.size(), 4);
    EXPECT_TRUE(stored.contains(QByteArray("later")));
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                            [](const QByteArray &b) { return b.startsWith("bad"); }),
              1);
}

TEST_F(NoteFolderTest, aFailedWriteKeepsThePreviousCopyAndTheTextClean)
{
    // The first, a middle and the last note's write failing: a note's write is found to have
    // failed only while the next note is being saved, or after the last one.
    for (int failing = 1; failing <= 3; ++failing) {
        SCOPED_TRACE(failing);
        files->allowed = 1000;
        folder->deleteAll();
        newNote(QStringLiteral("one"));
        newNote(QStringLiteral("two"));
        newNote(QStringLiteral("three"));
        ASSERT_TRUE(folder->saveAll());
        auto before = contents();
        for (int n = 1; n <= 3; ++n)
            note(n)->document().setPlainText(QStringLiteral("changed ") + QString::number(n));
        files->allowed = failing - 1;
        EXPECT_FALSE(folder->saveAll());
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            const QByteArray stored = fileOf(n);
            EXPECT_EQ(stored.contains("changed"), n < failing);
            if (n >= failing) {
                EXPECT_EQ(stored, before[NoteFolder::fileName(n)]);
            }
            EXPECT_EQ(note(n)->file, n);
            EXPECT_EQ(note(n)->fileSize, stored.size());
        }
        EXPECT_EQ(note(failing)->document().toPlainText(),
                  QStringLiteral("changed ") + QString::number(failing));
    }
}

TEST_F(NoteFolderTest, aFailedSaveAllLogsWhichNoteStoppedItAndWhy)
{
    newNote(QStringLiteral("one"));
    newNote(QStringLiteral("two"));
    files->allowed = 1;
    Warnings warnings;
    EXPECT_FALSE(folder->saveAll());
    EXPECT_EQ(
        Warnings::logged(),
        QStringList{QStringLiteral("Saving all notes stopped at note 2: No space left on device")});
}

TEST_F(NoteFolderTest, aNoteBeforeOthersGettingTextBackDoesNotOverwriteTheirCopies)
{
    // The empty first note gets no file, so Bravo is in file 1 and Charlie in file 2. Giving it
    // text later means that both have to make room.
    newNote(QString());
    newNote(QStringLiteral("Bravo"));
    newNote(QStringLiteral("Charlie"));
    ASSERT_TRUE(folder->saveAll());
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN"}));
    note(1)->document().setPlainText(QStringLiteral("Alpha"));
    files->allowed = 1; // only the first file written succeeds
    (void)folder->saveAll();
    // Whatever was written, B and C are still on disk.
    QList<QByteArray> stored;
    // After a save that broke off, the numbers of the files are open, so all contents are
    // searched.
    for (const auto &[name, bytes] : contents())
        stored << bytes;
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(),
                            [](const QByteArray &b) { return b.contains("Bravo"); }));
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(),
                            [](const QByteArray &b) { return b.contains("Charlie"); }));

    // With room on the disk again, the next save has to finish the work from whatever state the
    // broken one left.
    files->allowed = 1000;
    ASSERT_TRUE(folder->saveAll());
    reopen();
    load();
    ASSERT_EQ(table->noteCount(), 3);
    EXPECT_EQ(note(1)->document().toPlainText(), QStringLiteral("Alpha"));
    EXPECT_EQ(note(3)->document().toPlainText(), QStringLiteral("Charlie"));
}

TEST_F(NoteFolderTest, deletingAfterASaveThatSkippedAnEmptyNoteRemovesOnlyThatNotesCopy)
{
    newNote(QStringLiteral("Alpha"));
    newNote(QString());
    newNote(QStringLiteral("Charlie"));
    newNote(QStringLiteral("Delta"));
    ASSERT_TRUE(folder->saveAll());
    // Files: 1 = A, 2 = C, 3 = D. Note 2 (empty) has none.
    EXPECT_TRUE(folder->deleteNote(2));
    // Note 2 had no file, so all three stay. Going by the note's number instead of its file number
    // would have removed Charlie's file.
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN", "3.HQN"}));
    EXPECT_TRUE(fileOf(2).contains("Charlie"));
    // Note 2 is now C, whose file is 2; deleting it moves D down.
    EXPECT_TRUE(folder->deleteNote(2));
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN"}));
    EXPECT_TRUE(fileOf(2).contains("Delta"));
}

TEST_F(NoteFolderTest, deletingNoteTwoOfFourRenumbersFilesAndNotes)
{
    for (int n = 1; n <= 4; ++n)
        put(n, QByteArray::number(n));
    load();
    QFile::setPermissions(dir.filePath("3.HQN"), QFileDevice::ReadOwner);
    Note *second = note(2);
    Note *third = note(3);
    std::unique_ptr<Note> gone = folder->deleteNote(2);
    EXPECT_EQ(gone.get(), second);
    EXPECT_EQ(table->noteCount(), 3);
    EXPECT_FALSE(table->isLive(4));
    EXPECT_EQ(note(2), third);
    EXPECT_EQ(table->numberOf(*second), 0);
    EXPECT_EQ(note(3)->document().toPlainText(), QStringLiteral("4"));
    EXPECT_EQ(fileOf(1), "1");
    EXPECT_EQ(fileOf(2), "3");
    EXPECT_EQ(fileOf(3), "4");
    EXPECT_FALSE(files->isReadOnly(QStringLiteral("2.HQN")));

    EXPECT_TRUE(folder->deleteNote(3));
    EXPECT_EQ(names().size(), 2);
    EXPECT_TRUE(fileOf(3).isEmpty());
    EXPECT_FALSE(folder->deleteNote(3));
    EXPECT_EQ(folder->deleteAll().size(), 2u);
    EXPECT_EQ(table->noteCount(), 0);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(state.newNoteWidth, 400);
}

// Another machine sharing the folder changes files between this program's loads and saves.
TEST_F(NoteFolderTest, aFileChangedElsewhereIsNeverWrittenOverMovedOrDeleted)
{
    for (int n = 1; n <= 3; ++n)
        put(n, "note " + QByteArray::number(n));
    load();
    put(2, "note 2, edited elsewhere");
    note(2)->document().setPlainText(QStringLiteral("note 2, edited here"));
    ASSERT_TRUE(folder->saveAll());
    EXPECT_EQ(fileOf(2), "note 2, edited elsewhere");
    EXPECT_EQ(folder->foreignFiles(), std::vector<int>{2});
    EXPECT_EQ(note(1)->file, 1);
    EXPECT_EQ(note(3)->file, 3);
    ASSERT_EQ(note(2)->file, 4);
    EXPECT_TRUE(fileOf(4).contains("note 2, edited here"));

    // Neither is a Delete of a note whose file someone else has changed allowed to take it.
    put(3, "note 3, edited elsewhere");
    ASSERT_TRUE(folder->deleteNote(3));
    EXPECT_EQ(fileOf(3), "note 3, edited elsewhere");
    EXPECT_EQ(folder->foreignFiles(), (std::vector<int>{2, 3}));
    ASSERT_EQ(folder->deleteAll().size(), 2u);
    EXPECT_EQ(names(), QStringList({"2.HQN", "3.HQN"}));
}

TEST_F(NoteFolderTest, aNoteRenumberedElsewhereIsFollowedToItsNewNumber)
{
    for (int n = 1; n <= 4; ++n)
        put(n, "note " + QByteArray::number(n));
    load();
    // The other machine deleted note 1 and moved 2..4 down.
    const QByteArray second = fileOf(2), third = fileOf(3), fourth = fileOf(4);
    ASSERT_TRUE(QFile::remove(dir.filePath("1.HQN")));
    for (int n = 2; n <= 4; ++n)
        ASSERT_TRUE(QFile::rename(dir.filePath(QString::number(n) + QStringLiteral(".HQN")),
                                  dir.filePath(QString::number(n - 1) + QStringLiteral(".HQN"))));
    // Meanwhile this one deletes note 3: the file that holds it now is 2, and 4's moves into it.
    ASSERT_TRUE(folder->deleteNote(3));
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN"}));
    EXPECT_EQ(fileOf(1), second);
    EXPECT_EQ(fileOf(2), fourth);
    EXPECT_TRUE(folder->foreignFiles().empty());
    EXPECT_EQ(note(1)->file, 0); // deleted there, kept here until the person says otherwise
    EXPECT_EQ(note(2)->file, 1);
    EXPECT_EQ(note(3)->file, 2);
    EXPECT_NE(third, fourth);
}

TEST_F(NoteFolderTest, deletesOnTwoMachinesAtOnceNeitherDoubleNorLoseANote)
{
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "not shared");
        for (const QString &name : names())
            ASSERT_TRUE(QFile::remove(dir.filePath(name)));
        reopen();
        folder->setShared(shared);
        for (int n = 1; n <= 6; ++n)
            put(n, "note " + QByteArray::number(n));
        load();
        const QByteArray fourth = fileOf(4), fifth = fileOf(5), sixth = fileOf(6);
        // This machine deletes note 5; the other one deleted note 3 meanwhile, and the sync
        // engine leaves its renumbering there: 4, 5 and 6 one number down.
        ASSERT_TRUE(folder->deleteNote(5));
        put(3, fourth);
        put(4, fifth);
        put(5, sixth);
        const Note *third = note(3);
        folder->reconcile();
        // Note 3's number holds note 4 now: note 3 was deleted there, not changed.
        EXPECT_TRUE(folder->replacedFiles().empty());
        EXPECT_EQ(folder->removedNotes(), std::vector<const Note *>{third});
        EXPECT_EQ(third->file, 0);
        EXPECT_EQ(note(4)->file, 3);
        EXPECT_EQ(note(5)->file, 5);
        // Note 5 came back with the other machine's move: deleted again where a sync engine
        // shares the folder, a note of its own where a person may have put the file back.
        if (shared) {
            EXPECT_TRUE(folder->foreignFiles().empty());
            EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN", "3.HQN", "5.HQN"}));
        } else {
            EXPECT_EQ(folder->foreignFiles(), std::vector<int>{4});
        }
    }
}

TEST_F(NoteFolderTest, aRenumberingArrivingFileByFileInASharedFolderLosesNoNote)
{
    folder->setShared(true);
    for (int n = 1; n <= 4; ++n)
        put(n, "note " + QByteArray::number(n));
    load();
    const QByteArray third = fileOf(3), fourth = fileOf(4);
    // The other machine deleted note 2; its renumbering arrives one file at a time, and this
    // machine looks at the folder after each.
    put(2, third);
    folder->reconcile();
    EXPECT_EQ(folder->removedNotes(), std::vector<const Note *>{note(2)});
    put(3, fourth);
    folder->reconcile();
    ASSERT_TRUE(QFile::remove(dir.filePath("4.HQN")));
    folder->reconcile();
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN", "3.HQN"}));
    EXPECT_EQ(fileOf(2), third);
    EXPECT_EQ(fileOf(3), fourth);
    EXPECT_EQ(note(3)->file, 2);
    EXPECT_EQ(note(4)->file, 3);
    EXPECT_TRUE(folder->foreignFiles().empty());
}

TEST_F(NoteFolderTest, aNoteChangedHereWhileTheOtherMachineMovedItIsNotDoubled)
{
    folder->setShared(true);
    const QStringList labels{"one", "two", "three", "four", "five", "six"};
    for (int n = 1; n <= 6; ++n)
        put(n, labels[n - 1].toUtf8());
    load();
    const QByteArray four = fileOf(4), five = fileOf(5), six = fileOf(6);
    note(5)->document().setPlainText(QStringLiteral("five, typed here"));
    folder->saveInPlace(5);
    // The other machine deleted note 3 meanwhile. Its renumbering met the change here on file
    // 5, where the engine kept this machine's version and put the other in a conflict copy.
    put(3, four);
    put(4, five);
    ASSERT_TRUE(QFile::remove(dir.filePath("6.HQN")));
    const QString copy = QStringLiteral("5.sync-conflict-20270104-120000-ABCDEFG.HQN");
    {
        QFile f(dir.filePath(copy));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(six);
    }
    folder->reconcile();
    folder->takeIn(QTextDocument());
    // Notes 3 and 6 were removed there (the program lets them go); the copy of note 5 as it was
    // before the change here goes, and six comes back from the conflict copy.
    EXPECT_EQ(folder->removedNotes(), (std::vector<const Note *>{note(3), note(6)}));
    QStringList texts;
    for (int n : {1, 2, 4, 5, 7})
        texts << note(n)->document().toPlainText();
    EXPECT_EQ(texts, QStringList({"one", "two", "four", "five, typed here", "six"}));
    EXPECT_EQ(table->noteCount(), 7);
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN", "3.HQN", "5.HQN", copy}));
}

TEST_F(NoteFolderTest, anEarlierVersionStaysWhileTheNewerOneIsOnlyInAConflictCopy)
{
    folder->setShared(true);
    put(1, "one");
    put(2, "two");
    load();
    const QByteArray two = fileOf(2);
    note(2)->document().setPlainText(QStringLiteral("two, changed here"));
    folder->saveInPlace(2);
    // The other machine's change of file 2 won there; this machine's version is in a conflict
    // copy, and the version before it came back under another number.
    {
        QFile f(dir.filePath(QStringLiteral("2.sync-conflict-20270104-120000-ABCDEFG.HQN")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fileOf(2));
    }
    put(2, "two, changed there");
    put(3, two);
    folder->reconcile();
    EXPECT_EQ(fileOf(3), two);
    EXPECT_EQ(folder->foreignFiles(), (std::vector<int>{2, 3}));
}

TEST_F(NoteFolderTest, aSaveAllInASharedFolderWritesOnlyWhatChanged)
{
    folder->setShared(true);
    put(1, "one");
    put(2, "two");
    load();
    ASSERT_TRUE(folder->saveAll());
    const QDateTime old(QDate(2001, 1, 1), QTime(12, 0));
    auto age = [&](int n) {
        QFile f(dir.filePath(QString::number(n) + QStringLiteral(".HQN")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    };
    auto written = [&](int n) {
        return QFileInfo(dir.filePath(QString::number(n) + QStringLiteral(".HQN")))
                   .lastModified() != old;
    };
    age(1);
    age(2);
    note(2)->document().setPlainText(QStringLiteral("two, changed"));
    ASSERT_TRUE(folder->saveAll());
    EXPECT_FALSE(written(1));
    EXPECT_TRUE(written(2));
    EXPECT_TRUE(fileOf(2).contains("two, changed"));
}

TEST_F(NoteFolderTest, theSameBytesUnderTwoNumbersAreOneNote)
{
    put(1, "alone");
    put(2, "twice");
    load();
    put(3, fileOf(2));
    put(4, "new from elsewhere");
    folder->reconcile();
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN", "4.HQN"}));
    EXPECT_EQ(folder->foreignFiles(), std::vector<int>{4});
    // A save keeps clear of the new file.
    newNote(QStringLiteral("third here"));
    ASSERT_TRUE(folder->saveAll());
    EXPECT_EQ(fileOf(4), "new from elsewhere");
    EXPECT_EQ(note(3)->file, 3);
}

TEST_F(NoteFolderTest, conflictCopiesAndNewFilesBecomeNotesAndACopyGoesOnlyOnceItsNoteIsWritten)
{
    put(1, "one");
    put(2, "two");
    load();
    const QString copy = QStringLiteral("2.sync-conflict-20270104-120000-ABCDEFG.HQN");
    QFile::copy(dir.filePath("2.HQN"),
                dir.filePath(QStringLiteral("2 (conflicted copy 2027-01-04).HQN")));
    put(3, "three, from elsewhere");
    {
        QFile f(dir.filePath(copy));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("two, as the other machine had it");
    }
    QFile::copy(dir.filePath("1.HQN"),
                dir.filePath(QStringLiteral("1_conflict-20270104-120000.HQN")));
    folder->reconcile();
    EXPECT_EQ(folder->takeIn(QTextDocument(), [this](int n) { loaded.push_back(n); }), 2);
    EXPECT_EQ(loaded, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(table->noteCount(), 4);
    EXPECT_EQ(note(3)->document().toPlainText(), QStringLiteral("three, from elsewhere"));
    EXPECT_EQ(note(3)->file, 3);
    EXPECT_EQ(note(4)->document().toPlainText(),
              QStringLiteral("two, as the other machine had it"));
    EXPECT_TRUE(folder->foreignFiles().empty());
    // Copies of a note's own bytes were no other version; the one that is stays until written.
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN", copy, "3.HQN"}));
    ASSERT_TRUE(folder->saveAll());
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN", "3.HQN", "4.HQN"}));
    EXPECT_TRUE(fileOf(4).contains("two, as the other machine had it"));
}

TEST_F(NoteFolderTest, aConflictCopyIsOneNoteAlsoWhenTheOtherMachineWroteItFirst)
{
    put(1, "one");
    load();
    const QString copy = QStringLiteral("1.sync-conflict-20270104-120000-ABCDEFG.HQN");
    {
        QFile f(dir.filePath(copy));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("one, as the other machine had it");
    }
    folder->reconcile();
    ASSERT_EQ(folder->takeIn(QTextDocument()), 1);
    // Looked at again before it is written: still one note.
    folder->reconcile();
    EXPECT_EQ(folder->takeIn(QTextDocument()), 0);

    // The other machine wrote it first, with the defaults of its own, and removed the copy
    // there: the note here takes that file, and the copy goes here too.
    QTextDocument theirs;
    theirs.setDefaultFont(QFont(QStringLiteral("Serif"), 17));
    theirs.setPlainText(note(2)->document().toPlainText());
    put(2, NoteFolder::fileContents(theirs, NoteTrailer::of(*note(2)).compose()));
    folder->reconcile();
    EXPECT_EQ(folder->takeIn(QTextDocument()), 0);
    ASSERT_EQ(table->noteCount(), 2);
    EXPECT_EQ(note(2)->file, 2);
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN"}));
    ASSERT_TRUE(folder->saveAll());
    EXPECT_EQ(names(), QStringList({"1.HQN", "2.HQN"}));
}

TEST_F(NoteFolderTest, aDeletedNoteTakenInFromAConflictCopyDoesNotComeBack)
{
    put(1, "one");
    put(2, "two");
    load();
    for (const QString &copy : {QStringLiteral("1.sync-conflict-20270104-120000-ABCDEFG.HQN"),
                                QStringLiteral("2.sync-conflict-20270104-120000-ABCDEFG.HQN")}) {
        QFile f(dir.filePath(copy));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(copy.toLatin1());
    }
    folder->reconcile();
    ASSERT_EQ(folder->takeIn(QTextDocument()), 2);
    ASSERT_TRUE(folder->deleteNote(3));
    ASSERT_EQ(folder->deleteAll().size(), 3u);
    EXPECT_TRUE(names().isEmpty());
    folder->reconcile();
    EXPECT_EQ(folder->takeIn(QTextDocument()), 0);
}

TEST_F(NoteFolderTest, aWriteProtectedFolderIsNeitherWrittenNorEmptied)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("harlix__.___")));
    EXPECT_TRUE(folder->probeWriteProtected());
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("harlix__.___")));
    EXPECT_FALSE(folder->probeWriteProtected());

    put(1, "kept");
    put(2, "also kept");
    load();
    state.writeProtected = true;
    note(1)->document().setPlainText(QStringLiteral("changed"));
    note(2)->document().clear();
    auto before = contents();
    EXPECT_TRUE(folder->saveAll());
    EXPECT_EQ(contents(), before);
}

} // namespace

// Word processors that open a note rewrite its trailer's padding; the note must still load with
// its values, and so must every note after it.
TEST_F(NoteFolderTest, aTrailerWhosePaddingAWordProcessorRewroteReadsAsTheTrailerItWas)
{
    put(1, "{\\rtf1\\ansi hello\\par \\{*\\u8198\\'20 \\u8198\\'20 \\u8198\\'20 0\\u8198\\'20 "
           "\\u8198\\'20 \\u8198\\'20 0 500 3000202701041158190001010101000000001*\\}\\par}");
    put(2, "{\\rtf1\\ansi later\\par \\{*\\~\\~10\\~\\~20 400 "
           "3000199703051407190001010101000000000*\\}"
           "\\par}");
    const NoteFolder::LoadResult r = load();
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(table->noteCount(), 2);
    EXPECT_EQ(note(1)->document().toPlainText(), QStringLiteral("hello"));
    EXPECT_EQ(note(1)->bounds, QRect(0, 0, 500, 300));
    EXPECT_EQ(note(1)->updated, DateTime::encode(2027, 1, 4, 11, 58, 0, 0));
    EXPECT_TRUE(note(1)->visible);
    EXPECT_EQ(note(2)->document().toPlainText(), QStringLiteral("later"));
    EXPECT_EQ(note(2)->bounds, QRect(10, 20, 400, 300));
    EXPECT_FALSE(note(2)->visible);
}

TEST_F(NoteFolderTest, theTrailerAfterAListIsAParagraphOfItsOwn)
{
    Note *n = newNote(QStringLiteral("one\ntwo"));
    QTextCursor c(&n->document());
    c.select(QTextCursor::Document);
    c.createList(QTextListFormat::ListDecimal);
    ASSERT_TRUE(folder->saveAll());
    const QByteArray file = fileOf(1);
    const qsizetype trailer = file.indexOf("\\{*");
    ASSERT_GT(trailer, 0) << file.toStdString();
    const qsizetype paragraphStart = file.lastIndexOf("\\par\r\n", trailer);
    const QByteArray last = file.mid(paragraphStart, trailer - paragraphStart);
    EXPECT_TRUE(last.contains("\\pard")) << last.toStdString();
    EXPECT_FALSE(last.contains("pntext")) << last.toStdString();
    reopen();
    load();
    ASSERT_EQ(table->noteCount(), 1);
    EXPECT_EQ(note(1)->document().toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_NE(note(1)->document().lastBlock().textList(), nullptr);
}

// What the note cannot show is still the person's: the file stays, byte for byte, in its place
// among the others, while the note stays empty.
TEST_F(NoteFolderTest, aFileWhoseNoteShowsNothingIsKeptAsItIs)
{
    const QByteArray unshown = "{\\rtf1\\ansi{\\object\\objemb{\\*\\objdata 0102}}\\par}";
    put(1, "first");
    put(2, unshown);
    put(3, "third");
    load();
    ASSERT_EQ(table->noteCount(), 3);
    ASSERT_TRUE(note(2)->document().isEmpty());
    note(1)->document().clear(); // an empty note of its own leaves no file, as always
    ASSERT_TRUE(folder->saveAll());
    EXPECT_EQ(fileOf(1), unshown);
    EXPECT_TRUE(fileOf(2).startsWith("{\\rtf1")) << fileOf(2).toStdString();
    EXPECT_TRUE(fileOf(3).isEmpty());
    reopen();
    load();
    ASSERT_EQ(table->noteCount(), 2);
    EXPECT_EQ(note(2)->document().toPlainText(), QStringLiteral("third"));

    // Once the person writes in it, it is a note like any other.
    note(1)->document().setPlainText(QStringLiteral("now with text"));
    ASSERT_TRUE(folder->saveAll());
    reopen();
    load();
    EXPECT_EQ(note(1)->document().toPlainText(), QStringLiteral("now with text"));
}
