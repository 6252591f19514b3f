/*
 * Checks the main window's commands that act on every note at once: cascade, show all and hide
 * all. Each test starts the program with a few notes, puts some into another state or changes the
 * fake screen's size, runs one command and reads the result from the note windows, the note table
 * and the shared state.
 */
#include "note/note_window.h"
#include "store/note.h"
#include "tests/shell/program_fixture.h"

namespace {

using ArrangeCommandsTest = ProgramFixture;

TEST_F(ArrangeCommandsTest, cascadeAllStepsEveryNoteDownAndShowsThemAll)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    int step = state().cascadeStep;
    // With a step of zero all notes would lie at the origin and the positions below would prove
    // nothing.
    ASSERT_GT(step, 0);
    note(2)->hide();
    note(3)->setWindowStateCode(Note::Maximized);
    main->cascadeAllNotes();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(note(n)->isVisible());
        EXPECT_EQ(note(n)->windowStateCode(), Note::Normal);
        // With a step of 20 the three notes would start at 0, 20 and 40 both ways.
        EXPECT_EQ(note(n)->bounds().topLeft(), QPoint((n - 1) * step, (n - 1) * step));
        EXPECT_EQ(note(n)->bounds().size(), QSize(400, 300));
    }
    EXPECT_FALSE(main->keyUpRefresh());
    EXPECT_TRUE(state().noteResizeEnabled);
}

TEST_F(ArrangeCommandsTest, cascadeAllPutsWindowsLargerThanTheScreenAtTheOrigin)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    // Smaller than a note's 400 by 300 in both directions, so no offset could fit.
    fakes->screen->screenSize = QSize(300, 200);
    main->cascadeAllNotes();
    EXPECT_EQ(note(1)->bounds().topLeft(), QPoint(0, 0));
    EXPECT_EQ(note(2)->bounds().topLeft(), QPoint(0, 0));
}

TEST_F(ArrangeCommandsTest, cascadeAllStartsAgainWhereTheNextWouldCrossTheEdge)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    int step = state().cascadeStep;
    // The second note ends exactly at the right edge, which still fits; the third would end one
    // step beyond it and so begins again at the origin. The height is ample, so only the width
    // decides.
    fakes->screen->screenSize = QSize(400 + step, 1000);
    main->cascadeAllNotes();
    EXPECT_EQ(note(2)->bounds().topLeft(), QPoint(step, step));
    EXPECT_EQ(note(3)->bounds().topLeft(), QPoint(0, 0));
}

TEST_F(ArrangeCommandsTest, showAllRestoresMinimizedAndHiddenNotesButLeavesAMaximizedOne)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    note(1)->setWindowStateCode(Note::Minimized);
    note(2)->hide();
    note(3)->setWindowStateCode(Note::Maximized);
    main->showAllNotes();
    EXPECT_FALSE(note(1)->isMinimized());
    EXPECT_TRUE(note(1)->isVisible());
    EXPECT_TRUE(note(2)->isVisible());
    // The table's own flag has to agree with the window.
    EXPECT_TRUE(table().note(2).visible);
    EXPECT_TRUE(note(3)->isMaximized());
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(note(n)->txtNote()->isVisible()) << n;
    EXPECT_FALSE(main->keyUpRefresh());
    EXPECT_TRUE(state().noteResizeEnabled);
    EXPECT_FALSE(fakes->cursor->busy);
}

TEST_F(ArrangeCommandsTest, hideAllHidesEveryNote)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    main->hideAllNotes();
    EXPECT_FALSE(note(1)->isVisible());
    EXPECT_FALSE(note(2)->isVisible());
    EXPECT_FALSE(table().note(1).visible);
    EXPECT_FALSE(main->keyUpRefresh());
}

} // namespace
