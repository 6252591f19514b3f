#include "note/note_editor.h"
#include "platform/files/document_io.h"
#include "shell/startup/recovery_keeper.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/small_disk.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <sys/mount.h>

namespace {

const QString question = QStringLiteral("Harlix Notes 95 did not close properly. Changes to %1 "
                                        "notes were not saved. Restore them?");
const QByteArray loadedNote = "loaded note\n{*  10  20 400 3000199703051407190001010101000000001*}";

// The program with its journal; a crash is the program gone without its close.
class RecoveryKeeperTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(state.isValid());
        journalFolder = state.filePath(QStringLiteral("journal"));
        beforeStart = [this](FakeServices &) {
            keeper = std::make_unique<RecoveryKeeper>(*main, *context, journalFolder);
        };
    }
    void TearDown() override
    {
        keeper.reset();
        ProgramFixture::TearDown();
    }

    void run()
    {
        ASSERT_EQ(start(), MainWindow::StartResult::Running);
        keeper->start();
    }
    void crash()
    {
        keeper.reset();
        main.reset();
        context.reset();
    }
    void type(int n, const QString &text)
    {
        QTextCursor c(note(n)->txtNote()->document());
        c.movePosition(QTextCursor::End);
        c.insertText(text);
    }
    QStringList entries(const QString &folder) const
    {
        return QDir(folder).entryList({QStringLiteral("*.entry")}, QDir::Files);
    }
    QString text(int n) { return note(n)->txtNote()->toPlainText(); }
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const auto &m : fakes->messages->shown)
            texts.push_back(m.text);
        return texts;
    }

    // Types into the loaded note and into a new one, and waits until both are journaled.
    void typeIntoTwoNotesAndCrash()
    {
        put(QStringLiteral("1.HQN"), loadedNote);
        run();
        ASSERT_EQ(table().noteCount(), 1);
        type(1, QStringLiteral(" plus typing"));
        main->newQuickNote();
        type(2, QStringLiteral("a new note"));
        // A burst of typing waits for a pause; then each changed note is written once.
        EXPECT_TRUE(entries(journalFolder).isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return entries(journalFolder).size() == 2; }, 5000));
        crash();
    }

    QTemporaryDir state; // the person's state folder, apart from the program folder
    QString journalFolder;
    std::unique_ptr<RecoveryKeeper> keeper;
};

TEST_F(RecoveryKeeperTest, afterACrashYesBringsBackWhatWasTypedAndSavesIt)
{
    typeIntoTwoNotesAndCrash();
    run();
    ASSERT_EQ(messages(), std::vector<QString>({question.arg(2)}));
    EXPECT_EQ(fakes->messages->shown[0].buttons, MessageBoxes::Buttons::YesNo);
    // The loaded note's file was as it had been: the note takes its place.
    ASSERT_EQ(table().noteCount(), 2);
    EXPECT_EQ(text(1), QStringLiteral("loaded note plus typing"));
    EXPECT_EQ(text(2), QStringLiteral("a new note"));
    EXPECT_EQ(note(1)->bounds(), QRect(10, 20, 400, 300));
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("loaded note plus typing"));
    EXPECT_TRUE(read(QStringLiteral("2.HQN")).contains("a new note"));
    // Saved, so nothing is left to recover; a clean close removes the journal.
    EXPECT_TRUE(entries(journalFolder).isEmpty());
    closeProgram();
    EXPECT_FALSE(QFileInfo::exists(journalFolder));
}

// The journal's entry starts from the file the last Save All wrote, not the one loaded: the note
// comes back in its own place.
TEST_F(RecoveryKeeperTest, changesAfterASaveComeBackInPlaceOfTheSavedFile)
{
    put(QStringLiteral("1.HQN"), loadedNote);
    run();
    type(1, QStringLiteral(" saved"));
    main->saveAllNotes();
    type(1, QStringLiteral(" unsaved"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries(journalFolder).size() == 1; }, 5000));
    crash();
    run();
    ASSERT_EQ(messages(), std::vector<QString>({question.arg(1)}));
    ASSERT_EQ(table().noteCount(), 1);
    EXPECT_EQ(text(1), QStringLiteral("loaded note saved unsaved"));
}

// An entry is the note file a save of the note writes, so that its hash is that file's; an entry
// an earlier version wrote holds the text alone, and comes back as it was.
TEST_F(RecoveryKeeperTest, anEntryIsTheFileASaveWritesAndOneOfTheTextAloneComesBackToo)
{
    put(QStringLiteral("1.HQN"), loadedNote);
    run();
    type(1, QStringLiteral(" typed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries(journalFolder).size() == 1; }, 5000));
    const QString entryFile = QDir(journalFolder).filePath(entries(journalFolder).at(0));
    auto readEntry = [&] {
        QFile f(entryFile);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return RecoveryJournal::parseEntry(f.readAll(), nullptr);
    };
    std::optional<RecoveryJournal::Entry> entry = readEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->savedHash, RecoveryJournal::hash(entry->rtf));
    crash();

    const QString ownLine =
        QStringLiteral("{*   0   0 100 1000199001010000190001010101000000001*}");
    QTextDocument alone;
    alone.setPlainText(QStringLiteral("loaded note typed earlier\n") + ownLine);
    entry->rtf = DocumentIo::saveRtf(alone);
    QFile f(entryFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(RecoveryJournal::encodeEntry(*entry));
    f.close();
    run();
    ASSERT_EQ(messages(), std::vector<QString>({question.arg(1)}));
    // The text is taken as it is: a last line that looks like a trailer is the note's own.
    EXPECT_EQ(text(1), QStringLiteral("loaded note typed earlier\n") + ownLine);
}

TEST_F(RecoveryKeeperTest, aNoteFileChangedSinceTheCrashedRunLoadedItIsKeptAndTheNoteAdded)
{
    typeIntoTwoNotesAndCrash();
    const QByteArray changed =
        "changed elsewhere\n{*  10  20 400 3000199703051407190001010101000000001*}";
    put(QStringLiteral("1.HQN"), changed);
    run();
    ASSERT_EQ(table().noteCount(), 3);
    EXPECT_EQ(text(1), QStringLiteral("changed elsewhere"));
    EXPECT_EQ(text(2), QStringLiteral("loaded note plus typing"));
    EXPECT_EQ(text(3), QStringLiteral("a new note"));
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("changed elsewhere"));
    EXPECT_TRUE(read(QStringLiteral("2.HQN")).contains("loaded note plus typing"));
}

// The close's full save renumbers the files (the emptied first note leaves none) and is killed
// after each of its steps, the journal not yet removed: after Yes every note is there once, as
// last typed, also what was typed just before the close; a save that wrote everything leaves
// nothing to ask about.
TEST_F(RecoveryKeeperTest, aKillDuringTheClosingSaveLeavesEveryNoteOnceAfterYes)
{
    for (int savedNotes = 0; savedNotes <= 3; ++savedNotes) {
        SCOPED_TRACE(savedNotes);
        ASSERT_TRUE(QDir(journalFolder).removeRecursively());
        for (const QString &name : QDir(dir.path()).entryList({QStringLiteral("*.HQN")}))
            QFile::remove(dir.filePath(name));
        const char *texts[] = {"first note", "second note", "third note"};
        for (int n = 1; n <= 3; ++n)
            put(QStringLiteral("%1.HQN").arg(n),
                QByteArray(texts[n - 1]) +
                    "\n{*  10  20 400 3000199703051407190001010101000000001*}");
        run();
        ASSERT_EQ(table().noteCount(), 3);
        note(1)->txtNote()->clear();
        type(2, QStringLiteral(" and"));
        type(3, QStringLiteral(" plus typing"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return entries(journalFolder).size() == 3; }, 5000));
        // Not yet in the journal when the close begins.
        type(2, QStringLiteral(" more"));
        // The close's save, up to the kill.
        context->state.closingDown = true;
        emit main->aboutToSaveNotes();
        context->folder->beginFullSave();
        for (int n = 1; n <= savedNotes; ++n)
            context->folder->saveNote(n);
        crash();

        fakes = nullptr;
        run();
        EXPECT_EQ(messages().size(), savedNotes == 3 ? 0u : 1u);
        QStringList shown;
        for (int n = 1; n <= table().noteCount(); ++n)
            if (table().isLive(n) && !text(n).isEmpty())
                shown << text(n);
        shown.sort();
        EXPECT_EQ(shown.join(QStringLiteral(" | ")).toStdString(),
                  "second note and more | third note plus typing");
        closeProgram();
        EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("second note and more"));
        EXPECT_TRUE(read(QStringLiteral("2.HQN")).contains("third note plus typing"));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("3.HQN"))));
        keeper.reset();
        main.reset();
        context.reset();
    }
}

// What a restore killed between writing the changes anew and retiring the old entries would leave
// with new names for the entries: each change is back once, and is saved.
TEST_F(RecoveryKeeperTest, anEntryThereTwiceUnderTwoIdsComesBackOnce)
{
    typeIntoTwoNotesAndCrash();
    QFile one(journalFolder + QStringLiteral("/1.entry"));
    ASSERT_TRUE(one.open(QIODevice::ReadOnly));
    QByteArray copy = one.readAll().replace("\nid 1\n", "\nid 99\n");
    QFile twin(journalFolder + QStringLiteral("/99.entry"));
    ASSERT_TRUE(twin.open(QIODevice::WriteOnly));
    ASSERT_EQ(twin.write(copy), copy.size());
    twin.close();
    run();
    ASSERT_EQ(messages(), std::vector<QString>({question.arg(2)}));
    ASSERT_EQ(table().noteCount(), 2);
    EXPECT_EQ(text(1), QStringLiteral("loaded note plus typing"));
    EXPECT_EQ(text(2), QStringLiteral("a new note"));
    EXPECT_TRUE(entries(journalFolder).isEmpty());
}

// The window manager places the loaded notes while the question is up: that is no change to
// journal beside the earlier run's entries, which a crash would bring back as notes of their own.
TEST_F(RecoveryKeeperTest, nothingIsJournaledWhileTheQuestionIsUp)
{
    typeIntoTwoNotesAndCrash();
    QStringList duringTheQuestion;
    beforeStart = [&](FakeServices &) {
        keeper = std::make_unique<RecoveryKeeper>(*main, *context, journalFolder);
        fakes->messages->whileShown = [&] {
            if (!duringTheQuestion.isEmpty())
                return;
            note(1)->setBounds(QRect(30, 40, 400, 300));
            emit main->aboutToSaveNotes();
            duringTheQuestion = entries(journalFolder);
        };
    };
    run();
    EXPECT_EQ(duringTheQuestion, QStringList({"1.entry", "2.entry"}));
    ASSERT_EQ(table().noteCount(), 2);
    EXPECT_EQ(text(1), QStringLiteral("loaded note plus typing"));
}

TEST_F(RecoveryKeeperTest, noSetsTheJournalAsideAndTheNotesStayAsTheirFilesHaveThem)
{
    typeIntoTwoNotesAndCrash();
    fakes = nullptr;
    beforeStart = [this](FakeServices &) {
        keeper = std::make_unique<RecoveryKeeper>(*main, *context, journalFolder);
        fakes->messages->answers.push_back(MessageBoxes::Answer::No);
    };
    run();
    ASSERT_EQ(table().noteCount(), 1);
    EXPECT_EQ(text(1), QStringLiteral("loaded note"));
    const QStringList aside =
        QDir(state.path()).entryList({QStringLiteral("journal *")}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    const QString asideFolder = state.filePath(aside[0]);
    EXPECT_EQ(entries(asideFolder).size(), 2);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1], QStringLiteral("The unsaved changes are kept in\n") +
                                 QDir::toNativeSeparators(asideFolder));
    EXPECT_TRUE(entries(journalFolder).isEmpty());
}

TEST_F(RecoveryKeeperTest, aDamagedEntryIsReportedAndKeptAsideWhileTheOthersComeBack)
{
    typeIntoTwoNotesAndCrash();
    QString damaged;
    for (const QString &name : entries(journalFolder)) {
        QFile e(journalFolder + QLatin1Char('/') + name);
        if (e.open(QIODevice::ReadOnly) && e.readAll().contains("a new note"))
            damaged = e.fileName();
    }
    ASSERT_FALSE(damaged.isEmpty());
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() - 5);
    f.close();
    run();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], question.arg(2));
    EXPECT_TRUE(messages()[1].startsWith(
        QStringLiteral("Some unsaved changes could not be restored:\n") +
        QFileInfo(damaged).fileName() +
        QStringLiteral(": the text is incomplete\nThe journal is kept in\n")))
        << messages()[1].toStdString();
    EXPECT_EQ(fakes->messages->shown[1].kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(text(1), QStringLiteral("loaded note plus typing"));
    const QStringList aside =
        QDir(state.path()).entryList({QStringLiteral("journal *")}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(entries(state.filePath(aside[0])).size(), 2);
}

TEST_F(RecoveryKeeperTest, aReadOnlyProgramFolderStillKeepsAJournalAndOffersItBack)
{
    SmallDisk disk(dir.path(), MS_RDONLY, "size=64k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.error();
    run();
    ASSERT_TRUE(context->state.writeProtected);
    ASSERT_EQ(table().noteCount(), 1);
    type(1, QStringLiteral("typed on a locked drive"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries(journalFolder).size() == 1; }, 5000));
    crash();
    run();
    ASSERT_EQ(table().noteCount(), 2);
    EXPECT_EQ(text(2), QStringLiteral("typed on a locked drive"));
    // It cannot be saved there, so the journal keeps it for the next time.
    EXPECT_EQ(entries(journalFolder).size(), 1);
    main.reset(); // before the file system goes
}

// Told once in a box that waits to be read, and signed below the list, clear of the status panels,
// while the journal cannot take what is typed; the sign goes once it does again.
TEST_F(RecoveryKeeperTest, aJournalThatCannotBeWrittenIsToldOnceAndSignedWhileItLasts)
{
    SmallDisk disk(state.path(), 0, "size=128k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.error();
    put(QStringLiteral("1.HQN"), loadedNote);
    run();
    main->show();
    const QRect list = main->findChild<QWidget *>(QStringLiteral("lstOnFile"))->geometry();
    const QString filler = state.filePath(QStringLiteral("filler"));
    ASSERT_TRUE(SmallDisk::fillUpTo(filler, 0));
    type(1, QString(20000, QLatin1Char('x')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fakes->messages->shown.empty(); }, 5000));
    EXPECT_EQ(fakes->messages->shown[0].kind, MessageBoxes::Kind::Warning);
    EXPECT_TRUE(
        messages()[0].startsWith(QStringLiteral("Unsaved changes cannot be kept for recovery: ")))
        << messages()[0].toStdString();
    auto *sign = main->findChild<QLabel *>(QStringLiteral("lblWarning"));
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->isVisible());
    EXPECT_EQ(main->lastingWarning(), QStringLiteral("Unsaved changes are not kept for recovery."));
    EXPECT_EQ(sign->toolTip(), messages()[0]);
    // Whole, between the list and the status panels.
    const QRect shrunk = main->findChild<QWidget *>(QStringLiteral("lstOnFile"))->geometry();
    EXPECT_LT(shrunk.bottom(), sign->geometry().top());
    EXPECT_LE(sign->sizeHint().height(), sign->height());
    EXPECT_LE(sign->mapTo(main.get(), QPoint(0, sign->height())).y(),
              main->statusBar()->geometry().top());
    // Failing again says nothing more.
    type(1, QStringLiteral("yyyy"));
    emit main->aboutToSaveNotes();
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_TRUE(sign->isVisible());

    ASSERT_TRUE(QFile::remove(filler));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sign->isVisible(); }, 10000));
    EXPECT_EQ(main->findChild<QWidget *>(QStringLiteral("lstOnFile"))->geometry(), list);
    EXPECT_EQ(entries(journalFolder).size(), 1);
    // The program's own save was never held up by the journal.
    main->saveAllNotes();
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("xxxxyyyy"));
    keeper.reset();
    main.reset();
}

// A link planted at the journal's place: refused and said, and the program works on without it.
TEST_F(RecoveryKeeperTest, aLinkAtTheJournalsPlaceIsRefusedAndTheProgramGoesOnWithoutIt)
{
    const QString elsewhere = state.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, journalFolder));
    put(QStringLiteral("1.HQN"), loadedNote);
    run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fakes->messages->shown.empty(); }, 5000));
    EXPECT_EQ(messages(),
              std::vector<QString>({QStringLiteral("Unsaved changes are not kept for recovery: ") +
                                    journalFolder +
                                    QStringLiteral(" is in the way: it is a link, or not a folder "
                                                   "of yours.")}));
    EXPECT_EQ(main->lastingWarning(), QStringLiteral("Unsaved changes are not kept for recovery."));
    type(1, QStringLiteral(" typed"));
    main->saveAllNotes();
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("loaded note typed"));
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_EQ(fakes->messages->shown.size(), 1u);
}

} // namespace
