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

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return true;
}

// One machine's notes folder as the program sees it.
struct Machine
{
    explicit Machine(const QString &path) : files(path), folder(files, table, state, clock) {}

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
    QStringList noteFiles() const
    {
        return QDir(files.folder())
            .entryList({QStringLiteral("*.HQN")}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray bytes(const QString &name) const
    {
        QByteArray data;
        return files.read(name, &data) ? data : QByteArray();
    }
    bool anyFileHolds(const QByteArray &text) const
    {
        for (const QString &name : noteFiles())
            if (bytes(name).contains(text))
                return true;
        return false;
    }

    FakeClock clock;
    ProgramState state;
    NoteTable table;
    FolderFiles files;
    NoteFolder folder;
};

class SharedFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
    onA->table.note(1).document().setPlainText(QStringLiteral("shopping list: bread"));
    ASSERT_TRUE(onA->folder.saveAll());
    onB->table.note(1).document().setPlainText(QStringLiteral("shopping list: milk"));
    ASSERT_TRUE(onB->folder.saveAll());
    ASSERT_TRUE(b.start()) << b.error().toStdString();
    // The engine keeps the version changed last under the note's name and the other one as its
    // conflict copy, on both machines.
    QString copy;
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

// The real program on a desktop of its own on machine A; machine B's folder as another copy of
// the program writes it. Only the notes are shared, not the program beside them.
class SharedNotesRun : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(dirB.isValid());
        for (const QString &folder : {programDir, dirB.path()}) {
            QFile ignore(folder + QStringLiteral("/.stignore"));
            ASSERT_TRUE(ignore.open(QIODevice::WriteOnly));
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

} // namespace
