/*
 * Drives the find and replace commands through a fake dialog service that records what was opened,
 * brought back and how it was stacked. A test opens a dialog by its menu item and then calls the
 * stored requests, findNext or replaceAll, as the dialog's buttons would. The search takes its
 * start from the table's currentNote, which is why tests set it first, and results are read from
 * the selection, the texts and currentNote.
 */
#include "shell/commands/find_commands.h"
#include "tests/shell/program_fixture.h"

namespace {

using Dialog = FindDialogService::Dialog;

// The commands on scripted dialogs: the test asks for the searches a person would ask for there.
class FindCommandsTest : public ProgramFixture
{
protected:
    FakeFindDialogService &dialogs() { return *fakes->findDialogs; }
    std::pair<int, int> selection(int n)
    {
        NoteEditor *e = note(n)->txtNote();
        return {e->selStart(), e->selLength()};
    }
    static SearchOptions searchFor(const QString &text,
                                   SearchOptions::Case matchCase = SearchOptions::Case::Ignore)
    {
        return {text, SearchOptions::Direction::Down, matchCase};
    }
};

TEST_F(FindCommandsTest, findAndReplaceOpenTheirDialogFromTheMenuAndThePopup)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    EXPECT_EQ(dialogs().owner, main.get());
    item("mnuEditFind")->trigger();
    popItem(2, PopupItem::EditReplace)->trigger();
    // The shortcut of the note's popup runs the same command.
    EXPECT_TRUE(note(1)->handleKeyPress(Qt::Key_F, Qt::ControlModifier));
    EXPECT_EQ(dialogs().opened, (std::vector{Dialog::Find, Dialog::Replace, Dialog::Find}));
}

TEST_F(FindCommandsTest, theDialogsStandAboveTheNotesKeptOnTopWhileThereAreAny)
{
    using Stacking = FindDialogService::Stacking;
    startWithNotes({QStringLiteral("alpha"), QStringLiteral("beta")});
    // Makes sure that note 1 is the starting point, whichever note was made current while
    // starting.
    table().currentNote = 1;
    item("mnuEditFind")->trigger();
    EXPECT_EQ(dialogs().stacking, Stacking::Ordinary);
    // A hidden note kept on top counts: it may come back over the dialog.
    note(2)->setKeepOnTop(true);
    note(2)->hide();
    item("mnuEditFind")->trigger();
    EXPECT_EQ(dialogs().stacking, Stacking::Above);
    note(2)->setKeepOnTop(false);
    // The stacking is worked out again for each request, not just when a dialog opens: this search
    // finds no note kept on top and goes back to Ordinary, and the replaceAll below rises to Above
    // because of note 1.
    dialogs().requests.findNext(Dialog::Find, searchFor(QStringLiteral("alpha")));
    EXPECT_EQ(dialogs().stacking, Stacking::Ordinary);
    note(1)->setKeepOnTop(true);
    dialogs().requests.replaceAll(searchFor(QStringLiteral("beta")), QStringLiteral("gamma"));
    EXPECT_EQ(dialogs().stacking, Stacking::Above);
}

TEST_F(FindCommandsTest, nothingOpensWhileThereIsNoNote)
{
    startWithNotes({QStringLiteral("")});
    main->deleteAllNotes();
    ASSERT_EQ(table().noteCount(), 0);
    main->runCommand(Command::EditFind);
    main->runCommand(Command::EditReplace);
    EXPECT_TRUE(dialogs().opened.empty());
}

TEST_F(FindCommandsTest, findNextSelectsTheMatchAndBringsTheDialogBack)
{
    startWithNotes({QStringLiteral("alpha"), QStringLiteral("beta Gamma")});
    note(1)->activateWindow();
    table().currentNote = 1;
    item("mnuEditFind")->trigger();
    dialogs().requests.findNext(Dialog::Find, searchFor(QStringLiteral("gamma")));
    EXPECT_EQ(table().currentNote, 2);
    // In "beta Gamma" the match starts at 5 and is 5 long; the capital G does not matter because
    // searchFor ignores case unless told otherwise.
    EXPECT_EQ(selection(2), std::pair(5, 5));
    EXPECT_EQ(dialogs().broughtBack, std::vector{Dialog::Find});

    // Match case finds it no more: the request ends on the note after the starting one.
    dialogs().requests.findNext(Dialog::Find,
                                searchFor(QStringLiteral("gamma"), SearchOptions::Case::Match));
    // The second search started in note 2, the last one, so the note after it is note 1 again.
    EXPECT_EQ(table().currentNote, 1);
    // A search without a match also drops the selection that the first one left, and the dialog
    // still comes back.
    EXPECT_EQ(selection(2).second, 0);
    EXPECT_EQ(dialogs().broughtBack, (std::vector{Dialog::Find, Dialog::Find}));
}

TEST_F(FindCommandsTest, aMatchInAHiddenNoteIsSelectedThereAndTheNoteStaysHidden)
{
    startWithNotes({QStringLiteral("shown"), QStringLiteral("the secret")});
    note(2)->hide();
    settle();
    table().currentNote = 1;
    item("mnuEditFind")->trigger();
    dialogs().requests.findNext(Dialog::Find, searchFor(QStringLiteral("secret")));
    EXPECT_EQ(table().currentNote, 2);
    // "secret" starts at 4 and is 6 long. Selecting it makes note 2 current, but neither its
    // window nor its entry in the table may turn visible.
    EXPECT_EQ(selection(2), std::pair(4, 6));
    EXPECT_FALSE(note(2)->isVisible());
    EXPECT_FALSE(table().note(2).visible);
}

TEST_F(FindCommandsTest, replaceAllFromTheDialogChangesEveryNote)
{
    startWithNotes({QStringLiteral("red, RED"), QStringLiteral("red"), QStringLiteral("blue")});
    note(3)->hide();
    // Starting at note 2 shows that the replacing covers the whole list, as note 1 before it has
    // to change too.
    table().currentNote = 2;
    item("mnuEditReplace")->trigger();
    dialogs().requests.replaceAll(searchFor(QStringLiteral("red")), QStringLiteral("green"));
    // Both "red" and "RED" match, and the new text goes in as given, without taking over the
    // capitals.
    EXPECT_EQ(note(1)->txtNote()->text(), QStringLiteral("green, green"));
    EXPECT_EQ(note(2)->txtNote()->text(), QStringLiteral("green"));
    EXPECT_EQ(note(3)->txtNote()->text(), QStringLiteral("blue"));
    // The lines of the list follow the texts.
    EXPECT_EQ(list()->lines()->lineText(1), QStringLiteral("green, green"));
    EXPECT_EQ(dialogs().broughtBack, std::vector{Dialog::Replace});
}

TEST_F(FindCommandsTest, undoAfterReplaceAllTakesBackTheReplacementsAndNothingOfTheLoading)
{
    // The same note as plain text and as RTF, where the braces of the last line are escaped so
    // that they count as text. That last line must not appear in the editor, as the loaded text
    // below shows.
    put(QStringLiteral("1.HQN"),
        "N01 gamma\nno match here\n{*  10  20 400 3000199703051407190001010101000000001*}\n");
    put(QStringLiteral("2.HQN"),
        "{\\rtf1\\ansi N01 gamma\\par no match here\\par "
        "\\{*  10  20 400 3000199703051407190001010101000000001*\\}\\par}");
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    const QString loaded = QStringLiteral("N01 gamma\nno match here");
    table().currentNote = 1;
    item("mnuEditReplace")->trigger();
    dialogs().requests.replaceAll(searchFor(QStringLiteral("gamma")), QStringLiteral("delta"));
    for (int n = 1; n <= 2; ++n) {
        NoteEditor *editor = note(n)->txtNote();
        EXPECT_EQ(editor->toPlainText(), QStringLiteral("N01 delta\nno match here")) << n;
        // One undo takes back the replacement. The second must find nothing left, because a
        // loading step on the undo stack would change the text away from what was loaded.
        editor->undo();
        EXPECT_EQ(editor->toPlainText(), loaded) << n;
        editor->undo();
        EXPECT_EQ(editor->toPlainText(), loaded) << n;
    }
    main->saveAllNotes();
    // The digits belong to the last line of each file. A count of 1 means that saving wrote that
    // line back once, neither losing it nor adding a second one.
    for (const char *file : {"1.HQN", "2.HQN"})
        EXPECT_EQ(read(QLatin1String(file)).count("199703051407"), 1) << file;
}

} // namespace
