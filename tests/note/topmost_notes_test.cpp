/*
 * Checks how kept-on-top notes are put aside for a dialog and brought back. TopmostNotes::hide
 * marks them as hidden for the dialog, and TopmostNotes::show relies on the marks, so the two
 * calls belong together in that order.
 */
#include "note/topmost_notes.h"
#include "tests/note/note_fixture.h"

namespace {

using TopmostNotesTest = NoteFixture;

TEST_F(TopmostNotesTest, keptOnTopNotesStepAsideForADialogAndAllComeBack)
{
    NoteWindow *ordinary = shown(addNote(QStringLiteral("ordinary")));
    NoteWindow *onTop = shown(addNote(QStringLiteral("on top")));
    NoteWindow *hiddenOnTop = shown(addNote(QStringLiteral("hidden on top")));
    onTop->setKeepOnTop(true);
    hiddenOnTop->setKeepOnTop(true);
    hiddenOnTop->hide();
    onTop->txtNote()->setSelection(3, 3);
    host.selected = 2;

    TopmostNotes::hide(noteWindows(), host, state, *fakes.cursor);
    EXPECT_TRUE(ordinary->isVisible());
    EXPECT_FALSE(onTop->isVisible());
    EXPECT_TRUE(onTop->hiddenForDialog());
    EXPECT_TRUE(hiddenOnTop->hiddenForDialog());
    EXPECT_FALSE(fakes.cursor->busy);
    EXPECT_FALSE(state.hidingForDialog);

    host.selected = 1; // as if hiding had activated another note
    TopmostNotes::show(noteWindows(), host, state, *fakes.cursor);
    EXPECT_TRUE(onTop->isVisible());
    // A kept-on-top note the person had hidden comes back as well.
    EXPECT_TRUE(hiddenOnTop->isVisible());
    EXPECT_FALSE(onTop->hiddenForDialog());
    EXPECT_EQ(onTop->txtNote()->selStart(), 3);
    EXPECT_EQ(onTop->txtNote()->selLength(), 3);
    // Showing keeps the line selected just before it, 1, and does not go back to the 2 from before
    // hiding.
    EXPECT_EQ(host.selected, 1);
    EXPECT_FALSE(state.hidingForDialog);
}

TEST_F(TopmostNotesTest, theSelectedLineIsPutBackAfterHiding)
{
    NoteWindow *onTop = shown(addNote(QStringLiteral("on top")));
    onTop->setKeepOnTop(true);
    host.selected = 2;
    TopmostNotes::hide(noteWindows(), host, state, *fakes.cursor);
    EXPECT_EQ(host.selected, 2);
}

} // namespace
