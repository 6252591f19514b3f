/*
 * Starts the program on a notes folder and settings prepared by the test, and checks what start-up
 * loads, shows and reports and what closing writes back. Files, settings and marker folders must
 * be in place before start(), which reads them. Message boxes, sound, screen and folder watcher
 * are fakes that record calls or are told what to report. Saving in a shared folder happens later
 * from the event loop, so those tests wait for a condition, while closeProgram() has written its
 * files by the time it returns.
 */
#include "note/note_editor.h"
#include "shell/list/note_list_box.h"
#include "shell/sync/shared_folder_saver.h"
#include "tests/shell/program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTextDocument>
#include <functional>
#include <sys/stat.h>

namespace {

using StartupTest = ProgramFixture;

// With no note file to load, start-up adds a first note itself. An empty note is titled with a
// blank and three dots, and the count panel has no singular form, hence "1 Notes".
TEST_F(StartupTest, anEmptyFolderStartsWithOneEmptyShownNote)
{
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    EXPECT_EQ(table().noteCount(), 1);
    EXPECT_TRUE(note(1)->isVisible());
    EXPECT_TRUE(note(1)->txtNote()->document()->isEmpty());
    EXPECT_EQ(note(1)->windowTitle(), QStringLiteral(" ..."));
    EXPECT_EQ(mainPanel(0), QStringLiteral("1 Notes"));
    EXPECT_FALSE(state().loadingNotes);
    EXPECT_TRUE(fakes->messages->shown.empty());
    // A fresh account's main window.
    EXPECT_EQ(context->settings.width, 250);
    EXPECT_EQ(context->settings.height, 350);
}

TEST_F(StartupTest, notesComeBackShownOrHiddenAsStored)
{
    // The trailer holds fixed-width fields: left 10, top 20, width 400 and height 300. Further on,
    // 199703051407 is the update time, 5 March 1997 14:07, and 190001010101 means no alarm. The
    // last digit is 1 for a shown note and 0 for a hidden one, the difference between these two
    // files.
    put(QStringLiteral("1.HQN"), "shown\n{*  10  20 400 3000199703051407190001010101000000001*}");
    put(QStringLiteral("2.HQN"), "hidden\n{*  30  40 400 3000199703051407190001010101000000000*}");
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    ASSERT_EQ(table().noteCount(), 2);
    EXPECT_TRUE(note(1)->isVisible());
    EXPECT_FALSE(note(2)->isVisible());
    EXPECT_EQ(note(2)->windowTitle(), QStringLiteral("hidden"));
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(mainPanel(0), QStringLiteral("2 Notes"));
    EXPECT_EQ(note(1)->statusPanel(0),
              QStringLiteral("Upd.: ") + DateTime::encode(1997, 3, 5, 14, 7, 0, 0).shortDate() +
                  QStringLiteral(" - ") + DateTime::encode(1997, 3, 5, 14, 7, 0, 0).shortTime());
}

// The copy is loaded as note 2 while its text still lies under the sync tool's file name. Closing
// gives it the regular name 2.HQN and only then is the copy gone, so the text is on disk at both
// checks.
TEST_F(StartupTest, aSyncToolsConflictCopyComesUpAsANoteOfItsOwnAndCloseStoresIt)
{
    put(QStringLiteral("1.HQN"), "ours\n{*  10  20 400 3000199703051407190001010101000000001*}");
    const QString copy = QStringLiteral("1.sync-conflict-20270104-120000-ABCDEFG.HQN");
    put(copy, "theirs\n{*  60  70 400 3000199703051407190001010101000000001*}");
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    ASSERT_EQ(table().noteCount(), 2);
    EXPECT_EQ(note(2)->windowTitle(), QStringLiteral("theirs"));
    EXPECT_TRUE(note(2)->isVisible());
    EXPECT_EQ(list()->count(), 2);
    EXPECT_FALSE(read(copy).isEmpty());
    closeProgram();
    EXPECT_TRUE(read(QStringLiteral("2.HQN")).contains("theirs"));
    EXPECT_TRUE(read(copy).isEmpty());
    // An empty file left behind would also read as empty, so its absence is checked separately.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(copy)));
}

TEST_F(StartupTest, inASharedFolderTypingReachesTheNotesOwnFileSoonAfterItStops)
{
    put(QStringLiteral("1.HQN"), "first\n{*  10  20 400 3000199703051407190001010101000000001*}");
    put(QStringLiteral("2.HQN"), "second\n{*  10  20 400 3000199703051407190001010101000000001*}");
    // This subfolder marks the notes folder as shared by Syncthing. It has to exist before start()
    // for the program to save soon after typing instead of waiting for the close.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".stfolder")));
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    // Kept byte for byte, because even a rewrite with the same text but a new trailer would be a
    // change for the sync engine to pass on.
    const QByteArray first = read(QStringLiteral("1.HQN"));
    note(2)->txtNote()->setPlainText(QStringLiteral("second, typed on"));
    // Written once the typing has stopped, and no other file with it.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return read(QStringLiteral("2.HQN")).contains("second, typed on"); },
        SharedFolderSaver::quietMs * 3));
    EXPECT_EQ(read(QStringLiteral("1.HQN")), first);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.HQN")}, QDir::Files),
              QStringList({"1.HQN", "2.HQN"}));

    // Another machine changed note 1 meanwhile: typing here goes to a number of its own.
    put(QStringLiteral("1.HQN"), "first, from elsewhere");
    // The folder watcher is not told, so the program must notice the foreign change at the time of
    // saving. Numbers 1 and 2 are taken on disk, which makes 3.HQN the file for this text.
    note(1)->txtNote()->setPlainText(QStringLiteral("first, typed here"));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return read(QStringLiteral("3.HQN")).contains("first, typed here"); }, 10000));
    EXPECT_EQ(read(QStringLiteral("1.HQN")), "first, from elsewhere");
}

TEST_F(StartupTest, inASharedFolderAChangeFromElsewhereShowsOrIsKeptBesideUnsavedTyping)
{
    put(QStringLiteral("1.HQN"), "first\n{*  10  20 400 3000199703051407190001010101000000001*}");
    put(QStringLiteral("2.HQN"), "second\n{*  10  20 400 3000199703051407190001010101000000001*}");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".stfolder")));
    ASSERT_EQ(start(), MainWindow::StartResult::Running);

    put(QStringLiteral("2.HQN"),
        "second, from elsewhere\n{*  30  40 400 3000199703051407190001010101000000001*}");
    // Plays the watcher's notice that the folder changed. Note 2 has no unsaved change here, so it
    // takes over both the new text and the new place, 30,40, without a second note being added.
    fakes->folderWatcher->tell();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return note(2)->windowTitle() == QStringLiteral("second, from elsewhere"); },
        10000));
    EXPECT_EQ(table().noteCount(), 2);
    EXPECT_EQ(table().note(2).bounds.topLeft(), QPoint(30, 40));

    // Typing here that is not written yet stays, and the other version comes beside it.
    note(1)->txtNote()->setPlainText(QStringLiteral("first, typed here"));
    // Two notes are open at this point. The foreign 1.HQN clashes with the typing and comes in as
    // a third, and the new 3.HQN makes four. With 1.HQN to 3.HQN taken on disk, the typed text
    // then goes to 4.HQN.
    put(QStringLiteral("1.HQN"), "first, from elsewhere");
    put(QStringLiteral("3.HQN"), "third, new elsewhere");
    fakes->folderWatcher->tell();
    ASSERT_TRUE(QTest::qWaitFor([this] { return table().noteCount() == 4; }, 10000));
    EXPECT_EQ(note(1)->txtNote()->toPlainText(), QStringLiteral("first, typed here"));
    QStringList added{note(3)->windowTitle(), note(4)->windowTitle()};
    // The order in which the two arrivals are added is not part of what is tested, so the titles
    // are sorted before comparing.
    added.sort();
    EXPECT_EQ(added, QStringList({"first, from elsewhere", "third, new elsewhere"}));
    EXPECT_EQ(list()->count(), 4);
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    // The message lists the numbers of the clashing notes and uses the plural even for one. The
    // new 3.HQN is no clash and is not named.
    EXPECT_TRUE(fakes->messages->shown[0].text.startsWith(QStringLiteral("Notes 1 were")));
    // The typing goes to a number of its own; the other version keeps its file.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return read(QStringLiteral("4.HQN")).contains("first, typed here"); }, 10000));
    EXPECT_EQ(read(QStringLiteral("1.HQN")), "first, from elsewhere");
}

TEST_F(StartupTest, aHiddenNoteKeepsItsTextUntilShownAndSavesItUnchanged)
{
    put(QStringLiteral("1.HQN"),
        "hidden text\n{*  30  40 400 3000199703051407190001010101000000000*}");
    start();
    ASSERT_FALSE(note(1)->isVisible());
    // Changed after loading but before the note is first shown, so the size checked below can only
    // be right if the default font is applied late enough.
    context->settings.fontSize = 14;
    main->applyViewSettings(1, 1);
    // Saves while the note has not been shown yet. The stored text must come back out even though
    // no window has displayed it.
    main->saveAllNotes();
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("hidden text"));
    note(1)->show();
    EXPECT_EQ(note(1)->txtNote()->toPlainText(), QStringLiteral("hidden text"));
    // Text without a format of its own shows the defaults of the moment it is shown.
    EXPECT_EQ(note(1)->txtNote()->document()->defaultFont().pointSize(), 14);
    EXPECT_EQ(note(1)->windowTitle(), QStringLiteral("hidden text"));
}

TEST_F(StartupTest, keysTypedAsSoonAsTheWindowsShowAreKeptAndSaved)
{
    put(QStringLiteral("1.HQN"), "shown\n{*  10  20 400 3000199703051407190001010101000000001*}");
    put(QStringLiteral("2.HQN"), "other\n{*  30  40 400 3000199703051407190001010101000000001*}");
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    // Queued behind everything start-up left for the event loop, as the window system would.
    QWidget *editor = note(1)->txtNote();
    // The events are posted, not sent, so they wait their turn in the queue. Qt takes ownership of
    // each posted event, which is why they are made with new and not deleted here.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(
            editor, new QKeyEvent(type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return note(1)->txtNote()->toPlainText().contains('x'); }));
    // Where the x lands depends on the cursor, so it is taken out again and the rest compared.
    // This works because "shown" has no x of its own.
    EXPECT_EQ(note(1)->txtNote()->toPlainText().remove('x'), QStringLiteral("shown"));
    main->saveAllNotes();
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("x"));
}

// The trailer ends in 1, so the note would normally be shown. The setting overrides that for this
// start, yet the note is still loaded and counted.
TEST_F(StartupTest, runMinimizedLoadsButShowsNoNote)
{
    setSetting(QStringLiteral("RunMinimized"), QStringLiteral("1"));
    put(QStringLiteral("1.HQN"), "shown\n{*  10  20 400 3000199703051407190001010101000000001*}");
    start();
    EXPECT_EQ(table().noteCount(), 1);
    EXPECT_FALSE(note(1)->isVisible());
    // Minimized once it is on the screen, as a window manager would undo it before.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->isMinimized(); }));
}

TEST_F(StartupTest, aLoadingErrorNamesTheFileStopsStartUpAndKeepsLinesOnlyForLoadedNotes)
{
    const QString second = QDir::toNativeSeparators(QDir(dir.path()).filePath("2.HQN"));
    // Each row puts something unreadable in the place of 2.HQN, between a good note and one that
    // must not be reached. In the first row the alarm field 190001013101 asks for hour 31, which
    // fails as a time. The path in the expected message uses native separators.
    const struct
    {
        const char *name;
        std::function<void()> makeSecond;
        QString message;
    } rows[] = {
        {"invalid time",
         [&] { put("2.HQN", "bad\n{*  10  20 400 3000199703051407190001013101000000001*}"); },
         "Invalid argument to time encode.\n" + second},
        {"a folder", [&] { ASSERT_TRUE(QDir(dir.path()).mkdir("2.HQN")); },
         "Not a file but a folder.\n" + second},
        // Reading it would wait for a writer for ever.
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(second).constData(), 0600), 0); },
         "Not a regular file.\n" + second},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        put(QStringLiteral("1.HQN"),
            "good\n{*  10  20 400 3000199703051407190001010101000000001*}");
        // An ASSERT inside one of these functions leaves only that function, so the loop goes on
        // after it fails.
        row.makeSecond();
        put(QStringLiteral("3.HQN"), "never loaded");
        start();
        EXPECT_EQ(fakes->messages->standardErrors, QStringList{row.message});
        EXPECT_EQ(table().noteCount(), 1);
        EXPECT_EQ(list()->count(), 1);
        EXPECT_EQ(mainPanel(0), QStringLiteral("1 Notes"));
        // The rest of start-up did not run: no first note, the loaded note stays hidden.
        EXPECT_FALSE(note(1)->isVisible());
        EXPECT_EQ(read(QStringLiteral("3.HQN")), "never loaded");

        // The window holds a reference to the context, so it has to be destroyed first. The next
        // round then starts with a new program and an empty list of errors.
        main.reset();
        context.reset();
        // One of these two calls fails, depending on whether the row made a file or a folder, and
        // that is expected. Without them the next row could not create its own 2.HQN.
        QFile::remove(second);
        QDir(dir.path()).rmdir("2.HQN");
    }
}

TEST_F(StartupTest, aWriteProtectedFolderAsksAndNoEnds)
{
    // While a folder holds this name no file can be created under it, and the program then takes
    // the notes folder as write-protected.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("harlix__.___")));
    // Built by hand instead of through start(), because the No must be queued before the program
    // asks its question.
    auto owned = std::make_unique<FakeServices>();
    owned->messages->answers.push_back(MessageBoxes::Answer::No);
    // The plain pointer stays good after the moves below, since they hand over ownership and leave
    // the object where it is. The checks need it to reach the recorded messages.
    fakes = owned.get();
    context = std::make_unique<AppContext>(dir.path(), std::move(owned->services),
                                           std::make_unique<SettingsStore>(settingsFile()));
    fakeHolder = std::move(owned);
    main = std::make_unique<MainWindow>(*context);
    EXPECT_EQ(main->start(), MainWindow::StartResult::Quit);
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    // The installer is named as it is called here.
    EXPECT_EQ(fakes->messages->shown[0].text.toStdString(),
              "You are running Harlix Notes 95 from a drive that is write-protected.\n"
              "Therefore, any changes you make cannot be saved.\n"
              "We recommend that you run setup and install this application on your harddisk.\n"
              "Do you want to continue?");
    EXPECT_EQ(fakes->messages->shown[0].buttons, MessageBoxes::Buttons::YesNo);
}

TEST_F(StartupTest, onAWriteProtectedFolderYesRunsButWritesNothing)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("harlix__.___")));
    put(QStringLiteral("1.HQN"), "kept\n{*  10  20 400 3000199703051407190001010101000000001*}");
    start();
    ASSERT_TRUE(state().writeProtected);
    // Changes both a note and a setting, so that closing would have something to write to each
    // place if the protection were ignored.
    note(1)->txtNote()->setPlainText(QStringLiteral("changed"));
    context->settings.hints = false;
    closeProgram();
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).startsWith("kept"));
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(StartupTest, aMissingCustomSoundFallsBackToTheDefaultSound)
{
    // Choice 2 is a custom sound file and 1 the default sound. As the file does not exist,
    // start-up reports it, beeps once and changes the choice to 1 with an empty file name.
    setSetting(QStringLiteral("SoundIndex"), QStringLiteral("2"));
    setSetting(QStringLiteral("SoundFile"), QStringLiteral("/nowhere/alarm.wav"));
    start();
    EXPECT_EQ(fakes->sound->beeps, 1);
    ASSERT_FALSE(fakes->messages->shown.empty());
    EXPECT_EQ(
        fakes->messages->shown[0].text,
        QStringLiteral("The sound file\n/nowhere/alarm.wav\ncould not be found. Please select "
                       "another one."));
    // The corrected choice must reach the settings file, or the same message would come up at the
    // next start.
    closeProgram();
    EXPECT_EQ(storedSetting(QStringLiteral("SoundIndex")), QStringLiteral("1"));
    EXPECT_EQ(storedSetting(QStringLiteral("SoundFile")), QString());
}

// Choice 7 is not one the program offers. Unlike a missing sound file it is replaced by 1 without
// a message, and closing stores the replacement.
TEST_F(StartupTest, aHandEditedSoundChoiceIsTakenAsTheDefaultSoundAndWrittenBack)
{
    setSetting(QStringLiteral("SoundIndex"), QStringLiteral("7"));
    start();
    EXPECT_TRUE(item("mnuAlarmWindowsDefault")->isChecked());
    EXPECT_TRUE(fakes->messages->shown.empty());
    closeProgram();
    EXPECT_EQ(storedSetting(QStringLiteral("SoundIndex")), QStringLiteral("1"));
}

TEST_F(StartupTest, aSettingOfTheWrongKindStopsStartUpAndIsNotOverwritten)
{
    const QStringList bounds = {QStringLiteral("Left"), QStringLiteral("Top"),
                                QStringLiteral("Width"), QStringLiteral("Height")};
    const QStringList stored = {QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("300"),
                                QStringLiteral("310")};
    for (int i = 0; i < bounds.size(); ++i)
        setSetting(bounds[i], stored[i]);
    // A list stands where a single value is expected, so reading the settings stops at this key.
    // Values read later, such as the font name, are then not known to the program.
    setSetting(QStringLiteral("MainToolbar"),
               QStringList{QStringLiteral("a"), QStringLiteral("b")});
    setSetting(QStringLiteral("FontName"), QStringLiteral("Courier New"));
    put(QStringLiteral("1.HQN"), "a note");
    // A failed read does not give Quit: the main window stays, the error is reported, and no note
    // is loaded although 1.HQN exists.
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    EXPECT_EQ(fakes->messages->standardErrors,
              QStringList{QStringLiteral("Invalid data type for 'MainToolbar'")});
    EXPECT_EQ(table().noteCount(), 0);
    closeProgram();
    // Nothing the failed read did not reach is written back over, and the window, never
    // placed from the stored bounds, leaves them as they were.
    EXPECT_EQ(storedSetting(QStringLiteral("FontName")), QStringLiteral("Courier New"));
    for (int i = 0; i < bounds.size(); ++i)
        EXPECT_EQ(storedSetting(bounds[i]), stored[i]) << bounds[i].toStdString();
    EXPECT_EQ(read(QStringLiteral("1.HQN")), "a note");
}

TEST_F(StartupTest, closingSavesSettingsAndEveryNote)
{
    start();
    note(1)->txtNote()->setPlainText(QStringLiteral("typed text"));
    main->setGeometry(40, 50, 260, 380);
    // setGeometry() sets the area inside the frame, but the settings store the outer frame. It is
    // taken before closing, while the window is still there to ask.
    QRect outer = main->frameGeometry();
    closeProgram();
    QByteArray saved = read(QStringLiteral("1.HQN"));
    EXPECT_TRUE(saved.contains("typed text")) << saved.constData();
    EXPECT_EQ(storedSetting(QStringLiteral("Width")), QString::number(outer.width()));
    EXPECT_EQ(storedSetting(QStringLiteral("Left")), QString::number(outer.left()));
}

// The maximized size must not replace the stored one, or the window would have no normal size to
// return to at the next start.
TEST_F(StartupTest, closingWhileMaximizedKeepsTheStoredBounds)
{
    setSetting(QStringLiteral("Width"), QStringLiteral("270"));
    start();
    main->showMaximized();
    closeProgram();
    EXPECT_EQ(storedSetting(QStringLiteral("Width")), QStringLiteral("270"));
}

TEST_F(StartupTest, activationFitsTheMainWindowOnTheScreen)
{
    start();
    fakes->screen->screenSize = QSize(800, 600);
    // The left edge at 900 lies beyond the 800 wide screen. With no frame, a width of 250 would
    // bring it to 550.
    main->setGeometry(900, 10, 250, 350);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(main.get(), &activate);
    // Its right edge comes to the screen's right edge; the left edge is not tested.
    EXPECT_EQ(main->frameGeometry().right() + 1, 800);
}

} // namespace
