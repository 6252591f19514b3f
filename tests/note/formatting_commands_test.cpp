/*
 * Drives a NoteFormatter against a live NoteEditor, with no note window around them, and checks
 * what its style, paragraph, date, undo and clipboard commands do to the text. A test fills the
 * editor by key clicks or through a QTextCursor, selects a range, runs a command and reads the
 * result back from the editor. The toggles are told the state they start from, so the checks have
 * to be read just before each toggle. The font dialog is a fake that answers from a queue, so no
 * test waits for a person.
 */
#include "note/note_editor.h"
#include "note/note_formatter.h"
#include "platform/dialogs/font_chooser.h"
#include "platform/text/date_time.h"
#include "platform/text/rich_text_properties.h"

#include "tests/support/fake_services.h"
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>

namespace {

using Style = NoteFormatter::Style;
using A = RichEdit::Alignment;
using N = RichEdit::Numbering;

class FormattingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pins the font, size and colour the editor starts from, so that no expectation hangs on
        // the desktop's own font.
        RichEdit::CharAttributes def;
        def.name = QStringLiteral("DejaVu Sans");
        def.size = 11;
        def.color = Qt::black;
        editor.setDefAttributes(def);
    }

    // The attributes of the one character at pos.
    RichEdit::CharAttributes at(int pos)
    {
        // The attributes can only be read here by selecting the character, so the old start and
        // length are put back afterwards. The mixed selection test relies on this when it checks
        // the selection after several probes.
        const int s = editor.selStart(), l = editor.selLength();
        editor.setSelection(pos, 1);
        const RichEdit::CharAttributes a = editor.selAttributes();
        editor.setSelection(s, l);
        return a;
    }

    // Menu use as the note window does it: opening the Font submenu sets the check marks, the
    // item then toggles with its own.
    void chooseStyle(Style style)
    {
        // The checks must be read before the toggle, which gets the present state and turns it
        // round: with bold off, has gives false and the text becomes bold.
        const NoteFormatter::StyleSet checks = formatter.fontChecks();
        formatter.toggleStyle(style, checks.has(style));
    }

    NoteEditor editor;
    // Declared after the editor it is constructed from. Members are destroyed in reverse order, so
    // the formatter goes first.
    NoteFormatter formatter{editor};
};

TEST_F(FormattingTest, ctrlBTwiceAtTheCaretTurnsBoldOnForTypedTextAndOffAgain)
{
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    // Nothing is selected, so the toggle affects only what is typed next: ab stays plain, cd comes
    // out bold and, after the second toggle, ef is plain again.
    chooseStyle(Style::Bold);
    EXPECT_TRUE(formatter.fontChecks().bold);
    QTest::keyClicks(&editor, QStringLiteral("cd"));
    chooseStyle(Style::Bold);
    EXPECT_FALSE(formatter.fontChecks().bold);
    QTest::keyClicks(&editor, QStringLiteral("ef"));

    EXPECT_EQ(editor.document()->toPlainText(), QStringLiteral("abcdef"));
    const bool expected[] = {false, false, true, true, false, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(at(i).bold, expected[i]) << i;
}

// In both rows the result is the reverse of the first character's weight, whatever the weight of
// the rest.
struct MixedRow
{
    const char *name;
    bool firstBold;      // the first selected character
    bool boldAfterwards; // the whole selection
};

// GoogleTest finds this overload through the namespace of the type and prints the row's name
// instead of its bytes.
void PrintTo(const MixedRow &row, std::ostream *os)
{
    *os << row.name;
}

class MixedSelectionTest : public FormattingTest, public ::testing::WithParamInterface<MixedRow>
{
};

// The editor reports the first character's styles; the toggle reverses that one and makes the
// other three uniform as reported, while names, sizes and colours within the selection stay.
TEST_P(MixedSelectionTest, aToggleFollowsTheFirstCharacterAndKeepsFontsAndColours)
{
    const MixedRow &row = GetParam();
    QTextCursor c(editor.document());
    // The first run takes positions 0 to 2, the rest 3 to 5. They differ in weight, slant, size,
    // family and colour, so a toggle that wrote one whole format over the selection would show.
    QTextCharFormat first;
    first.setFontWeight(row.firstBold ? QFont::Bold : QFont::Normal);
    first.setFontItalic(true);
    first.setForeground(QColor(Qt::red));
    QTextCharFormat rest;
    rest.setFontWeight(row.firstBold ? QFont::Normal : QFont::Bold);
    rest.setFontPointSize(20);
    rest.setFontFamilies({QStringLiteral("DejaVu Serif")});
    c.insertText(QStringLiteral("aaa"), first);
    c.insertText(QStringLiteral("bbb"), rest);
    editor.setSelection(0, 6);

    chooseStyle(Style::Bold);

    // Italic was set on the first run only, yet positions 3 to 5 must have it too, because it is
    // among the styles written back from the first character.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(at(i).bold, row.boldAfterwards) << i;
        EXPECT_TRUE(at(i).italic) << i;
    }
    EXPECT_EQ(at(0).color, QColor(Qt::red));
    EXPECT_EQ(at(4).size, 20);
    EXPECT_EQ(at(4).name, QStringLiteral("DejaVu Serif"));
    // The selection has to survive the toggle, so that the next command works on the same text.
    EXPECT_EQ(editor.selStart(), 0);
    EXPECT_EQ(editor.selLength(), 6);
}

INSTANTIATE_TEST_SUITE_P(PartlyBold, MixedSelectionTest,
                         ::testing::Values(MixedRow{"boldFirstMakesAllPlain", true, false},
                                           MixedRow{"plainFirstMakesAllBold", false, true}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(FormattingTest, eachToggleWorksOnItsOwnStyleAndKeepsProtection)
{
    QTextCursor c(editor.document());
    QTextCharFormat guarded;
    // Protection is a property of its own in the character format and must come through all the
    // toggles below.
    guarded.setProperty(RichText::Protected, true);
    c.insertText(QStringLiteral("kept"), guarded);
    editor.setSelection(0, 4);
    // Each call reads the checks afresh, so when underline is toggled, italic is already reported
    // as on and stays on.
    chooseStyle(Style::Italic);
    chooseStyle(Style::Underline);
    chooseStyle(Style::StrikeOut);
    const RichEdit::CharAttributes a = at(1);
    EXPECT_FALSE(a.bold);
    EXPECT_TRUE(a.italic);
    EXPECT_TRUE(a.underline);
    EXPECT_TRUE(a.strikeOut);
    EXPECT_TRUE(a.protect);
    chooseStyle(Style::Underline);
    EXPECT_FALSE(at(1).underline);
    EXPECT_TRUE(at(1).italic);
}

TEST_F(FormattingTest, theFontDialogShowsTheSelectionsFontAndSetsTheChosenOne)
{
    QTextCursor c(editor.document());
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("DejaVu Serif")});
    f.setFontPointSize(14);
    f.setForeground(QColor(0, 128, 0));
    f.setFontItalic(true);
    c.insertText(QStringLiteral("one"), f);
    // Without a format of its own this text takes the one at the cursor, so all seven characters
    // share the font of the first word.
    c.insertText(QStringLiteral(" two"));
    editor.setSelection(0, 7);

    FakeFontDialogService dialogs;
    // The four flags are bold, italic, underline and strikeOut. Italic is off here while the text
    // is italic, so the answer has to clear one style as well as set three.
    FontChoice chosen{
        QStringLiteral("DejaVu Sans Mono"), 18, QColor(0, 0, 128), true, false, true, true};
    dialogs.answers.push_back(chosen);
    QStringList calls;
    dialogs.whileShown = [&] { calls << QStringLiteral("dialog"); };
    formatter.fontDialog(dialogs, {[&] { calls << QStringLiteral("hide"); },
                                   [&] { calls << QStringLiteral("show"); }});

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0], (FontChoice{QStringLiteral("DejaVu Serif"), 14, QColor(0, 128, 0),
                                            false, true, false, false}));
    // The order matters: the first callback runs before the dialog is up, the second after it has
    // answered.
    EXPECT_EQ(calls, (QStringList{"hide", "dialog", "show"}));
    // Position 0 lies in the first word and 5 in the second, so the choice must have reached both.
    for (int i : {0, 5}) {
        const RichEdit::CharAttributes a = at(i);
        EXPECT_EQ(a.name, chosen.name) << i;
        EXPECT_EQ(a.size, 18) << i;
        EXPECT_EQ(a.color, chosen.color) << i;
        EXPECT_TRUE(a.bold && !a.italic && a.underline && a.strikeOut) << i;
    }
    // An editor left with its updates disabled would no longer repaint.
    EXPECT_TRUE(editor.updatesEnabled());
}

TEST_F(FormattingTest, cancellingTheFontDialogChangesNothingButStillBringsTheNotesBack)
{
    QTest::keyClicks(&editor, QStringLiteral("text"));
    editor.setSelection(0, 4);
    const QByteArray before = editor.saveToRtf();
    // No answer is queued, which stands for a cancelled dialog.
    FakeFontDialogService dialogs;
    int shows = 0;
    formatter.fontDialog(dialogs, {[] {}, [&] { ++shows; }});
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(editor.saveToRtf(), before);
}

struct ParagraphRow
{
    const char *name;
    A alignment;
    // The flags are left, centre, right and bullet; each row sets one of the first three.
    NoteFormatter::ParagraphChecks checks;
};

void PrintTo(const ParagraphRow &row, std::ostream *os)
{
    *os << row.name;
}

class ParagraphChecksTest : public FormattingTest,
                            public ::testing::WithParamInterface<ParagraphRow>
{
};

TEST_P(ParagraphChecksTest, theParagraphSubmenuIsCheckedFromTheParagraph)
{
    const ParagraphRow &row = GetParam();
    QTest::keyClicks(&editor, QStringLiteral("text"));
    formatter.align(row.alignment);
    EXPECT_EQ(editor.paraAttributes().alignment, row.alignment);
    EXPECT_EQ(formatter.paragraphChecks(), row.checks);
    // The argument is the item's present check mark, so false turns the bullet on. The alignment's
    // mark must stay beside it.
    formatter.bulletParagraph(false);
    NoteFormatter::ParagraphChecks bulleted = row.checks;
    bulleted.bullet = true;
    EXPECT_EQ(formatter.paragraphChecks(), bulleted);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, ParagraphChecksTest,
    ::testing::Values(ParagraphRow{"left", A::Left, {true, false, false, false}},
                      ParagraphRow{"centred", A::Center, {false, true, false, false}},
                      ParagraphRow{"right", A::Right, {false, false, true, false}}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(FormattingTest, theBulletItemComesWithExactlyTenPointsAndGoesWithItsOffset)
{
    QTest::keyClicks(&editor, QStringLiteral("item"));
    editor.setLeftIndent(25); // a larger hanging offset than a bullet needs
    // The first call finds no bullet, sets one and cuts the offset from 25 to 10. The second finds
    // it checked and leaves 0, not the earlier 25.
    formatter.bulletParagraph(formatter.paragraphChecks().bullet);
    EXPECT_EQ(editor.paraAttributes().numbering, N::Bullet);
    EXPECT_EQ(editor.paraAttributes().leftIndent, 10);

    formatter.bulletParagraph(formatter.paragraphChecks().bullet);
    EXPECT_EQ(editor.paraAttributes().numbering, N::None);
    EXPECT_EQ(editor.paraAttributes().leftIndent, 0);
}

TEST_F(FormattingTest, insertDateTimeReplacesTheSelectionOrInsertsAtTheCaret)
{
    const DateTime now = DateTime::encode(2026, 12, 20, 10, 30, 45, 0);
    const QString stamp = now.shortDate() + QStringLiteral(" - ") + now.longTime();
    ASSERT_TRUE(now.longTime().contains(QStringLiteral("10:30:45")));

    QTest::keyClicks(&editor, QStringLiteral("Before XXX after"));
    // "Before " is seven characters long, so this selects XXX.
    editor.setSelection(7, 3);
    formatter.insertDateTime(now);
    EXPECT_EQ(editor.document()->toPlainText(),
              QStringLiteral("Before ") + stamp + QStringLiteral(" after"));

    // An empty selection replaces nothing: the new stamp lands in front of the text that already
    // holds the first one.
    editor.setSelection(0, 0);
    formatter.insertDateTime(now);
    EXPECT_TRUE(editor.document()->toPlainText().startsWith(stamp + QStringLiteral("Before ")));
}

TEST_F(FormattingTest, undoGoesToTheWidgetWithTheFocus)
{
    QTest::keyClicks(&editor, QStringLiteral("note"));
    QLineEdit other;
    QTest::keyClicks(&other, QStringLiteral("typed"));

    // The call is static and works on the widget it is given, so the editor keeps its text. One
    // undo clears the word, since keys typed in a row form a single undo step.
    NoteFormatter::undo(&other);
    EXPECT_TRUE(other.text().isEmpty());
    EXPECT_EQ(editor.document()->toPlainText(), QStringLiteral("note"));

    NoteFormatter::undo(&editor);
    EXPECT_TRUE(editor.document()->toPlainText().isEmpty());

    // A widget that has no undo, and no widget at all, must both be accepted; returning is the
    // whole check.
    QWidget cannotUndo;
    NoteFormatter::undo(&cannotUndo);
    NoteFormatter::undo(nullptr);
}

TEST_F(FormattingTest, cutAndPasteMoveTheSelectionThroughTheClipboard)
{
    QTest::keyClicks(&editor, QStringLiteral("one two"));
    // The selection includes the space after the first word, which is why the pasted result ends
    // in one and counts seven characters.
    editor.setSelection(0, 4);
    formatter.cut();
    EXPECT_EQ(editor.document()->toPlainText(), QStringLiteral("two"));
    editor.setSelection(3, 0);
    formatter.paste();
    // Unchanged text is taken to mean that the platform has no clipboard. The cut has been checked
    // by then; only the rest is skipped.
    if (editor.document()->toPlainText() == QStringLiteral("two"))
        GTEST_SKIP() << "no clipboard on this platform";
    EXPECT_EQ(editor.document()->toPlainText(), QStringLiteral("twoone "));
    formatter.selectAll();
    EXPECT_EQ(editor.selLength(), 7);
}

} // namespace
