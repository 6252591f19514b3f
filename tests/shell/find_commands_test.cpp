#include "output/find_dialog.h"
#include "output/replace_dialog.h"
#include "shell/find_commands.h"
#include "tests/shell/program_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FindCommandsTest : public ProgramFixture
{
protected:
    FindReplaceCommands &commands()
    {
        return main->findChild<FindCommands *>(QStringLiteral("findCommands"))->dialogs();
    }
    FindDialog *find() { return commands().findDialog(); }
    ReplaceDialog *replace() { return commands().replaceDialog(); }
    std::pair<int, int> selection(int n)
    {
        NoteEditor *e = note(n)->txtNote();
        return {e->selStart(), e->selLength()};
    }
};

TEST_F(FindCommandsTest, findAndReplaceOpenOneDialogAtATimeFromTheMenuAndThePopup)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    item("mnuEditFind")->trigger();
    EXPECT_TRUE(find()->isVisible());
    EXPECT_FALSE(find()->isModal());
    EXPECT_FALSE(replace()->isVisible());

    popItem(2, "popEditReplace")->trigger();
    EXPECT_TRUE(replace()->isVisible());
    EXPECT_FALSE(find()->isVisible());

    // The shortcut of the note's popup runs the same command.
    EXPECT_TRUE(note(1)->handleKeyPress(Qt::Key_F, Qt::ControlModifier));
    EXPECT_TRUE(find()->isVisible());
    EXPECT_FALSE(replace()->isVisible());
}

TEST_F(FindCommandsTest, nothingOpensWhileThereIsNoNote)
{
    startWithNotes({QStringLiteral("")});
    main->deleteAllNotes();
    ASSERT_EQ(table().noteCount(), 0);
    main->runCommand(Command::EditFind);
    main->runCommand(Command::EditReplace);
    EXPECT_FALSE(find()->isVisible());
    EXPECT_FALSE(replace()->isVisible());
}

TEST_F(FindCommandsTest, findNextFromTheDialogSelectsTheMatchAndTheDialogStaysOpen)
{
    startWithNotes({QStringLiteral("alpha"), QStringLiteral("beta Gamma")});
    note(1)->activateWindow();
    table().currentNote = 1;
    item("mnuEditFind")->trigger();
    QTest::keyClicks(find()->findEdit(), QStringLiteral("gamma"));
    find()->findNextButton()->click();
    EXPECT_EQ(table().currentNote, 2);
    EXPECT_EQ(selection(2), std::pair(5, 5));
    EXPECT_TRUE(find()->isVisible());

    // Match case finds it no more: the request ends on the note after the starting one.
    find()->matchCaseBox()->setChecked(true);
    find()->findNextButton()->click();
    EXPECT_EQ(table().currentNote, 1);
    EXPECT_EQ(selection(2).second, 0);
    EXPECT_TRUE(find()->isVisible());

    find()->cancelButton()->click();
    EXPECT_FALSE(find()->isVisible());
}

TEST_F(FindCommandsTest, aMatchInAHiddenNoteIsSelectedThereAndTheNoteStaysHidden)
{
    startWithNotes({QStringLiteral("shown"), QStringLiteral("the secret")});
    note(2)->hide();
    settle();
    table().currentNote = 1;
    item("mnuEditFind")->trigger();
    find()->findEdit()->setText(QStringLiteral("secret"));
    find()->findNextButton()->click();
    EXPECT_EQ(table().currentNote, 2);
    EXPECT_EQ(selection(2), std::pair(4, 6));
    EXPECT_FALSE(note(2)->isVisible());
    EXPECT_FALSE(table().note(2).visible);
}

TEST_F(FindCommandsTest, replaceAllFromTheDialogChangesEveryNote)
{
    startWithNotes({QStringLiteral("red, RED"), QStringLiteral("red"), QStringLiteral("blue")});
    note(3)->hide();
    table().currentNote = 2;
    item("mnuEditReplace")->trigger();
    replace()->findEdit()->setText(QStringLiteral("red"));
    replace()->replaceEdit()->setText(QStringLiteral("green"));
    replace()->replaceAllButton()->click();
    EXPECT_EQ(note(1)->txtNote()->text(), QStringLiteral("green, green"));
    EXPECT_EQ(note(2)->txtNote()->text(), QStringLiteral("green"));
    EXPECT_EQ(note(3)->txtNote()->text(), QStringLiteral("blue"));
    // The lines of the list follow the texts.
    EXPECT_EQ(list()->lines()->lineText(1), QStringLiteral("green, green"));
    EXPECT_TRUE(replace()->isVisible());
}

} // namespace
