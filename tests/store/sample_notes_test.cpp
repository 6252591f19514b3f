/*
 * Checks that the sample notes, once loaded, have the place, alarm and formatting that their own
 * text speaks of. Each test starts with a fresh folder, into which the samples are copied under
 * the file names of notes 1 and 2, and loads them into the table that the tests then read.
 * Passages are found by their wording, so editing a sample can fail a test with no change to the
 * code.
 */
#include "platform/files/folder_files.h"
#include "platform/text/document_lines.h"
#include "platform/text/rich_text_properties.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"
#include "tests/support/fake_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The two sample notes of the distribution, installed as notes 1 and 2 and loaded as the
// program loads every note.
class SampleNotesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (int n : {1, 2}) {
            // HN_SOURCE_DIR has to be defined as a string literal, since it is joined to the path
            // when compiling.
            const QString sample = QStringLiteral(HN_SOURCE_DIR "/dist/%1.___").arg(n);
            ASSERT_TRUE(QFile::copy(sample, dir.filePath(NoteFolder::fileName(n))))
                << qPrintable(sample);
        }
        // These two go at the end of SetUp; the loaded notes stay, because the table is a member
        // of the fixture.
        FolderFiles files(dir.path());
        NoteFolder folder(files, table, state, clock);
        folder.renumber();
        NoteFolder::LoadResult r = folder.loadAll(QTextDocument());
        ASSERT_TRUE(r.error.isEmpty()) << qPrintable(r.error);
        ASSERT_EQ(table.noteCount(), 2);
    }

    QTextDocument &doc(int n) { return table.note(n).document(); }

    // The format of the first character of the first occurrence of text.
    QTextCharFormat formatOf(int n, const QString &text)
    {
        QTextCursor c = doc(n).find(text);
        EXPECT_FALSE(c.isNull()) << qPrintable(text);
        // charFormat describes the character before the cursor. For a match at 10 the cursor goes
        // to 11, which gives the format of the character at 10; at 10 itself it would describe the
        // text before the match.
        c.setPosition(c.selectionStart() + 1);
        return c.charFormat();
    }

    // Returns the first match. Without one it records a failure and gives an invalid block, so the
    // caller's remaining checks still run.
    QTextBlock blockStarting(int n, const QString &text)
    {
        for (QTextBlock b = doc(n).begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(text))
                return b;
        ADD_FAILURE() << "no paragraph starts with " << qPrintable(text);
        return {};
    }

    QTemporaryDir dir;
    FakeClock clock;
    ProgramState state;
    NoteTable table;
};

TEST_F(SampleNotesTest, bothLoadWithTheirTrailersAndWithoutThemInTheText)
{
    EXPECT_EQ(table.note(1).bounds, QRect(262, 40, 370, 340));
    EXPECT_EQ(table.note(2).bounds, QRect(642, 40, 376, 460));
    const DateTime written = DateTime::encode(2026, 12, 1, 9, 0, 0, 0);
    for (int n : {1, 2}) {
        EXPECT_EQ(table.note(n).windowState, Note::Normal);
        EXPECT_TRUE(table.note(n).visible);
        EXPECT_EQ(table.note(n).updated, written);
        // Lines count from 0, so lines - 1 is the last one, where a trailer left in the text would
        // stand.
        const int lines = DocumentLines::count(doc(n));
        EXPECT_FALSE(DocumentLines::line(doc(n), lines - 1).contains(QLatin1String("{*")));
    }
    EXPECT_EQ(DocumentLines::line(doc(1), 0), QStringLiteral("Welcome to Harlix Notes 95!"));
    EXPECT_EQ(DocumentLines::line(doc(2), 0), QStringLiteral("Formatting and alarms"));
}

TEST_F(SampleNotesTest, theWelcomeNoteHasNoAlarmAndTheSecondOneAlarmsEveryFridayAsItSays)
{
    EXPECT_EQ(table.note(1).alarm, NoteTable::noAlarm());
    EXPECT_EQ(table.note(1).repeat, NoteTable::noRepeat());

    EXPECT_EQ(table.note(2).alarm, DateTime::encode(2027, 1, 1, 16, 30, 1, 1));
    EXPECT_EQ(table.note(2).repeat, QStringLiteral("10000010"));
    // The pattern's weekday characters start with Sunday at position 2.
    EXPECT_EQ(table.note(2).alarm.dayOfWeek(), 6);
    // Sunday is day 1 and stands at index 1, so the day number serves as the index as it is:
    // Friday is 6, and index 6 of "10000010" is 1.
    EXPECT_EQ(table.note(2).repeat.at(table.note(2).alarm.dayOfWeek()), QLatin1Char('1'));
    // Ties the sentence the reader sees to the stored alarm, so that neither can change alone.
    EXPECT_TRUE(doc(2).toPlainText().contains(QLatin1String("every Friday at 16:30")));
}

TEST_F(SampleNotesTest, theFormattingNoteShowsWhatItDescribes)
{
    EXPECT_TRUE(formatOf(1, QStringLiteral("Welcome")).font().bold());

    // The mask drops vertical flags, which would otherwise make the comparison fail.
    EXPECT_EQ(blockStarting(2, QStringLiteral("Formatting")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // The search takes the first match, even inside a longer word and in either case, so the
    // punctuation is part of the text to find.
    EXPECT_TRUE(formatOf(2, QStringLiteral("bold,")).font().bold());
    EXPECT_FALSE(formatOf(2, QStringLiteral("Select")).font().bold());
    EXPECT_TRUE(formatOf(2, QStringLiteral("italic,")).fontItalic());
    EXPECT_TRUE(formatOf(2, QStringLiteral("underline or")).fontUnderline());
    EXPECT_TRUE(formatOf(2, QStringLiteral("strike-out.")).fontStrikeOut());
    EXPECT_EQ(formatOf(2, QStringLiteral("Times New Roman")).fontFamilies().toStringList().value(0),
              QStringLiteral("Times New Roman"));
    EXPECT_EQ(formatOf(2, QStringLiteral("Courier New")).fontFamilies().toStringList().value(0),
              QStringLiteral("Courier New"));
    EXPECT_GT(formatOf(2, QStringLiteral("larger")).fontPointSize(), 10.0);
    EXPECT_LT(formatOf(2, QStringLiteral("smaller")).fontPointSize(), 10.0);
    EXPECT_EQ(formatOf(2, QStringLiteral("red,")).foreground().color(), QColor(255, 0, 0));
    // This green is 128, not 255: Qt::darkGreen rather than Qt::green.
    EXPECT_EQ(formatOf(2, QStringLiteral("green,")).foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(formatOf(2, QStringLiteral("blue.")).foreground().color(), QColor(0, 0, 255));

    for (const char *item : {"the alignment", "the indents", "bullets like these"}) {
        const QTextBlock b = blockStarting(2, QLatin1String(item));
        // Has to stop the test here, as the next line follows the pointer.
        ASSERT_NE(b.textList(), nullptr) << item;
        EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc) << item;
    }
    // Compares the list objects themselves: the first and last bullet must belong to one list, not
    // to two that look alike.
    EXPECT_EQ(blockStarting(2, QStringLiteral("the alignment")).textList(),
              blockStarting(2, QStringLiteral("bullets like these")).textList());
    const RichText::Indents indented =
        RichText::indents(blockStarting(2, QStringLiteral("This paragraph")).blockFormat());
    // 720 twips are half an inch, at 1440 to the inch.
    EXPECT_EQ(indented.firstTwips, 720);
    EXPECT_EQ(indented.rightTwips, 720);
    EXPECT_EQ(blockStarting(2, QStringLiteral("This line")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

} // namespace
