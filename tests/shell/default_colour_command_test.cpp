/*
 * Runs the Color command in a started program against a scripted dialog and checks the colours
 * handed to the dialog, the state after each preview and the state after it closes. Each Row
 * scripts the previews and the answer, while SetUp provides two notes and a text colour that is
 * not in the table. expectShown compares settings and notes both during the previews and at the
 * end.
 */
#include "note/note_editor.h"
#include "platform/text/colour_ref.h"
#include "shell/colours/colour_table.h"
#include "tests/shell/program_fixture.h"

#include <QTest>

#include <optional>
#include <vector>

namespace {

using Colours = ColourDialogService::Colours;

constexpr int gray = 8, red = 9, lime = 10, yellow = 11, teal = 6;
// A text colour the font dialog chose, outside the table; the grid still marks cell 0.
constexpr int custom = 0x336699;

// Takes both colours from the table, so that index and colour agree: cells(9, 6) holds
// colourTable[9] and colourTable[6].
Colours cells(int fore, int back)
{
    return {std::uint8_t(fore), std::uint8_t(back), colourTable[fore], colourTable[back]};
}

struct Row
{
    const char *name;
    std::vector<Colours> previews; // what the person points at before closing
    std::optional<Colours> answer; // nothing: Cancel
};

void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

// "Default Color ..." over a running program with two notes, on a scripted dialog.
class DefaultColourCommandTest : public ProgramFixture, public ::testing::WithParamInterface<Row>
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_EQ(start(), MainWindow::StartResult::Running);
        main->newQuickNote();
        ASSERT_EQ(table().noteCount(), 2);
        QTest::keyClicks(note(1)->txtNote(), QStringLiteral("some text"));
        // Only the colour changes here; foreIndex stays 0, so from now on the index alone no
        // longer tells the colour.
        context->settings.foreColour = custom;
        main->applyViewSettings(1, table().noteCount());
    }

    // The settings, and every note's background and colour of text without its own.
    void expectShown(const Colours &c)
    {
        const Settings &s = context->settings;
        EXPECT_EQ(s.foreIndex, c.foreIndex);
        EXPECT_EQ(s.backIndex, c.backIndex);
        EXPECT_EQ(s.foreColour, c.foreColour);
        EXPECT_EQ(s.backColour, c.backColour);
        for (int n = 1; n <= table().noteCount(); ++n) {
            NoteEditor *e = note(n)->txtNote();
            EXPECT_EQ(e->palette().color(QPalette::Base), colourFromRef(c.backColour)) << n;
            EXPECT_EQ(e->defAttributes().color, colourFromRef(c.foreColour)) << n;
        }
    }
};

TEST_P(DefaultColourCommandTest, everyNoteShowsWhatTheDialogShowsAndAfterwardsWhatWasKept)
{
    // What Cancel has to restore: the colour must come back as custom, not as the table's entry
    // for cell 0.
    const Colours before{0, yellow, custom, colourTable[yellow]};
    FakeColourDialogService &dialogs = *fakes->colourDialogs;
    dialogs.answers.push_back(GetParam().answer);
    // Each preview must have reached the settings and both notes by the time the call returns.
    dialogs.whileShown = [this](const ColourDialogService::Preview &preview) {
        for (const Colours &c : GetParam().previews) {
            preview(c);
            expectShown(c);
        }
    };
    context->settings.hints = false;
    main->runCommand(Command::Color);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].current, before);
    EXPECT_FALSE(dialogs.shown[0].hints);
    // An empty answer falls back to before, so cancelAfterPreviews expects the lime on lime of its
    // last preview to be gone.
    expectShown(GetParam().answer.value_or(before));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DefaultColourCommandTest,
    ::testing::Values(
        Row{"ok", {}, cells(red, teal)},
        Row{"okOnOtherColoursThanPreviewed", {cells(lime, gray)}, cells(red, teal)},
        Row{"okAsPreviewed", {cells(lime, gray), cells(red, teal)}, cells(red, teal)},
        Row{"cancel", {}, std::nullopt},
        Row{"cancelAfterPreviews", {cells(red, teal), cells(lime, lime)}, std::nullopt}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
