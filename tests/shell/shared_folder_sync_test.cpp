// The program in a notes folder a sync engine shares: what another machine does to the files
// shows here while the program runs, and what is done here reaches the files soon after.
#include "shell/sync/shared_folder_saver.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "tests/shell/program_fixture.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>

namespace {

const DateTime tomorrow = DateTime::encode(2026, 12, 21, 8, 0, 0, 0);

class SharedFolderSyncTest : public ProgramFixture
{
protected:
    // Notes 1..texts.size() stored with the trailer line (shown at 10,20 when not told), in a
    // folder Syncthing shares.
    void startShared(const QStringList &texts, const QByteArray &line = defaultTrailer)
    {
        for (int i = 0; i < texts.size(); ++i)
            put(fileName(i + 1), texts[i].toUtf8() + "\n" + line);
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".stfolder")));
        ASSERT_EQ(start(), MainWindow::StartResult::Running);
        ASSERT_EQ(table().noteCount(), texts.size());
    }

    static QString fileName(int n) { return NoteFolder::fileName(n); }
    void remove(int n) { ASSERT_TRUE(QFile::remove(QDir(dir.path()).filePath(fileName(n)))); }
    void move(int from, int to)
    {
        ASSERT_TRUE(QFile::rename(QDir(dir.path()).filePath(fileName(from)),
                                  QDir(dir.path()).filePath(fileName(to))));
    }
    QStringList noteFiles() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("*.HQN")}, QDir::Files, QDir::Name);
    }
    // What the file would give a program that starts now.
    std::unique_ptr<Note> stored(int n) { return context->folder->readNote(n, QTextDocument()); }
    QStringList texts()
    {
        QStringList t;
        for (int n = 1; n <= table().noteCount(); ++n)
            t << table().note(n).document().toPlainText();
        return t;
    }
    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, SharedFolderSaver::quietMs * 4);
    }

    static constexpr const char *defaultTrailer =
        "{*  10  20 400 3000199703051407190001010101000000001*}";
};

TEST_F(SharedFolderSyncTest, aNoteDeletedElsewhereGoesHereAndTheRestFollowTheRenumbering)
{
    startShared({"first", "second", "third", "fourth"});
    NoteWindow *second = note(2);
    ASSERT_TRUE(second->isVisible());
    // Typed here and not written yet: it follows its note to the new number.
    note(3)->txtNote()->setPlainText(QStringLiteral("third, typed here"));
    // The other machine deleted note 2 and moved the notes after it down.
    remove(2);
    move(3, 2);
    move(4, 3);
    fakes->folderWatcher->tell();
    ASSERT_TRUE(waitFor([this] { return table().noteCount() == 3; }));
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(list()->count(), 3);
    EXPECT_EQ(mainPanel(0), QStringLiteral("3 Notes"));
    EXPECT_EQ(texts(), QStringList({"first", "third, typed here", "fourth"}));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(table().note(n).file, n);
    ASSERT_TRUE(waitFor([this] { return read(fileName(2)).contains("third, typed here"); }));
    EXPECT_EQ(noteFiles(), QStringList({"1.HQN", "2.HQN", "3.HQN"}));
    EXPECT_TRUE(fakes->messages->shown.empty());
}

TEST_F(SharedFolderSyncTest, aNoteDeletedElsewhereWhileChangedHereStaysAndGetsAFileOfItsOwn)
{
    startShared({"first", "second"});
    note(2)->txtNote()->setPlainText(QStringLiteral("second, typed here"));
    remove(2);
    fakes->folderWatcher->tell();
    ASSERT_TRUE(waitFor([this] { return read(fileName(2)).contains("second, typed here"); }));
    EXPECT_EQ(texts(), QStringList({"first", "second, typed here"}));
    EXPECT_TRUE(note(2)->isVisible());

    // Changed here but written already: the other machine's delete holds.
    remove(2);
    fakes->folderWatcher->tell();
    ASSERT_TRUE(waitFor([this] { return table().noteCount() == 1; }));
    EXPECT_EQ(noteFiles(), QStringList({"1.HQN"}));
}

TEST_F(SharedFolderSyncTest, aNoteDeletedElsewhereGoesOnlyOnceNoDialogHoldsANoteNumber)
{
    startShared({"first", "second"});
    auto *settle = main->findChild<QTimer *>(QStringLiteral("tmrSharedFolderSettle"));
    ASSERT_TRUE(settle);
    QSignalSpy looked(settle, &QTimer::timeout);
    QDialog dialog(main.get());
    dialog.setModal(true);
    bool lookedWhileOpen = false;
    int countWhileOpen = 0;
    QTimer::singleShot(0, &dialog, [&] {
        remove(2);
        fakes->folderWatcher->tell();
        lookedWhileOpen = QTest::qWaitFor([&] { return looked.count() > 0; }, 5000);
        countWhileOpen = table().noteCount();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(lookedWhileOpen);
    EXPECT_EQ(countWhileOpen, 2);
    EXPECT_TRUE(waitFor([this] { return table().noteCount() == 1; }));
}

TEST_F(SharedFolderSyncTest, movingHidingAndAlarmsReachTheNotesOwnFileAlone)
{
    startShared({"first", "second", "third"});
    const QByteArray first = read(fileName(1)), third = read(fileName(3));
    note(2)->setBounds(QRect(70, 80, 420, 310));
    note(2)->hide();
    table().note(2).setAlarm(tomorrow, QStringLiteral("10111110"));
    ASSERT_TRUE(waitFor([this] {
        auto s = stored(2);
        return s && s->bounds == QRect(70, 80, 420, 310) && !s->visible;
    }));
    auto s = stored(2);
    EXPECT_EQ(s->document().toPlainText(), QStringLiteral("second"));
    EXPECT_EQ(s->alarm.format(QStringLiteral("yyyymmddhhnn")), QStringLiteral("202612210800"));
    EXPECT_EQ(s->repeat, QStringLiteral("10111110"));
    EXPECT_EQ(read(fileName(1)), first);
    EXPECT_EQ(read(fileName(3)), third);
    EXPECT_EQ(noteFiles(), QStringList({"1.HQN", "2.HQN", "3.HQN"}));
}

TEST_F(SharedFolderSyncTest, aConflictCopyThatOnlyMovedTheNoteOrSetItsAlarmIsThatNote)
{
    startShared({"groceries"});
    // Moved and given an alarm there, moved here, before the two met.
    note(1)->setBounds(QRect(30, 40, 400, 300));
    ASSERT_TRUE(waitFor([this] { return stored(1)->bounds.topLeft() == QPoint(30, 40); }));
    const QString copy = QStringLiteral("1.sync-conflict-20270104-120000-ABCDEFG.HQN");
    put(copy, "groceries\n{*  60  70 400 3000199703051407202612210800000000001*}");
    fakes->folderWatcher->tell();
    ASSERT_TRUE(waitFor([&] { return !QFile::exists(QDir(dir.path()).filePath(copy)); }));
    EXPECT_EQ(table().noteCount(), 1);
    EXPECT_EQ(table().note(1).bounds.topLeft(), QPoint(30, 40));
    // The alarm of the other version reaches this note's file, and so the other machine.
    ASSERT_TRUE(waitFor([this] { return NoteTable::hasAlarm(stored(1)->alarm); }));
    EXPECT_EQ(stored(1)->bounds.topLeft(), QPoint(30, 40));
    EXPECT_EQ(noteFiles(), QStringList({"1.HQN"}));
}

TEST_F(SharedFolderSyncTest, whatWasNotChangedHereFollowsTheOtherMachine)
{
    startShared({"meeting"}, "{*  10  20 400 3000199703051407202612210800000000001*}");
    ASSERT_TRUE(NoteTable::hasAlarm(table().note(1).alarm));

    // Moved here, changed there: one note, with their text and this place.
    note(1)->setBounds(QRect(90, 90, 400, 300));
    put(fileName(1), "meeting at ten\n{*  10  20 400 3000199703051407202612210800000000001*}");
    fakes->folderWatcher->tell();
    ASSERT_TRUE(waitFor([this] { return note(1)->windowTitle() == "meeting at ten"; }));
    ASSERT_TRUE(waitFor([this] {
        auto s = stored(1);
        return s && s->bounds.topLeft() == QPoint(90, 90);
    }));
    EXPECT_EQ(stored(1)->document().toPlainText(), QStringLiteral("meeting at ten"));
    EXPECT_EQ(table().noteCount(), 1);

    // Typed here while the alarm rang and was cleared there: both texts stay, and the alarm
    // does not ring here again.
    note(1)->txtNote()->setPlainText(QStringLiteral("meeting at ten, room 4"));
    put(fileName(1), "meeting at eleven\n{*  90  90 400 3000199703051407190001010101000000001*}");
    fakes->folderWatcher->tell();
    ASSERT_TRUE(waitFor([this] { return table().noteCount() == 2; }));
    EXPECT_EQ(texts(), QStringList({"meeting at ten, room 4", "meeting at eleven"}));
    EXPECT_FALSE(NoteTable::hasAlarm(table().note(1).alarm));
    EXPECT_FALSE(NoteTable::hasAlarm(table().note(2).alarm));
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
}

} // namespace
