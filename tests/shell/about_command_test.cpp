/*
 * Follows the flash screen through start-up and the About box through its menu command, using
 * fakes that record what was shown. Tests that have to watch or script the start call build()
 * first and then main->start(); the others use the fixture's own start. Files, folders and
 * settings are put in place before the start, as that is when they take effect.
 */
#include "tests/shell/program_fixture.h"

namespace {

class AboutCommandTest : public ProgramFixture
{
protected:
    // The program before its start-up sequence, so that a test can watch the sequence run.
    void build()
    {
        auto owned = std::make_unique<FakeServices>();
        // The services move into the context below, but this pointer stays in use, so the
        // FakeServices object itself is kept alive in fakeHolder.
        fakes = owned.get();
        context = std::make_unique<AppContext>(dir.path(), std::move(owned->services),
                                               std::make_unique<SettingsStore>(settingsFile()));
        fakeHolder = std::move(owned);
        main = std::make_unique<MainWindow>(*context);
    }
};

TEST_F(AboutCommandTest, theFlashScreenIsUpWhileTheNotesLoadAndGoneBeforeTheMainWindowShows)
{
    put(QStringLiteral("1.HQN"), "one\n{*  10  20 400 3000199703051407190001010101000000001*}");
    put(QStringLiteral("2.HQN"), "two\n{*  30  40 400 3000199703051407190001010101000000001*}");
    build();
    int loadedUnderFlash = 0;
    // Connected before start(), because the note windows are created during that call.
    QObject::connect(main.get(), &MainWindow::noteWindowCreated, main.get(), [&] {
        if (fakes->about->flashShown && !main->isVisible())
            ++loadedUnderFlash;
    });
    ASSERT_EQ(main->start(), MainWindow::StartResult::Running);
    EXPECT_EQ(loadedUnderFlash, 2);
    EXPECT_EQ(fakes->about->flashes, 1);
    EXPECT_FALSE(fakes->about->flashShown);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(AboutCommandTest, noFlashScreenIsMadeWhenItIsHiddenByTheSetting)
{
    setSetting(QStringLiteral("HideFlashScreen"), QStringLiteral("1"));
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    EXPECT_EQ(fakes->about->flashes, 0);
}

TEST_F(AboutCommandTest, theWriteProtectQuestionAnsweredNoTakesTheFlashScreenAway)
{
    // An existing probe folder makes the program folder count as write-protected.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("harlix__.___")));
    build();
    fakes->messages->answers = {MessageBoxes::Answer::No};
    EXPECT_EQ(main->start(), MainWindow::StartResult::Quit);
    EXPECT_EQ(fakes->about->flashes, 1);
    EXPECT_FALSE(fakes->about->flashShown);
}

TEST_F(AboutCommandTest, aboutShowsTheBoxWithTheNotesKeptOnTopOutOfTheWay)
{
    startWithNotes({QStringLiteral("one")});
    note(1)->setKeepOnTop(true);
    // Starts as false, so the test also fails if the box is never shown and the callback does not
    // run.
    bool noteHidden = false;
    fakes->about->whileShown = [&] { noteHidden = !note(1)->isVisible(); };
    EXPECT_EQ(item("mnuAbout")->text(), QStringLiteral("&About Harlix Notes 95"));
    item("mnuAbout")->trigger();
    EXPECT_EQ(fakes->about->abouts, 1);
    EXPECT_TRUE(noteHidden);
    EXPECT_TRUE(note(1)->isVisible());
}

} // namespace
