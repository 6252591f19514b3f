/*
 * Checks which windows belong to the application window and what follows from that when it is
 * minimized, restarted or closed. An ordinary note has it as transient parent and disappears with
 * it, while a note kept on top has no parent and stays on the screen.
 */
#include "note/note_window.h"
#include "tests/shell/program_fixture.h"

#include <QDialog>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

using WindowOwnerTest = ProgramFixture;

// The clean-up after every test finds any window the program did not take with it, not only
// note and main windows.
TEST_F(WindowOwnerTest, aDialogLeftBehindByTheProgramIsFoundAtItsEnd)
{
    startWithNotes({QStringLiteral("one")});
    // Destroyed at the end of the test body, before the fixture's own clean-up looks for windows
    // left behind.
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(QStringLiteral("dlgLeftBehind"));
    dialog->show();
    EXPECT_EQ(windowsLeftBehind(), QStringList{QStringLiteral("QDialog dlgLeftBehind")});
}

TEST_F(WindowOwnerTest, minimizingTheApplicationTakesTheOwnedNotesAlongButNotTheKeptOnTop)
{
    startWithNotes({QStringLiteral("owned"), QStringLiteral("on top"), QStringLiteral("hidden")});
    note(2)->setKeepOnTop(true);
    note(3)->hide();
    // A widget has a window handle only once its native window exists, so this stops the test
    // before a null pointer is used.
    ASSERT_TRUE(note(1)->windowHandle());
    EXPECT_EQ(note(1)->windowHandle()->transientParent(), main->applicationWindow());
    EXPECT_EQ(note(2)->windowHandle()->transientParent(), nullptr);

    main->showMinimized();
    EXPECT_FALSE(note(1)->isVisible());
    EXPECT_TRUE(note(2)->isVisible());
    // Still shown as far as the notes are concerned: they come back with the application.
    EXPECT_TRUE(table().note(1).visible);

    popItem(2, PopupItem::MainWindow)->trigger();
    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(note(1)->isVisible());
    // Restoring brings back the notes marked visible in the table, so one hidden beforehand stays
    // hidden.
    EXPECT_FALSE(note(3)->isVisible());
}

TEST_F(WindowOwnerTest, aNoteKeptOnTopIsAnOrdinaryNoteAfterARestart)
{
    startWithNotes({QStringLiteral("on top")});
    note(1)->setKeepOnTop(true);
    // The restart reads the note back from its file, and being kept on top does not survive that.
    closeProgram();
    start();
    ASSERT_EQ(table().noteCount(), 1);
    EXPECT_FALSE(note(1)->keepOnTop());
    EXPECT_FALSE(note(1)->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(note(1)->windowHandle());
    EXPECT_EQ(note(1)->windowHandle()->transientParent(), main->applicationWindow());
}

TEST_F(WindowOwnerTest, altF4InANoteClosesTheProgramWithItsNormalShutdown)
{
    startWithNotes({QStringLiteral("kept by the shutdown")});
    QTest::keyClick(note(1)->txtNote(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(state().closingDown);
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("kept by the shutdown"));
}

} // namespace
