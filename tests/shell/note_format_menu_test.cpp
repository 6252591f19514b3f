/*
 * Applies the formatting commands of a note through shortcuts, popup items and faked dialogs, and
 * reads the result back from the editor's attributes. Formatting works on the editor's current
 * selection or paragraph, so most tests set the text and selection first and read the attributes
 * after the command. The paragraph dialog has a longer path: while it is open it sends previews
 * that change the text at once, and its answer then decides whether the text takes the chosen
 * values or goes back. The rows at the end of the file vary those previews and the answer.
 */
#include "note/note_editor.h"
#include "tests/shell/program_fixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextCursor>

#include <optional>
#include <vector>

namespace {

using NoteFormatMenuTest = ProgramFixture;

TEST_F(NoteFormatMenuTest, styleShortcutsToggleTheSelectionAsTheMenuShowedIt)
{
    start();
    NoteEditor *editor = note(1)->txtNote();
    editor->setPlainText(QStringLiteral("some text"));
    editor->setSelection(0, 4);
    struct Row
    {
        Qt::Key key;
        // A pointer to member, so that one loop can check a different attribute for each key.
        bool RichEdit::CharAttributes::*style;
    } rows[] = {{Qt::Key_B, &RichEdit::CharAttributes::bold},
                {Qt::Key_I, &RichEdit::CharAttributes::italic},
                {Qt::Key_U, &RichEdit::CharAttributes::underline},
                {Qt::Key_S, &RichEdit::CharAttributes::strikeOut}};
    for (const Row &r : rows) {
        // Each key is pressed twice, on and then off again, so the selection is back without that
        // style before the next row.
        note(1)->handleKeyPress(r.key, Qt::ControlModifier);
        EXPECT_TRUE(editor->selAttributes().*r.style) << r.key;
        note(1)->handleKeyPress(r.key, Qt::ControlModifier);
        EXPECT_FALSE(editor->selAttributes().*r.style) << r.key;
    }
    // Ctrl+S formats; it saves nothing.
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).isEmpty());
}

TEST_F(NoteFormatMenuTest, typingBuildsNoPopupAndAStyleShortcutWorksWithoutOne)
{
    startWithNotes({QStringLiteral("some text"), QStringLiteral("other")});
    // Looks for the menu among the window's children without asking for it, so the check itself
    // doesn't build one.
    auto popupBuilt = [this](int n) {
        return note(n)->findChild<QMenu *>(QStringLiteral("popMain")) != nullptr;
    };
    NoteEditor *editor = note(1)->txtNote();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral(" typed"));
    QTest::keyClick(editor, Qt::Key_Return);
    // With Shift added this is not the bold shortcut: it types nothing and builds no menu.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("some text typed\n"));
    EXPECT_FALSE(popupBuilt(1));

    editor->setSelection(0, 4);
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(editor->selAttributes().bold);
    // The first style shortcut builds the menu, and for its own note alone; the second note still
    // has none.
    EXPECT_TRUE(popupBuilt(1));
    EXPECT_FALSE(popupBuilt(2));
}

TEST_F(NoteFormatMenuTest, theParagraphItemsSetAlignmentAndBullet)
{
    start();
    NoteEditor *editor = note(1)->txtNote();
    editor->setPlainText(QStringLiteral("a paragraph"));
    popItem(1, PopupItem::Centered)->trigger();
    EXPECT_EQ(editor->paraAttributes().alignment, RichEdit::Alignment::Center);
    popItem(1, PopupItem::BulletParagraph)->trigger();
    EXPECT_EQ(editor->paraAttributes().numbering, RichEdit::Numbering::Bullet);
    // The bullet brings a left indent of 10 with it. Switching it off has to take the indent back
    // to 0 as well, or the text would stay shifted.
    EXPECT_EQ(editor->paraAttributes().leftIndent, 10);
    popItem(1, PopupItem::BulletParagraph)->trigger();
    EXPECT_EQ(editor->paraAttributes().numbering, RichEdit::Numbering::None);
    EXPECT_EQ(editor->paraAttributes().leftIndent, 0);
}

TEST_F(NoteFormatMenuTest, theDefaultFontReachesTextWithoutAFormatOfItsOwn)
{
    start();
    NoteEditor *editor = note(1)->txtNote();
    editor->setPlainText(QStringLiteral("plain"));
    FontChoice chosen;
    chosen.name = QStringLiteral("Courier New");
    chosen.size = 14;
    chosen.color = QColor(0, 0, 128);
    chosen.bold = true;
    // Queued before the command, which takes it as the person's choice. The colour is kept in the
    // settings as an index, so RGB 0, 0, 128 is read back as 4.
    fakes->fontDialogs->answers.push_back(chosen);
    main->runCommand(Command::Font);
    EXPECT_EQ(context->settings.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(context->settings.foreIndex, 4); // navy
    // The text was set without a format of its own, so the size and weight read here have to come
    // from the new default font.
    editor->setSelection(0, 1);
    RichEdit::CharAttributes a = editor->selAttributes();
    EXPECT_EQ(a.size, 14);
    EXPECT_TRUE(a.bold);
}

using Field = ParagraphDialogService::Field;

// Sets the four values that expectParagraphs compares; the other fields keep their defaults.
RichEdit::ParaAttributes paragraph(RichEdit::Alignment alignment, RichEdit::Numbering numbering,
                                   int firstIndent, int rightIndent)
{
    RichEdit::ParaAttributes p;
    p.alignment = alignment;
    p.numbering = numbering;
    p.firstIndent = firstIndent;
    p.rightIndent = rightIndent;
    return p;
}

// The state of freshly set text, and so what a cancelled dialog has to bring back.
const RichEdit::ParaAttributes plain =
    paragraph(RichEdit::Alignment::Left, RichEdit::Numbering::None, 0, 0);

// One use of the dialog: the previews it sends while open, then the way it is closed.
struct ParagraphRow
{
    const char *name;
    std::vector<std::pair<Field, RichEdit::ParaAttributes>> previews; // changes made, in order
    std::optional<RichEdit::ParaAttributes> answer;                   // nothing: Cancel
};

// GoogleTest finds this through the type of its argument, so it has to stay in the namespace of
// ParagraphRow.
void PrintTo(const ParagraphRow &row, std::ostream *os)
{
    *os << row.name;
}

class ParagraphDialogCommandTest : public ProgramFixture,
                                   public ::testing::WithParamInterface<ParagraphRow>
{
protected:
    // Both paragraphs of the selection hold p.
    void expectParagraphs(NoteEditor *editor, const RichEdit::ParaAttributes &p)
    {
        // In "first\nsecond" the second paragraph begins at 6, so 0 lies in the first and 7 in the
        // second.
        for (int at : {0, 7}) {
            SCOPED_TRACE(at);
            // A bare caret makes the editor report this one paragraph and not a mixture of both.
            editor->setSelection(at, 0);
            const RichEdit::ParaAttributes a = editor->paraAttributes();
            EXPECT_EQ(a.alignment, p.alignment);
            EXPECT_EQ(a.numbering, p.numbering);
            EXPECT_EQ(a.firstIndent, p.firstIndent);
            EXPECT_EQ(a.rightIndent, p.rightIndent);
        }
        // Puts back the selection over both paragraphs. This runs between previews, and the next
        // one would otherwise find just a caret in the second paragraph.
        editor->setSelection(0, 9);
    }
};

TEST_P(ParagraphDialogCommandTest, theSelectionShowsWhatTheDialogShowsAndAfterwardsWhatWasKept)
{
    start();
    NoteEditor *editor = note(1)->txtNote();
    editor->setPlainText(QStringLiteral("first\nsecond"));
    // Nine characters reach to "first\nsec", which touches both paragraphs without covering the
    // second.
    editor->setSelection(0, 9);
    FakeParagraphDialogService &dialogs = *fakes->paragraphDialogs;
    dialogs.answers.push_back(GetParam().answer);
    // Called while the dialog is open, with the function the dialog uses to show a change. Each
    // preview has to be visible in the text before the next is sent.
    dialogs.whileShown = [&](const ParagraphDialogService::Preview &preview) {
        for (const auto &[field, shown] : GetParam().previews) {
            preview(field, shown);
            expectParagraphs(editor, shown);
        }
    };
    note(1)->popAction(PopupItem::ParagraphDialog)->trigger();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    const ParagraphDialogService::Request &asked = dialogs.shown[0];
    // A whole-number division: an editor 400 wide would allow indents up to 133.
    EXPECT_EQ(asked.indentLimit, editor->width() / 3);
    EXPECT_EQ(asked.hints, context->settings.hints);
    EXPECT_EQ(asked.owner, note(1));
    EXPECT_EQ(asked.paragraph.firstIndent, 0);
    // No answer means Cancel, so value_or falls back to the plain state and any preview has to be
    // undone.
    expectParagraphs(editor, GetParam().answer.value_or(plain));
}

// Differs from the previewed values in all four compared fields, so a preview left behind after OK
// would be noticed.
const RichEdit::ParaAttributes centredBullet =
    paragraph(RichEdit::Alignment::Center, RichEdit::Numbering::Bullet, 20, 15);
const RichEdit::ParaAttributes indented =
    paragraph(RichEdit::Alignment::Left, RichEdit::Numbering::None, 40, 0);
// The previous value with the alignment changed. A preview carries the whole paragraph state, so
// the second one keeps the indent of 40 from the first.
const RichEdit::ParaAttributes indentedRight =
    paragraph(RichEdit::Alignment::Right, RichEdit::Numbering::None, 40, 0);

// The rows cover OK without previews, OK with other values than previewed, OK as previewed, and
// Cancel with and without previews. In the last row the indent goes to 40, the alignment to right,
// and both return to plain.
INSTANTIATE_TEST_SUITE_P(Answers, ParagraphDialogCommandTest,
                         ::testing::Values(ParagraphRow{"ok", {}, centredBullet},
                                           ParagraphRow{"okOnOtherValuesThanPreviewed",
                                                        {{Field::FirstIndent, indented}},
                                                        centredBullet},
                                           ParagraphRow{"okAsPreviewed",
                                                        {{Field::FirstIndent, indented},
                                                         {Field::Alignment, indentedRight}},
                                                        indentedRight},
                                           ParagraphRow{"cancel", {}, std::nullopt},
                                           ParagraphRow{"cancelAfterPreviews",
                                                        {{Field::FirstIndent, indented},
                                                         {Field::Alignment, indentedRight}},
                                                        std::nullopt}),
                         [](const auto &row) { return std::string(row.param.name); });

} // namespace
