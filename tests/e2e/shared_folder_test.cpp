// Two notes folders on this machine, each shared by a Syncthing instance of its own, as one
// person's desk computer and laptop would share them.
#include "platform/files/folder_files.h"
#include "store/conflict_copy_name.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"
#include "tests/e2e/desktop_fixture.h"
#include "tests/e2e/syncthing_peer.h"
#include "tests/support/fake_services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The condition is tested before the deadline, so ms = 0 means exactly one look, which is how
// settled(0) is used inside other waits. After the last sleep it is tested once more before the
// wait gives up. It may run many times, so whatever it changes must bear repeating.
bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // A plain sleep would hold back Qt events queued for this thread. One turn takes 50 to
        // about 100 ms plus the condition's own time, so the printed figures are no finer than
        // that.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return true;
}

// One machine's notes folder as the program sees it.
struct Machine
{
    explicit Machine(const QString &path) : files(path), folder(files, table, state, clock)
    {
        folder.setShared(true);
    }

    // The table is emptied first, so that afterwards it holds only what the files gave. A failed
    // ASSERT leaves load() but not the calling test, so callers go on to check noteCount().
    void load()
    {
        table.clear();
        folder.renumber();
        ASSERT_TRUE(folder.loadAll(QTextDocument()).error.isEmpty());
    }
    Note &add(const QString &text)
    {
        Note &note = table.note(table.append(clock.now()));
        note.document().setPlainText(text);
        return note;
    }
    // What the running program does once the folder has changed: a note deleted elsewhere goes
    // (none has unsaved changes here), files new to it become notes.
    void takeIn()
    {
        // reconcile() has to run before removedNotes() is read. Each note's number is asked for
        // afresh, because a removal shifts the later ones: with note 2 gone, the former 4 is 3.
        // Number 0 means the table does not have the note, and it is skipped.
        folder.reconcile();
        for (const Note *gone : folder.removedNotes())
            if (const int n = table.numberOf(*gone))
                removed.push_back(table.remove(n));
        folder.takeIn(QTextDocument());
    }
    // Sorted, so that two machines compare equal even if they number the same notes differently. A
    // list compared with this one must be in sorted order too.
    QStringList texts() const
    {
        QStringList t;
        for (int n = 1; n <= table.noteCount(); ++n)
            t << table.note(n).document().toPlainText();
        t.sort();
        return t;
    }
    // Conflict copies match the pattern as well, so they count as files here. The order by name
    // lets two machines' lists be compared with ==.
    QStringList noteFiles() const
    {
        return QDir(files.folder())
            .entryList({QStringLiteral("*.HQN")}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A file that cannot be read gives an empty array, so one that vanishes between listing and
    // reading does not stop a poll.
    QByteArray bytes(const QString &name) const
    {
        QByteArray data;
        return files.read(name, &data) ? data : QByteArray();
    }
    // Searches the raw bytes of the files, so it works only for text that is stored there as one
    // unbroken run.
    bool anyFileHolds(const QByteArray &text) const
    {
        for (const QString &name : noteFiles())
            if (bytes(name).contains(text))
                return true;
        return false;
    }

    // Members are built in the order declared, and folder is given the four above it, so it must
    // stay below them.
    FakeClock clock;
    ProgramState state;
    NoteTable table;
    FolderFiles files;
    NoteFolder folder;
    // Owns the notes taken out of the table, so that the pointers takeIn() is looping over stay
    // valid.
    std::vector<std::unique_ptr<Note>> removed;
};

class SharedFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each share() is given the other peer, so both are generated before either shares, and
        // both share before they start. A failed ASSERT here keeps the test body from running with
        // onA and onB still null.
        ASSERT_TRUE(dirA.isValid() && dirB.isValid());
        ASSERT_TRUE(a.generate()) << a.error().toStdString();
        ASSERT_TRUE(b.generate()) << b.error().toStdString();
        ASSERT_TRUE(a.share(dirA.path(), b));
        ASSERT_TRUE(b.share(dirB.path(), a));
        ASSERT_TRUE(a.start()) << a.error().toStdString();
        ASSERT_TRUE(b.start()) << b.error().toStdString();
        ASSERT_TRUE(waitFor([this] { return a.isConnectedTo(b) && b.isConnectedTo(a); }, 30000))
            << a.log().toStdString();
        onA = std::make_unique<Machine>(dirA.path());
        onB = std::make_unique<Machine>(dirB.path());
    }

    // True when both folders hold the same names with the same bytes at one moment. That says
    // nothing about which notes they are: two empty folders are settled too, so callers also check
    // for the content they expect.
    bool settled(int ms)
    {
        return waitFor(
            [this] {
                const QStringList names = onA->noteFiles();
                if (names != onB->noteFiles())
                    return false;
                for (const QString &name : names)
                    if (onA->bytes(name) != onB->bytes(name))
                        return false;
                return true;
            },
            ms);
    }

    // Destroyed in reverse order: the machines, then the peers, and the temporary folders last, so
    // no peer outlives the folder it shares.
    QTemporaryDir dirA, dirB;
    SyncthingPeer a, b;
    std::unique_ptr<Machine> onA, onB;
};

TEST_F(SharedFolderTest, bothVersionsOfANoteChangedOnTwoMachinesEndUpAsNotesOnBoth)
{
    onA->add(QStringLiteral("shopping list"));
    ASSERT_TRUE(onA->folder.saveAll());
    QElapsedTimer arrival;
    arrival.start();
    ASSERT_TRUE(waitFor([this] { return onB->anyFileHolds("shopping list"); }, 15000));
    std::printf("[ figure ] a save on A reached B's folder in %lld ms\n",
                static_cast<long long>(arrival.elapsed()));
    ASSERT_TRUE(settled(15000));
    onB->load();
    ASSERT_EQ(onB->table.noteCount(), 1);

    // The laptop is away while both change the note.
    b.stop();
    // Both edits start from the same stored version while the peers are apart. Were they
    // connected, the first save could arrive before the second, and there would be no conflict.
    onA->table.note(1).document().setPlainText(QStringLiteral("shopping list: bread"));
    ASSERT_TRUE(onA->folder.saveAll());
    onB->table.note(1).document().setPlainText(QStringLiteral("shopping list: milk"));
    ASSERT_TRUE(onB->folder.saveAll());
    ASSERT_TRUE(b.start()) << b.error().toStdString();
    // The engine keeps the version changed last under the note's name and the other one as its
    // conflict copy, on both machines.
    QString copy;
    // copy keeps the name found on A for the check after the save. settled(0) makes the wait last
    // until B has the same pair of files.
    ASSERT_TRUE(waitFor(
        [&] {
            for (const QString &name : onA->noteFiles())
                if (ConflictCopyName::noteNumber(name) == 1)
                    copy = name;
            return !copy.isEmpty() && settled(0);
        },
        25000))
        << onA->noteFiles().join(u' ').toStdString() << "\n"
        << onB->noteFiles().join(u' ').toStdString() << "\n"
        << onA->bytes(QStringLiteral("1.HQN")).right(120).toStdString() << "\n"
        << onB->bytes(QStringLiteral("1.HQN")).right(120).toStdString() << "\n"
        << a.log().right(3000).toStdString();

    // The next start on A takes both in, and its save stores the other version as a note.
    onA->load();
    onA->folder.reconcile();
    EXPECT_EQ(onA->folder.takeIn(QTextDocument()), 1);
    ASSERT_EQ(onA->table.noteCount(), 2);
    // Which text stays under number 1 depends on which save counted as the later, so the two are
    // compared sorted.
    QStringList texts{onA->table.note(1).document().toPlainText(),
                      onA->table.note(2).document().toPlainText()};
    texts.sort();
    EXPECT_EQ(texts, QStringList({"shopping list: bread", "shopping list: milk"}));
    ASSERT_TRUE(onA->folder.saveAll());
    EXPECT_FALSE(QFile::exists(QDir(dirA.path()).filePath(copy)));
    ASSERT_TRUE(settled(30000));
    EXPECT_EQ(onB->noteFiles(), QStringList({"1.HQN", "2.HQN"}));
    EXPECT_TRUE(onB->anyFileHolds("shopping list: bread"));
    EXPECT_TRUE(onB->anyFileHolds("shopping list: milk"));
}

TEST_F(SharedFolderTest, deletesOnBothMachinesBeforeTheyMeetLeaveTheSameNotesOnBoth)
{
    for (int k = 1; k <= 6; ++k)
        onA->add(QStringLiteral("note %1").arg(k));
    ASSERT_TRUE(onA->folder.saveAll());
    ASSERT_TRUE(waitFor([this] { return onB->noteFiles().size() == 6 && settled(0); }, 30000));
    onB->load();
    ASSERT_EQ(onB->table.noteCount(), 6);

    // Apart, each deletes a note, and the notes after it move down.
    b.stop();
    // By number the machines now disagree: note 3 is "note 4" on A but still "note 3" on B. The
    // expected list therefore names the texts left after both deletes, not numbers.
    ASSERT_TRUE(onA->folder.deleteNote(3));
    ASSERT_TRUE(onB->folder.deleteNote(5));
    ASSERT_TRUE(b.start()) << b.error().toStdString();
    const QStringList expected{"note 1", "note 2", "note 4", "note 6"};
    QElapsedTimer took;
    took.start();
    const bool same = waitFor(
        [&] {
            // Every poll takes the folder's changes in on both sides before comparing. The file
            // count rules out a leftover, such as a conflict copy, that is the same on both
            // machines.
            onA->takeIn();
            onB->takeIn();
            return settled(0) && onA->texts() == expected && onB->texts() == expected &&
                   onA->noteFiles().size() == expected.size();
        },
        60000);
    ASSERT_TRUE(same) << onA->texts().join(u',').toStdString() << " / "
                      << onB->texts().join(u',').toStdString() << "\n"
                      << onA->noteFiles().join(u' ').toStdString() << " / "
                      << onB->noteFiles().join(u' ').toStdString();
    std::printf("[ figure ] both machines had the same notes %lld ms after they met\n",
                static_cast<long long>(took.elapsed()));
    // And stay so: nothing comes back once both have settled.
    QThread::msleep(3000);
    onA->takeIn();
    onB->takeIn();
    EXPECT_TRUE(settled(10000));
    EXPECT_EQ(onA->texts(), expected);
    EXPECT_EQ(onB->texts(), expected);
}

// The real program on a desktop of its own on machine A; machine B's folder as another copy of
// the program writes it. Only the notes are shared, not the program beside them.
class SharedNotesRun : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        // A failed ASSERT or a skip in the base SetUp() returns only from that function, so it has
        // to be looked for here.
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(dirB.isValid());
        for (const QString &folder : {programDir, dirB.path()}) {
            QFile ignore(folder + QStringLiteral("/.stignore"));
            ASSERT_TRUE(ignore.open(QIODevice::WriteOnly));
            // Syncthing goes by the first pattern that matches: 1.HQN stops at the first line and
            // is shared, while any other kind of file falls through to * and is ignored. The file
            // must be there before the peers start.
            ignore.write("!*.HQN\n!*.hqn\n*\n");
        }
        {
            Machine b(dirB.path());
            b.add(QStringLiteral("groceries"));
            ASSERT_TRUE(b.folder.saveAll());
        }
        ASSERT_TRUE(peerA.generate()) << peerA.error().toStdString();
        ASSERT_TRUE(peerB.generate()) << peerB.error().toStdString();
        ASSERT_TRUE(peerA.share(programDir, peerB));
        ASSERT_TRUE(peerB.share(dirB.path(), peerA));
        ASSERT_TRUE(peerA.start()) << peerA.error().toStdString();
        ASSERT_TRUE(peerB.start()) << peerB.error().toStdString();
        ASSERT_TRUE(waitFor([this] { return QFile::exists(programDir + "/1.HQN"); }, 30000))
            << peerA.log().toStdString();
    }

    QTemporaryDir dirB;
    SyncthingPeer peerA, peerB;
};

TEST_F(SharedNotesRun, typingOnOneMachineReachesTheOtherAndTheOthersChangeShowsHere)
{
    startProgram();
    QString w = waitForWindow(QStringLiteral("^groceries$"));
    ASSERT_FALSE(w.isEmpty());
    activate(w);
    ASSERT_TRUE(waitUntilActive(w));
    key(QStringLiteral("ctrl+End"));
    type(QStringLiteral(" and bread"));
    // The waitFor at the top has no default for ms, so this is the member inherited from
    // DesktopFixture, which hides the free function throughout this class.
    ASSERT_TRUE(waitFor([this] { return title(window("groceries")).contains("and bread"); }));
    QElapsedTimer arrival;
    arrival.start();
    Machine b(dirB.path());
    ASSERT_TRUE(
        waitFor([&b] { return b.bytes(QStringLiteral("1.HQN")).contains("and bread"); }, 15000))
        << screenshot(QStringLiteral("typed-on-a")).toStdString();
    std::printf("[ figure ] typing on A reached B's folder %lld ms after the last key\n",
                static_cast<long long>(arrival.elapsed()));

    // B changes the note as its own copy of the program would: A's window shows it.
    b.load();
    // B loads only after the typed text has arrived, so its save follows A's version instead of
    // conflicting with it.
    ASSERT_EQ(b.table.noteCount(), 1);
    b.table.note(1).document().setPlainText(QStringLiteral("groceries and bread, milk"));
    ASSERT_TRUE(b.folder.saveAll());
    arrival.restart();
    ASSERT_TRUE(
        waitFor([this] { return shown(QStringLiteral("^groceries and bread, milk$")); }, 15000))
        << screenshot(QStringLiteral("changed-on-b")).toStdString();
    std::printf("[ figure ] a save on B was shown on A %lld ms later\n",
                static_cast<long long>(arrival.elapsed()));
    screenshot(QStringLiteral("shown-on-a"));
}

TEST_F(SharedNotesRun, aNoteDeletedOnTheOtherMachineClosesHereAndAMoveHereReachesIt)
{
    {
        Machine b(dirB.path());
        // Loading first puts "groceries" in the table as note 1, so the added note becomes number
        // 2, the one deleted below.
        b.load();
        b.add(QStringLiteral("to be deleted"));
        ASSERT_TRUE(b.folder.saveAll());
    }
    startProgram();
    ASSERT_FALSE(waitForWindow(QStringLiteral("^to be deleted$")).isEmpty())
        << screenshot(QStringLiteral("second-note")).toStdString();
    const QString groceries = waitForWindow(QStringLiteral("^groceries$"));
    ASSERT_FALSE(groceries.isEmpty());

    Machine b(dirB.path());
    b.load();
    ASSERT_EQ(b.table.noteCount(), 2);
    ASSERT_TRUE(b.folder.deleteNote(2));
    QElapsedTimer arrival;
    arrival.start();
    ASSERT_TRUE(waitFor([this] { return !shown(QStringLiteral("^to be deleted$")); }, 15000))
        << screenshot(QStringLiteral("deleted-on-b")).toStdString();
    std::printf("[ figure ] a delete on B closed the note on A %lld ms later\n",
                static_cast<long long>(arrival.elapsed()));
    screenshot(QStringLiteral("closed-on-a"));

    // Moved here, the note's place reaches the other machine without a save.
    const QRect before = outerRect(groceries);
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowmove"), groceries, QString::number(before.left() + 150),
         QString::number(before.top() + 100)});
    ASSERT_TRUE(waitFor(
        [&] {
            // A new Machine for each poll reads the file afresh. The window is moved by 150 but
            // 100 is enough, which leaves room for the frame: from left 200, any stored value of
            // 300 or more passes.
            Machine other(dirB.path());
            std::unique_ptr<Note> stored = other.folder.readNote(1, QTextDocument());
            return stored && stored->bounds.left() >= before.left() + 100;
        },
        20000))
        << screenshot(QStringLiteral("moved-on-a")).toStdString();
    // Neither the deleted note's file nor a conflict copy from the move may be left.
    EXPECT_EQ(Machine(dirB.path()).noteFiles(), QStringList({"1.HQN"}));
}

} // namespace
