/*
 * Triggers the items of the options menu and checks three things each time they apply: the value
 * in the settings, the check mark of the item and the effect on the open notes. Some options act
 * at once on every note, others only store a value for the next start. What has to outlast the run
 * is read from the stored settings after closeProgram(), because that is what the next start will
 * see.
 */
#include "note/note_window.h"
#include "tests/shell/program_fixture.h"

#include <QStatusBar>

namespace {

using ViewOptionsTest = ProgramFixture;

struct ScrollRow
{
    // GoogleTest finds this by its name and signature and prints a failing row as its name instead
    // of as raw bytes.
    friend void PrintTo(const ScrollRow &row, std::ostream *os) { *os << row.name; }
    const char *name;
    const char *item;
    int value;
    bool wordWrap;
};

class ScrollBarTest : public ProgramFixture, public ::testing::WithParamInterface<ScrollRow>
{
};

TEST_P(ScrollBarTest, theScrollBarChoiceSetsWordWrapInEveryNote)
{
    const ScrollRow &row = GetParam();
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    item(row.item)->trigger();
    EXPECT_EQ(context->settings.scrollBar, row.value);
    // The four items exclude each other, so only the triggered one may be checked. QLatin1String
    // compares the characters; two plain char pointers would be compared by address.
    for (const char *name : {"mnuSBNone", "mnuSBVertical", "mnuSBHorizontal", "mnuSBBoth"})
        EXPECT_EQ(item(name)->isChecked(), QLatin1String(name) == QLatin1String(row.item)) << name;
    EXPECT_EQ(note(1)->txtNote()->wordWrap(), row.wordWrap);
    EXPECT_EQ(note(2)->txtNote()->wordWrap(), row.wordWrap);
}

// Wrapping and a horizontal bar exclude each other: values 0 and 1 wrap the lines, values 2 and 3
// have the horizontal bar and do not.
INSTANTIATE_TEST_SUITE_P(Choices, ScrollBarTest,
                         ::testing::Values(ScrollRow{"none", "mnuSBNone", 0, true},
                                           ScrollRow{"vertical", "mnuSBVertical", 1, true},
                                           ScrollRow{"horizontal", "mnuSBHorizontal", 2, false},
                                           ScrollRow{"both", "mnuSBBoth", 3, false}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(ViewOptionsTest, dateTimeOffHidesEveryNotesStatusBarAndNewNotesFollow)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    item("mnuDateTime")->trigger();
    EXPECT_FALSE(context->settings.showDateTime);
    EXPECT_FALSE(note(1)->stbNote()->isVisible());
    EXPECT_FALSE(note(2)->stbNote()->isVisible());
    // Made after the option went off, so this note has to take the setting over by itself; the
    // change above could reach only notes 1 and 2.
    main->newQuickNote();
    EXPECT_FALSE(note(3)->stbNote()->isVisible());
    // The main window's own status bar stays.
    EXPECT_TRUE(main->statusBar()->isVisible());
}

TEST_F(ViewOptionsTest, runMinimizedAndTheFlashScreenActOnlyAtTheNextStart)
{
    startWithNotes({QStringLiteral("one")});
    item("mnuRunMinimized")->trigger();
    item("mnuHideFlashScreen")->trigger();
    EXPECT_TRUE(context->settings.runMinimized);
    EXPECT_TRUE(context->settings.hideFlashScreen);
    EXPECT_TRUE(item("mnuRunMinimized")->isChecked());
    // The setting has changed but the open window has not, and closing then stores the value for
    // the next start.
    EXPECT_FALSE(main->isMinimized());
    closeProgram();
    EXPECT_EQ(storedSetting(QStringLiteral("RunMinimized")), QStringLiteral("1"));
    EXPECT_EQ(storedSetting(QStringLiteral("HideFlashScreen")), QStringLiteral("1"));
}

TEST_F(ViewOptionsTest, theAlarmSoundItemsChooseTheSoundAndLeaveTheirMarkOnTheOpenDialog)
{
    startWithNotes({QStringLiteral("one")});
    note(1)->setKeepOnTop(true);
    // The sound service is a fake that records the path it is given, so these four bytes need not
    // be a sound that can be played.
    put(QStringLiteral("bell.WAV"), "RIFF");
    const QString bell = dir.filePath(QStringLiteral("bell.WAV"));
    // Starts as false, so the test also fails if the callback is not run.
    bool hiddenMeanwhile = false;
    fakes->openDialog->whileShown = [&] { hiddenMeanwhile = !note(1)->isVisible(); };
    fakes->openDialog->picks = {bell};
    item("mnuAlarmCustomSound")->trigger();
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(note(1)->isVisible());
    EXPECT_EQ(fakes->sound->played, QStringList{bell});
    EXPECT_TRUE(item("mnuAlarmCustomSound")->isChecked());
    EXPECT_FALSE(item("mnuAlarmWindowsDefault")->isChecked());

    // "Open a File" shows its own title again but keeps what the sound choice set.
    main->openFile();
    ASSERT_EQ(fakes->openDialog->seen.size(), 2u);
    EXPECT_EQ(fakes->openDialog->seen[1].title, QStringLiteral("Open a File As A Note"));
    EXPECT_EQ(fakes->openDialog->seen[1].defaultExtension, QStringLiteral("WAV"));
    EXPECT_FALSE(fakes->openDialog->options.hideReadOnly);

    item("mnuAlarmNoSound")->trigger();
    EXPECT_TRUE(item("mnuAlarmNoSound")->isChecked());
    EXPECT_FALSE(item("mnuAlarmCustomSound")->isChecked());
    closeProgram();
    EXPECT_EQ(storedSetting(QStringLiteral("SoundIndex")), QStringLiteral("0"));
    // Choosing no sound changes the index only. The path of the custom sound stays stored beside
    // it.
    EXPECT_EQ(storedSetting(QStringLiteral("SoundFile")), bell);
}

} // namespace
