/*
 * Runs the delete, new, open and exit commands against a started program and compares what they
 * leave in the note table, the list, the windows and the numbered .HQN files. A test fills the
 * program through startWithNotes, or through start when files or settings have to exist first,
 * then runs a command and reads back what the fakes recorded. Answers and picks have to be queued
 * before the command, because the dialogs are answered while it runs. Notes are counted from 1,
 * and the later ones move down a number after a deletion. The record of shown messages grows
 * through a test unless it is cleared.
 */
#include "note/note_window.h"
#include "tests/shell/program_fixture.h"

#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <sys/stat.h>

namespace {

using NoteCommandsTest = ProgramFixture;
using Answer = MessageBoxes::Answer;

// Gives the words alone. Formatting is lost here, so tests that care about it read a cursor's
// character format instead.
QString textOf(NoteWindow *w)
{
    return w->txtNote()->toPlainText();
}

// -- Delete and Delete All

TEST_F(NoteCommandsTest, deletingNoteTwoOfFourRenumbersFilesWindowsAndLines)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                    QStringLiteral("four")});
    main->saveAllNotes();
    // The windows are held by pointer because note(n) looks them up by number, and the numbers
    // shift below. After the deletion note(2) has to be the very window that was note(3).
    NoteWindow *removed = note(2);
    NoteWindow *third = note(3);
    NoteWindow *fourth = note(4);
    list()->selectLine(2);
    main->deleteNote();

    // No answer was queued, yet the note goes: without one the fake lets the deletion proceed.
    // Tests that want a refusal queue Cancel.
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_EQ(fakes->messages->shown[0].text,
              QStringLiteral("Are you sure you want to delete\n\"two\""));
    EXPECT_EQ(fakes->messages->shown[0].buttons, MessageBoxes::Buttons::YesCancel);
    EXPECT_EQ(table().noteCount(), 3);
    EXPECT_FALSE(table().isLive(4));
    EXPECT_EQ(note(2), third);
    EXPECT_EQ(note(3), fourth);
    EXPECT_EQ(third->noteNumber(), 2);
    EXPECT_EQ(fourth->noteNumber(), 3);
    // The deleted window outlives its note's place in the table. It is hidden and carries number
    // 0, which no listed note has, and the pointer taken above can still be read.
    EXPECT_EQ(removed->noteNumber(), 0);
    EXPECT_FALSE(removed->isVisible());
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->lines()->lineText(2), QStringLiteral("three"));
    EXPECT_EQ(list()->lines()->lineText(3), QStringLiteral("four"));
    EXPECT_TRUE(read(QStringLiteral("2.HQN")).contains("three"));
    EXPECT_TRUE(read(QStringLiteral("3.HQN")).contains("four"));
    // Three notes are left, so files 2 and 3 take over the texts and the highest file has to go. A
    // leftover 4.HQN would come back as a note at the next start.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("4.HQN"))));
    EXPECT_EQ(mainPanel(0), QStringLiteral("3 Notes"));
}

TEST_F(NoteCommandsTest, theQuestionIsCutTo255CharactersAndCancelKeepsTheNote)
{
    // The words before the caption take 33 characters, counting the line break and the opening
    // quote. With 300 more and a closing quote the question would have 334, so at most 222 of the
    // x's fit into 255.
    QString longLine(300, QLatin1Char('x'));
    startWithNotes({QStringLiteral("one"), QString()});
    // Unwrapped, so that the whole line is the note's caption and list line.
    item("mnuSBHorizontal")->trigger();
    note(2)->txtNote()->setPlainText(longLine);
    list()->selectLine(2);
    fakes->messages->answers.push_back(Answer::Cancel);
    main->deleteNote();
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    QString text = fakes->messages->shown[0].text;
    EXPECT_EQ(text.size(), 255);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Are you sure you want to delete\n\"xxx")));
    EXPECT_EQ(table().noteCount(), 2);
    // Only the question is shortened; the note still holds its 300 characters.
    EXPECT_EQ(textOf(note(2)), longLine);
}

TEST_F(NoteCommandsTest, anEmptyNoteIsDeletedWithoutAQuestion)
{
    startWithNotes({QStringLiteral("one"), QString()});
    list()->selectLine(2);
    main->deleteNote();
    // The count alone would not prove this, since a question without a queued answer also ends in
    // a deletion.
    EXPECT_TRUE(fakes->messages->shown.empty());
    EXPECT_EQ(table().noteCount(), 1);
}

TEST_F(NoteCommandsTest, ctrlDInANoteDeletesThatNoteAfterTheQuestion)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    note(1)->activateWindow();
    settle();
    list()->selectLine(1); // as its activation does
    // The key goes to the text editor and not to the window, so the shortcut has to work from
    // where the person types.
    QTest::keyClick(note(1)->txtNote(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_EQ(table().noteCount(), 1);
    EXPECT_EQ(textOf(note(1)), QStringLiteral("two"));
}

TEST_F(NoteCommandsTest, deleteAllCancelledBringsTheKeptOnTopNotesBack)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    note(2)->setKeepOnTop(true);
    note(2)->hide();
    // Starts as false, so the test also fails if no dialog came up and the callback never ran.
    bool hiddenMeanwhile = false;
    // Runs while the question is up. By the time deleteAllNotes returns the windows are back, so
    // this state can't be checked afterwards.
    fakes->messages->whileShown = [&] { hiddenMeanwhile = !note(2)->isVisible(); };
    fakes->messages->answers.push_back(Answer::Cancel);
    main->deleteAllNotes();
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_EQ(fakes->messages->shown[0].text,
              QStringLiteral("Are you sure you want to delete all Notes?"));
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_EQ(table().noteCount(), 2);
    // Hidden by the person before, it comes back after the dialog all the same.
    EXPECT_TRUE(note(2)->isVisible());
}

TEST_F(NoteCommandsTest, deleteAllEmptiesTableListAndFolderAndResetsTheNextNote)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    main->saveAllNotes();
    main->deleteAllNotes();
    EXPECT_EQ(table().noteCount(), 0);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(mainPanel(0), QStringLiteral("0 Notes"));
    EXPECT_FALSE(item("mnuDeleteAll")->isEnabled());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("1.HQN"))));
    // Gathers the four stored values into one rectangle, so that a single comparison covers
    // position and size.
    EXPECT_EQ(
        QRect(state().newNoteLeft, state().newNoteTop, state().newNoteWidth, state().newNoteHeight),
        QRect(0, 0, 400, 300));
    // Shows that the reset values are really used: the next note is number 1 again and opens at
    // the top left with 400 by 300.
    main->newQuickNote();
    EXPECT_EQ(table().noteCount(), 1);
    EXPECT_EQ(note(1)->bounds(), QRect(0, 0, 400, 300));
}

// -- limits

TEST_F(NoteCommandsTest, newStopsAt99NotesAndOpenAFileThenShowsNewsMessage)
{
    startWithNotes({QStringLiteral("first")});
    // One note exists already, so this adds 98. The 99th is still allowed and the next one is
    // refused.
    while (table().noteCount() < 99)
        main->newQuickNote();
    // A text of its own for the last note, so that the final check can tell whether the refused
    // import overwrote it.
    note(99)->txtNote()->setPlainText(QStringLiteral("ninety-nine"));
    main->newQuickNote();
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_EQ(fakes->messages->shown[0].kind, MessageBoxes::Kind::Information);
    EXPECT_EQ(fakes->messages->shown[0].text,
              QStringLiteral("The maximum number of Notes has been reached."));
    EXPECT_EQ(table().noteCount(), 99);

    put(QStringLiteral("import.txt"), "imported");
    fakes->openDialog->picks.push_back(dir.filePath(QStringLiteral("import.txt")));
    main->openFile();
    // With 99 notes the dialog does open and the refusal follows the pick, unlike at 100 notes,
    // where the dialog never appears.
    EXPECT_EQ(fakes->openDialog->seen.size(), 1u);
    ASSERT_EQ(fakes->messages->shown.size(), 2u);
    EXPECT_EQ(fakes->messages->shown[1].text,
              QStringLiteral("The maximum number of Notes has been reached."));
    EXPECT_EQ(table().noteCount(), 99);
    EXPECT_EQ(textOf(note(99)), QStringLiteral("ninety-nine"));
}

TEST_F(NoteCommandsTest, openAFileRefusesAt100NotesBeforeItsDialog)
{
    // New stops at 99, so a table of 100 is reached by loading files at the start. Each file holds
    // its own number as text.
    for (int n = 1; n <= 100; ++n)
        put(QString::number(n) + QStringLiteral(".HQN"), QByteArray::number(n));
    start();
    ASSERT_EQ(table().noteCount(), 100);
    fakes->openDialog->picks.push_back(QStringLiteral("anything"));
    main->openFile();
    // The queued pick stays unused. The refusal also differs from the one at 99: it is an error
    // and its text names the number 100.
    EXPECT_TRUE(fakes->openDialog->seen.empty());
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_EQ(fakes->messages->shown[0].kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(fakes->messages->shown[0].text,
              QStringLiteral("The maximum number of 100 Notes has been reached."));
}

// -- Open a File

struct SizeRow
{
    // GoogleTest calls this to describe a row in its output; without it the raw bytes of the
    // struct would be printed.
    friend void PrintTo(const SizeRow &row, std::ostream *os) { *os << row.name; }
    const char *name;
    // Serves as file size and as expected text length, which agree because the file is filled with
    // one-byte letters.
    int bytes;
    bool accepted;
};

// Adds a row parameter to the program fixture; TEST_P needs it for GetParam.
class OpenSizeTest : public ProgramFixture, public ::testing::WithParamInterface<SizeRow>
{
};

TEST_P(OpenSizeTest, aFileOfAtMost65000BytesBecomesANote)
{
    startWithNotes({QStringLiteral("first")});
    put(QStringLiteral("big.txt"), QByteArray(GetParam().bytes, 'a'));
    QString path = dir.filePath(QStringLiteral("big.txt"));
    fakes->openDialog->picks.push_back(path);
    main->openFile();
    if (GetParam().accepted) {
        EXPECT_TRUE(fakes->messages->shown.empty());
        ASSERT_EQ(table().noteCount(), 2);
        EXPECT_EQ(textOf(note(2)).size(), GetParam().bytes);
    } else {
        ASSERT_EQ(fakes->messages->shown.size(), 1u);
        EXPECT_EQ(fakes->messages->shown[0].kind, MessageBoxes::Kind::Error);
        EXPECT_EQ(fakes->messages->shown[0].text,
                  path +
                      QStringLiteral("\nis too large to be imported. Maximum size is 65000 Bytes"));
        EXPECT_EQ(table().noteCount(), 1);
    }
}

// The rows sit on both sides of the limit: 65000 bytes are still imported, 65001 are refused. The
// row names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, OpenSizeTest,
                         ::testing::Values(SizeRow{"exactly65000", 65000, true},
                                           SizeRow{"oneByteMore", 65001, false}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(NoteCommandsTest, openAFileShowsItsDialogAndLoadsRichTextAsRichText)
{
    startWithNotes({QStringLiteral("first")});
    put(QStringLiteral("letter.rtf"),
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain \\b bold\\b0\\par}");
    fakes->openDialog->picks.push_back(dir.filePath(QStringLiteral("letter.rtf")));
    main->openFile();
    ASSERT_EQ(fakes->openDialog->seen.size(), 1u);
    EXPECT_EQ(fakes->openDialog->seen[0].title, QStringLiteral("Open a File As A Note"));
    EXPECT_EQ(fakes->openDialog->seen[0].filter,
              QStringLiteral("Text Files (TXT, ASC)|*.TXT;*.ASC|Rich Text Files (RTF)|*.RTF|"
                             "All Files|*.*"));
    EXPECT_EQ(fakes->openDialog->seen[0].defaultExtension, QStringLiteral("TXT"));
    ASSERT_EQ(table().noteCount(), 2);
    // Compares the beginning only, which leaves room for a line end produced by the closing \par.
    EXPECT_TRUE(textOf(note(2)).startsWith(QStringLiteral("plain bold")));
    QTextCursor c(note(2)->txtNote()->document());
    // A cursor without a selection reports the format of the character before it. Position 8 in
    // "plain bold" follows the "o" of "bold", well inside the bold run.
    c.setPosition(8);
    EXPECT_TRUE(c.charFormat().font().bold());
    // The caption and the list line come from the loaded text, not from the file name.
    EXPECT_EQ(note(2)->windowTitle(), QStringLiteral("plain bold"));
    EXPECT_EQ(list()->lines()->lineText(2), QStringLiteral("plain bold"));
}

TEST_F(NoteCommandsTest, textThatIsNotRichTextLoadsAsItIs)
{
    startWithNotes({QStringLiteral("first")});
    // Opens with a brace, as rich text does, but lacks the \rtf header. The braces and the line
    // break have to survive.
    put(QStringLiteral("braces.txt"), "{not rtf}\nsecond line");
    fakes->openDialog->picks.push_back(dir.filePath(QStringLiteral("braces.txt")));
    main->openFile();
    ASSERT_EQ(table().noteCount(), 2);
    EXPECT_EQ(textOf(note(2)), QStringLiteral("{not rtf}\nsecond line"));
}

TEST_F(NoteCommandsTest, aCancelledOrVanishedFileMakesNoNoteAndTheKeptOnTopNotesComeBack)
{
    startWithNotes({QStringLiteral("first")});
    note(1)->setKeepOnTop(true);
    bool hiddenMeanwhile = false;
    fakes->openDialog->whileShown = [&] { hiddenMeanwhile = !note(1)->isVisible(); };
    main->openFile(); // no pick: cancelled
    // The name was never created in the folder. Such a pick ends like a cancelled dialog, with no
    // note and no message.
    fakes->openDialog->picks.push_back(dir.filePath(QStringLiteral("gone.txt")));
    main->openFile();
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_EQ(fakes->openDialog->seen.size(), 2u);
    EXPECT_TRUE(fakes->messages->shown.empty());
    EXPECT_EQ(table().noteCount(), 1);
    EXPECT_TRUE(note(1)->isVisible());
}

TEST_F(NoteCommandsTest, onlyARegularFileIsOpenedAndAFifoOrDeviceGetsAMessageWithoutBlocking)
{
    startWithNotes({QStringLiteral("first")});
    const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
    // Opening a pipe for reading normally waits for a writer, and there is none here. If openFile
    // opened it that way before looking at its type, the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A link counts as what it points to, so this one to a regular file is imported at the end.
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    put(QStringLiteral("target.txt"), "through a link");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("target.txt")), link));
    // A pipe, a device that yields bytes without end, and a folder. A size check alone would not
    // stop the device, since it reports no length.
    for (const QString &special : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        // Each pass expects exactly one message, so the one from the pass before has to go.
        fakes->messages->shown.clear();
        fakes->openDialog->picks.push_back(special);
        main->openFile();
        ASSERT_EQ(fakes->messages->shown.size(), 1u) << special.toStdString();
        EXPECT_EQ(fakes->messages->shown[0].kind, MessageBoxes::Kind::Error);
        EXPECT_EQ(fakes->messages->shown[0].text,
                  special + QStringLiteral("\nis not a file that can be imported."));
        EXPECT_EQ(table().noteCount(), 1);
    }
    fakes->messages->shown.clear();
    fakes->openDialog->picks.push_back(link);
    main->openFile();
    EXPECT_TRUE(fakes->messages->shown.empty());
    ASSERT_EQ(table().noteCount(), 2);
    EXPECT_EQ(textOf(note(2)), QStringLiteral("through a link"));
}

TEST_F(NoteCommandsTest, aNewNoteTakesTheDefaultUnderline)
{
    // Has to be written before start, so that the first note is made with it.
    setSetting(QStringLiteral("FontUnderline"), QStringLiteral("1"));
    start();
    QTest::keyClicks(note(1)->txtNote(), QStringLiteral("typed"));
    QTextCursor c(note(1)->txtNote()->document());
    c.setPosition(2);
    // The underline may sit on the typed characters or on the document's default font. Either one
    // shows on the screen, so either passes.
    EXPECT_TRUE(c.charFormat().font().underline() ||
                note(1)->txtNote()->document()->defaultFont().underline());
    EXPECT_TRUE(note(1)->txtNote()->defAttributes().underline);
}

TEST_F(NoteCommandsTest, exitClosesTheProgramAndSavesTheNotes)
{
    startWithNotes({QStringLiteral("saved on exit")});
    item("mnuExit")->trigger();
    // The state can still be read after the exit item has run, and the flag tells that closing has
    // begun.
    EXPECT_TRUE(state().closingDown);
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("saved on exit"));
}

} // namespace
