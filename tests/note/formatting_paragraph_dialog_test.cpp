/*
 * Checks the paragraph dialog against a live editor, both opened directly and run modally through
 * its command. The fixture builds the dialog from a request read from the editor and gives it a
 * callback that sets the changed field there, so moving a control shows in the editor's paragraph
 * attributes at once. Tests work the controls and read those attributes back. Indents that the
 * bars should show have to be set before the dialog is opened.
 */
#include "note/modal_paragraph_dialog_service.h"
#include "note/note_editor.h"
#include "note/paragraph_dialog.h"
#include "note/paragraph_dialog_command.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

using A = RichEdit::Alignment;
using N = RichEdit::Numbering;

class ParagraphDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The width decides the range of the track bars: a third of 402 is 134, the maximum
        // expected below.
        editor.resize(402, 215);
        QTest::keyClicks(&editor, QStringLiteral("A paragraph to format"));
    }

    void TearDown() override
    {
        // A test may end with its dialog still showing, so that one is destroyed before the loop
        // looks for visible dialogs.
        opened.reset();
        // Every dialog a test opened has gone again.
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<ParagraphDialog *>(w) && w->isVisible());
    }

    // The dialog as the command opens it, previewing into the editor.
    ParagraphDialog &open()
    {
        // A second call destroys the earlier dialog, and a reference returned before is then dead.
        opened = std::make_unique<ParagraphDialog>(
            ParagraphDialogCommand::request(editor, true, nullptr),
            [this](ParagraphDialogService::Field changed, const RichEdit::ParaAttributes &shown) {
                ParagraphDialogCommand::set(editor, changed, shown);
            });
        return *opened;
    }

    NoteEditor editor;
    // Declared after the editor, so it is destroyed before the editor its callback writes to.
    std::unique_ptr<ParagraphDialog> opened;
};

TEST_F(ParagraphDialogTest, theTrackBarsSpanAThirdOfTheEditorAndShowTheIndents)
{
    editor.setFirstIndent(30);
    editor.setRightIndent(20);
    ParagraphDialog &dialog = open();
    for (QSlider *bar : {dialog.trbIndentLeft(), dialog.trbIndentRight()}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 134);
        EXPECT_EQ(bar->pageStep(), 5);
        EXPECT_EQ(bar->tickInterval(), 10);
        EXPECT_EQ(bar->tickPosition(), QSlider::TicksAbove);
    }
    EXPECT_EQ(dialog.trbIndentLeft()->value(), 30);
    // The right bar runs the other way: 134 - 20 = 114, and an indent of 0 stands at its right
    // end.
    EXPECT_EQ(dialog.trbIndentRight()->value(), 114);
    EXPECT_TRUE(dialog.btnLeft()->isChecked());
    EXPECT_FALSE(dialog.chkBullet()->isChecked());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Format Selected Paragraph"));
}

// Filling the dialog must not write back: an indent beyond the bar's end stays as it was.
TEST_F(ParagraphDialogTest, openingChangesNothingEvenWhereABarCannotShowTheIndent)
{
    // Both indents lie beyond 134. The left bar stops at its maximum and the right one, at 134 -
    // 150, at 0; written back, either would turn its indent into 134.
    editor.setFirstIndent(200);
    editor.setRightIndent(150);
    editor.setAlignment(A::Center);
    editor.setNumbering(N::Bullet);
    ParagraphDialog &dialog = open();
    EXPECT_TRUE(dialog.btnCenter()->isChecked());
    EXPECT_TRUE(dialog.chkBullet()->isChecked());
    const RichEdit::ParaAttributes p = editor.paraAttributes();
    EXPECT_EQ(p.firstIndent, 200);
    EXPECT_EQ(p.rightIndent, 150);
    EXPECT_EQ(p.alignment, A::Center);
}

TEST_F(ParagraphDialogTest, changesApplyLiveAndCancelPutsTheFourValuesBack)
{
    editor.setFirstIndent(12);
    editor.setRightIndent(8);
    ParagraphDialog &dialog = open();
    // Shown without exec, so the test keeps running beside it. Were it not shown, the visibility
    // check after Cancel would prove nothing.
    dialog.show();

    dialog.trbIndentLeft()->setValue(50);
    EXPECT_EQ(editor.paraAttributes().firstIndent, 50);
    dialog.trbIndentRight()->setValue(100);
    // The bar at 100 means an indent of 134 - 100 = 34.
    EXPECT_EQ(editor.paraAttributes().rightIndent, 34);
    QTest::mouseClick(dialog.btnRight(), Qt::LeftButton);
    EXPECT_EQ(editor.paraAttributes().alignment, A::Right);
    dialog.chkBullet()->click();
    EXPECT_EQ(editor.paraAttributes().numbering, N::Bullet);

    dialog.btnCancel()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    const RichEdit::ParaAttributes p = editor.paraAttributes();
    EXPECT_EQ(p.firstIndent, 12);
    EXPECT_EQ(p.rightIndent, 8);
    EXPECT_EQ(p.alignment, A::Left);
    EXPECT_EQ(p.numbering, N::None);
    // A bullet brings a hanging offset with it, which has to go together with the numbering.
    EXPECT_EQ(p.leftIndent, 0);
}

struct CloseRow
{
    const char *name;
    std::function<void(ParagraphDialog &)> close;
    // 50 is the value the test gives the bar, 0 the indent the editor started with.
    int firstIndentAfterwards;
};

void PrintTo(const CloseRow &row, std::ostream *os)
{
    *os << row.name;
}

class ParagraphDialogCloseTest : public ParagraphDialogTest,
                                 public ::testing::WithParamInterface<CloseRow>
{
};

TEST_P(ParagraphDialogCloseTest, onlyCancelAndEscPutTheParagraphBack)
{
    // The command runs the dialog modally, as the menu does.
    bool closed = false;
    // The modal run blocks until the dialog closes, so the steps are queued first and carried out
    // from the dialog's own event loop.
    QTimer::singleShot(0, [this, &closed] {
        auto *shown = qobject_cast<ParagraphDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        shown->trbIndentLeft()->setValue(50);
        EXPECT_EQ(editor.paraAttributes().firstIndent, 50);
        GetParam().close(*shown);
        // Noted here, while the pointer is known to be valid; the dialog need not outlive the run.
        closed = !shown->isVisible();
    });
    ModalParagraphDialogService dialogs;
    const bool kept = ParagraphDialogCommand(editor, dialogs).run(true, nullptr);
    EXPECT_TRUE(closed);
    // The command returns true when the changes stay, so 50 goes with true and 0 with false.
    EXPECT_EQ(kept, GetParam().firstIndentAfterwards == 50);
    EXPECT_EQ(editor.paraAttributes().firstIndent, GetParam().firstIndentAfterwards);
}

// A plain QDialog rejects on its close box just as it does on Esc. Here the close box keeps the
// changes, so the dialog has to tell the two apart.
INSTANTIATE_TEST_SUITE_P(
    Ways, ParagraphDialogCloseTest,
    ::testing::Values(
        CloseRow{"ok", [](ParagraphDialog &d) { d.btnSet()->click(); }, 50},
        CloseRow{"enter", [](ParagraphDialog &d) { QTest::keyClick(&d, Qt::Key_Return); }, 50},
        CloseRow{"closeBox", [](ParagraphDialog &d) { d.close(); }, 50},
        CloseRow{"cancel", [](ParagraphDialog &d) { d.btnCancel()->click(); }, 0},
        CloseRow{"esc", [](ParagraphDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(ParagraphDialogTest, theBulletBoxKeepsALargerHangingOffsetAndUntickingRemovesIt)
{
    editor.setLeftIndent(20);
    ParagraphDialog &dialog = open();
    // 20 is more than a bullet needs and stays, whereas the formatter's bullet command sets
    // exactly 10 whatever was there.
    dialog.chkBullet()->click();
    EXPECT_EQ(editor.paraAttributes().numbering, N::Bullet);
    EXPECT_EQ(editor.paraAttributes().leftIndent, 20);
    dialog.chkBullet()->click();
    EXPECT_EQ(editor.paraAttributes().numbering, N::None);
    EXPECT_EQ(editor.paraAttributes().leftIndent, 0);

    // 4 is too little for a bullet and is raised to 10, so ticking leaves the larger of the
    // present offset and 10.
    editor.setLeftIndent(4);
    dialog.chkBullet()->click();
    EXPECT_EQ(editor.paraAttributes().leftIndent, 10);
}

TEST_F(ParagraphDialogTest, theAlignmentButtonsAreExclusiveAndCarryTheirAlignment)
{
    ParagraphDialog &dialog = open();
    dialog.show();
    const struct
    {
        QToolButton *button;
        A alignment;
    } steps[] = {{dialog.btnCenter(), A::Center},
                 {dialog.btnRight(), A::Right},
                 {dialog.btnLeft(), A::Left},
                 {dialog.btnLeft(), A::Left}};
    // The last step clicks a button that is already down; it must stay down rather than be
    // released.
    for (const auto &step : steps) {
        QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(editor.paraAttributes().alignment, step.alignment);
        int down = 0;
        for (QToolButton *b : {dialog.btnLeft(), dialog.btnCenter(), dialog.btnRight()})
            down += b->isChecked();
        EXPECT_EQ(down, 1);
        EXPECT_TRUE(step.button->isChecked());
    }
}

TEST_F(ParagraphDialogTest, theAlignmentPicturesAreDrawnInThePalettesButtonTextOnADarkDesktop)
{
    // The palette belongs to the whole application. It is put back before the check, so later
    // tests in the same process do not run with the dark one.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Button, QColor(40, 40, 40));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    // Opened and asked for its picture while the dark palette is set, since the colours are taken
    // from there.
    ParagraphDialog &dialog = open();
    const QImage glyph = dialog.btnLeft()->icon().pixmap(15, 15).toImage();
    QApplication::setPalette(before);
    // The first line of the picture runs from x = 1 on its third row.
    EXPECT_EQ(glyph.pixelColor(3, 2), QColor(230, 230, 230));
}

TEST_F(ParagraphDialogTest, hintsFollowTheSetting)
{
    ParagraphDialog &dialog = open();
    dialog.setHintsShown(true);
    EXPECT_EQ(dialog.trbIndentLeft()->toolTip(), QStringLiteral("Left-Indent Paragraph"));
    EXPECT_EQ(dialog.btnCenter()->toolTip(), QStringLiteral("Center"));
    EXPECT_EQ(dialog.btnCancel()->toolTip(), QStringLiteral("Cancel Changes"));
    // Turning hints off has to remove the texts set a moment ago, not just keep new ones from
    // appearing.
    dialog.setHintsShown(false);
    EXPECT_TRUE(dialog.trbIndentLeft()->toolTip().isEmpty());
    EXPECT_TRUE(dialog.btnSet()->toolTip().isEmpty());
}

} // namespace
