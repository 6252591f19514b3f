/*
 * Checks what keys do in the main window: stepping through the notes, adding, deleting and showing
 * them, and skipping one refresh after certain commands. Some tests call handleKeyRelease
 * directly, which needs no earlier press. Others strike keys through the widgets or strikeKey,
 * where a release counts only if its press also went to the main window. Results are read from the
 * list's selected line, the notes' windows and the table.
 */
#include "note/note_window.h"
#include "store/note.h"
#include "tests/shell/program_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

using MainKeysTest = ProgramFixture;

struct MoveRow
{
    friend void PrintTo(const MoveRow &row, std::ostream *os) { *os << row.name; }
    const char *name;
    Qt::Key key;
    int from;
    int to;
};

class NoteStepTest : public ProgramFixture, public ::testing::WithParamInterface<MoveRow>
{
};

TEST_P(NoteStepTest, ctrlTabUpAndDownShowTheNextOrPreviousNoteRoundTheList)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    const MoveRow &row = GetParam();
    note(row.to)->hide();
    // The target is hidden and minimized at once, so the step has to undo both to bring it into
    // view.
    note(row.to)->setWindowStateCode(Note::Minimized);
    list()->selectLine(row.from);
    EXPECT_TRUE(main->handleKeyRelease(row.key, Qt::ControlModifier));
    EXPECT_EQ(list()->selectedLine(), row.to);
    EXPECT_TRUE(note(row.to)->isVisible());
    EXPECT_FALSE(note(row.to)->isMinimized());
}

// The ends of the list join up: with three notes, Down from 3 leads to 1 and Up from 1 leads to 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, NoteStepTest,
    ::testing::Values(MoveRow{"downAfterTheLastComesTheFirst", Qt::Key_Down, 3, 1},
                      MoveRow{"tabToTheNext", Qt::Key_Tab, 1, 2},
                      MoveRow{"upBeforeTheFirstComesTheLast", Qt::Key_Up, 1, 3},
                      MoveRow{"upToThePrevious", Qt::Key_Up, 3, 2}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(MainKeysTest, aNoteHandsCtrlDownOnToTheMainWindow)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    note(1)->hide();
    list()->selectLine(2);
    QTest::keyClick(note(2)->txtNote(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list()->selectedLine(), 1);
    EXPECT_TRUE(note(1)->isVisible());
}

TEST_F(MainKeysTest, ctrlDownAndUpInTheListStepOneLine)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    list()->selectLine(1);
    // One strike may move only one line. If the list and the main window both acted on it, the
    // selection would go from 1 to 3.
    QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list()->selectedLine(), 2);
    QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list()->selectedLine(), 3);
    QTest::keyClick(list(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(list()->selectedLine(), 2);
    // Without Ctrl the list steps by itself.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(list()->selectedLine(), 3);
}

TEST_F(MainKeysTest, ctrlInsertMakesANewNoteAndLeavesTheClipboardAlone)
{
    startWithNotes({QStringLiteral("line text")});
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("kept"));
    // Where the platform gives no working clipboard, the check at the end would fail for reasons
    // that have nothing to do with the key.
    if (clipboard->text() != QLatin1String("kept"))
        GTEST_SKIP() << "no clipboard";
    list()->selectLine(1);
    // Ctrl+Insert is also a usual key for copying; a list that took it that way would replace
    // "kept" with its selected line.
    QTest::keyClick(list(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(table().noteCount(), 2);
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
}

class ModifierTest : public ProgramFixture,
                     public ::testing::WithParamInterface<Qt::KeyboardModifiers>
{
};

TEST_P(ModifierTest, insertAndDeleteWorkWithAnyModifiers)
{
    startWithNotes({QStringLiteral("kept")});
    strikeKey(Qt::Key_Insert, GetParam());
    ASSERT_EQ(table().noteCount(), 2);
    // The new note is empty, so Delete removes it without asking.
    list()->selectLine(2);
    strikeKey(Qt::Key_Delete, GetParam());
    EXPECT_EQ(table().noteCount(), 1);
    EXPECT_TRUE(fakes->messages->shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, ModifierTest,
                         ::testing::Values(Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                           Qt::AltModifier));

struct CommandRow
{
    friend void PrintTo(const CommandRow &row, std::ostream *os) { *os << row.name; }
    const char *name;
    PopupItem popupItem;
};

class FirstKeyTest : public ProgramFixture, public ::testing::WithParamInterface<CommandRow>
{
};

TEST_P(FirstKeyTest, theFirstKeyAfterTheCommandIsTakenWithoutARefresh)
{
    startWithNotes({QStringLiteral("text"), QString()});
    popItem(1, GetParam().popupItem)->trigger();
    settle();
    list()->selectLine(1);
    // A stale state, to show whether a refresh ran: note 1 has text, so a refresh enables Print.
    item("mnuPrintQuickNote")->setEnabled(false);
    // The command left the window set to skip one refresh. This first release is therefore
    // reported as handled and leaves Print disabled; it also ends the skipping, so the next
    // release returns false and refreshes.
    EXPECT_TRUE(main->handleKeyRelease(Qt::Key_A, Qt::NoModifier));
    EXPECT_FALSE(item("mnuPrintQuickNote")->isEnabled());
    EXPECT_FALSE(main->handleKeyRelease(Qt::Key_A, Qt::NoModifier));
    EXPECT_TRUE(item("mnuPrintQuickNote")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Commands, FirstKeyTest,
                         ::testing::Values(CommandRow{"showAll", PopupItem::ShowAll},
                                           CommandRow{"hideAll", PopupItem::HideAll},
                                           CommandRow{"cascadeAll", PopupItem::CascadeAll},
                                           CommandRow{"mainWindow", PopupItem::MainWindow}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(MainKeysTest, theMainWindowsOwnShowAllAlsoLeavesTheNextKeyUnrefreshed)
{
    startWithNotes({QStringLiteral("text")});
    main->showAllNotes();
    EXPECT_FALSE(main->keyUpRefresh());
    // Any key uses up the skipped refresh, even Shift alone, and keyUpRefresh is true again
    // afterwards.
    EXPECT_TRUE(main->handleKeyRelease(Qt::Key_Shift, Qt::NoModifier));
    EXPECT_TRUE(main->keyUpRefresh());
}

TEST_F(MainKeysTest, withoutNotesKeysDoNothingNotEvenInsert)
{
    startWithNotes({QStringLiteral("text")});
    main->deleteAllNotes();
    ASSERT_EQ(list()->count(), 0);
    // Tried both as a direct call, which must report the key as not handled, and as a struck key,
    // which must not add a note.
    EXPECT_FALSE(main->handleKeyRelease(Qt::Key_Insert, Qt::NoModifier));
    strikeKey(Qt::Key_Insert);
    EXPECT_EQ(table().noteCount(), 0);
}

TEST_F(MainKeysTest, enterAndSpaceShowTheSelectedNoteButNotWithAModifier)
{
    // An empty note's line starts with a blank, which the list must not look for.
    startWithNotes({QStringLiteral("one"), QString()});
    note(1)->hide();
    list()->selectLine(1);
    // The refused strike comes first: once plain Return had shown the note, a Shift+Return that
    // wrongly worked would go unnoticed.
    strikeKey(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(note(1)->isVisible());
    strikeKey(Qt::Key_Return);
    EXPECT_TRUE(note(1)->isVisible());
    note(1)->hide();
    strikeKey(Qt::Key_Space);
    EXPECT_EQ(list()->selectedLine(), 1);
    EXPECT_TRUE(note(1)->isVisible());
    // The table has its own visible flag, which has to follow the window.
    EXPECT_TRUE(table().note(1).visible);
}

TEST_F(MainKeysTest, aKeyThatWentDownElsewhereIsLeftAloneWhenItComesUpInTheMainWindow)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    note(1)->hide();
    list()->selectLine(1);
    // Enter that chose a menu item or closed a dialog.
    strikeKey(Qt::Key_Return, Qt::NoModifier, Press::Elsewhere);
    EXPECT_FALSE(note(1)->isVisible());
    // Enter went down in the main window, which then lost the keyboard to a dialog, where Enter
    // came up and went down again.
    QTest::keyPress(list(), Qt::Key_Return);
    // Losing activation must make the window forget the Return pressed just above. Otherwise the
    // next release, whose own press went elsewhere, would be matched with that old press and show
    // note 1.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(main.get(), &deactivate);
    strikeKey(Qt::Key_Return, Qt::NoModifier, Press::Elsewhere);
    EXPECT_FALSE(note(1)->isVisible());
    // A press and release that both reach the main window must still work after all that.
    strikeKey(Qt::Key_Return);
    EXPECT_TRUE(note(1)->isVisible());
}

TEST_F(MainKeysTest, withNoLineSelectedTheKeysActOnLineOne)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    note(1)->hide();
    list()->selectLine(0);
    strikeKey(Qt::Key_Return);
    EXPECT_EQ(list()->selectedLine(), 1);
    EXPECT_TRUE(note(1)->isVisible());
}

} // namespace
