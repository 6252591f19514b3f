/*
 * Tests the colour dialog on a running program with two notes. A click in the grid goes through
 * the dialog's callback to DefaultColourCommand, which updates the settings and has the main
 * window recolour the notes. Most tests show the dialog without blocking and click directly, while
 * the closing tests run it modally through the command. The counter applied tells how often the
 * notes were recoloured.
 */
#include "note/note_editor.h"
#include "platform/text/colour_ref.h"
#include "platform/widgets/colour_grid.h"
#include "shell/colours/colour_dialog.h"
#include "shell/colours/colour_table.h"
#include "shell/colours/default_colour_command.h"
#include "shell/colours/modal_colour_dialog_service.h"
#include "tests/shell/program_fixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// These serve both as cell numbers in the grid and as indices into colourTable.
constexpr int teal = 6, gray = 8, red = 9, lime = 10, yellow = 11, white = 15;

// The colour dialog over a running program with two notes, recolouring them as the command does,
// through the main window's own applyViewSettings.
class ColorDialogTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_EQ(start(), MainWindow::StartResult::Running);
        main->newQuickNote();
        // One note comes from starting the program, the other from the quick note.
        ASSERT_EQ(table().noteCount(), 2);
        QTest::keyClicks(note(1)->txtNote(), QStringLiteral("some text"));
    }

    void TearDown() override
    {
        // The dialog's callback reaches the main window through this fixture, so the dialog goes
        // before the base class takes the program down.
        dialog.reset();
        ProgramFixture::TearDown();
    }

    ColourDialog &open()
    {
        dialog = std::make_unique<ColourDialog>(
            ColourDialogService::Request{DefaultColourCommand::coloursOf(context->settings), true},
            [this](const ColourDialogService::Colours &colours) { command().show(colours); });
        // show() returns at once, unlike a modal run, so the test can go on clicking.
        dialog->show();
        return *dialog;
    }

    void click(int cell, Qt::MouseButton button)
    {
        ColourGrid *grid = dialog->clgColor();
        QTest::mouseClick(grid, button, {}, grid->cellRect(cell).center());
    }

    // Every note's editor: background and the colour of text without its own.
    void expectNotes(int fore, int back)
    {
        // Notes are numbered from 1.
        for (int n = 1; n <= table().noteCount(); ++n) {
            NoteEditor *e = note(n)->txtNote();
            EXPECT_EQ(e->palette().color(QPalette::Base), colourFromRef(colourTable[back])) << n;
            EXPECT_EQ(e->defAttributes().color, colourFromRef(colourTable[fore])) << n;
        }
    }

    void expectSettings(int fore, int back)
    {
        // Index and colour are stored separately and must always name the same entry of the table.
        const Settings &s = context->settings;
        EXPECT_EQ(s.foreIndex, fore);
        EXPECT_EQ(s.backIndex, back);
        EXPECT_EQ(s.foreColour, colourTable[fore]);
        EXPECT_EQ(s.backColour, colourTable[back]);
    }

    // "Default Color ..." on the real dialog, counting how often it recolours the notes.
    DefaultColourCommand command()
    {
        // A new command for each use; what lasts between calls is in the settings and the counter
        // of the fixture.
        return DefaultColourCommand(context->settings, dialogs, [this] {
            ++applied;
            main->applyViewSettings(1, table().noteCount());
        });
    }

    int applied = 0;
    ModalColourDialogService dialogs;
    std::unique_ptr<ColourDialog> dialog;
};

TEST_F(ColorDialogTest, itOpensOnTheCurrentColoursWithoutApplyingAnything)
{
    // Set before opening, because the dialog takes its starting colours from the settings at that
    // moment. Index and colour are changed together to keep them in step.
    context->settings.foreIndex = teal;
    context->settings.foreColour = colourTable[teal];
    ColourDialog &d = open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Color Selection"));
    EXPECT_EQ(d.size(), QSize(300, 233));
    EXPECT_EQ(d.clgColor()->foregroundIndex(), teal);
    EXPECT_EQ(d.clgColor()->backgroundIndex(), yellow);
    EXPECT_EQ(d.lblInfo()->text(),
              QStringLiteral("Left-click on a cell to change the default forecolor.\n"
                             "Right-click on a cell to change the backcolor."));
    EXPECT_EQ(d.txtSample()->palette().color(QPalette::Text), colourFromRef(colourTable[teal]));
    EXPECT_EQ(d.txtSample()->palette().color(QPalette::Base), colourFromRef(colourTable[yellow]));
    EXPECT_EQ(applied, 0);
}

TEST_F(ColorDialogTest, eachButtonMovesItsMarkerAndRecoloursEveryNoteAtOnce)
{
    open();
    click(red, Qt::LeftButton);
    expectSettings(red, yellow);
    expectNotes(red, yellow);
    click(gray, Qt::RightButton);
    expectSettings(red, gray);
    expectNotes(red, gray);
    // The middle button sets the background, just as the right one does.
    click(lime, Qt::MiddleButton);
    expectSettings(red, lime);
    expectNotes(red, lime);
    EXPECT_EQ(applied, 3);
    EXPECT_EQ(dialog->txtSample()->palette().color(QPalette::Base),
              colourFromRef(colourTable[lime]));

    // The same cell for both is allowed, though the text then cannot be seen.
    click(lime, Qt::LeftButton);
    expectNotes(lime, lime);
}

TEST_F(ColorDialogTest, draggingWithTheLeftButtonCarriesTheForegroundMarker)
{
    open();
    ColourGrid *grid = dialog->clgColor();
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->cellRect(1).center());
    // Built by hand to say that the left button is held during the move: no button changes, but
    // the left one is down.
    QMouseEvent move(QEvent::MouseMove, QPointF(grid->cellRect(white).center()),
                     grid->mapToGlobal(QPointF(grid->cellRect(white).center())), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->cellRect(white).center());
    expectSettings(white, yellow);
    // Once for the press on cell 1 and once for the move to white; the release on the same cell
    // adds nothing.
    EXPECT_EQ(applied, 2);
}

struct CloseRow
{
    const char *name;
    std::function<void(ColourDialog &)> close;
    // True where closing this way must bring back the colours from before the dialog.
    bool restores;
};

// googletest finds this through the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const CloseRow &row, std::ostream *os)
{
    *os << row.name;
}

class ColorDialogCloseTest : public ColorDialogTest, public ::testing::WithParamInterface<CloseRow>
{
};

TEST_P(ColorDialogCloseTest, cancelAndEscBringTheOldColoursBackEverywhere)
{
    // The command runs the dialog modally, as the menu does.
    bool closed = false;
    // run() blocks until the dialog is closed, so the clicks are queued beforehand and carried out
    // by the dialog's own event loop.
    QTimer::singleShot(0, [this, &closed] {
        auto *shown = qobject_cast<ColourDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        ColourGrid *grid = shown->clgColor();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(red).center());
        QTest::mouseClick(grid, Qt::RightButton, {}, grid->cellRect(teal).center());
        // The notes have changed while the dialog is still open, so there is something to bring
        // back.
        expectNotes(red, teal);
        GetParam().close(*shown);
        closed = !shown->isVisible();
    });
    // run() returns true when the new colours are kept and false when they are given up.
    EXPECT_EQ(command().run(), !GetParam().restores);
    EXPECT_TRUE(closed);
    if (GetParam().restores) {
        expectSettings(0, yellow);
        expectNotes(0, yellow);
        // Two clicks and one more recolouring to bring the old colours back.
        EXPECT_EQ(applied, 3);
    } else {
        expectSettings(red, teal);
        expectNotes(red, teal);
        // Only the two clicks: accepting does not recolour the notes again.
        EXPECT_EQ(applied, 2);
    }
}

// The window's close box keeps the colours like OK and Enter do; only Cancel and Esc restore them.
INSTANTIATE_TEST_SUITE_P(
    Ways, ColorDialogCloseTest,
    ::testing::Values(
        CloseRow{"ok", [](ColourDialog &d) { d.btnSet()->click(); }, false},
        CloseRow{"enter", [](ColourDialog &d) { QTest::keyClick(&d, Qt::Key_Return); }, false},
        CloseRow{"closeBox", [](ColourDialog &d) { d.close(); }, false},
        CloseRow{"cancel", [](ColourDialog &d) { d.btnCancel()->click(); }, true},
        CloseRow{"esc", [](ColourDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }, true}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(ColorDialogTest, hintsFollowTheSetting)
{
    ColourDialog &d = open();
    d.setHintsShown(true);
    EXPECT_EQ(d.btnSet()->toolTip(), QStringLiteral("Accept Changes"));
    EXPECT_EQ(d.btnCancel()->toolTip(), QStringLiteral("Cancel Changes"));
    // Turning the hints off has to clear texts that were already set, on a dialog that stays open.
    d.setHintsShown(false);
    EXPECT_TRUE(d.btnSet()->toolTip().isEmpty());
}

} // namespace
