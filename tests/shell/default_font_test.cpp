/*
 * Checks DefaultFontCommand first alone, with callbacks that only write to a log, and then in a
 * running program where it changes real notes. In both cases a scripted font dialog supplies the
 * choice, and an empty script stands for Cancel. The command turns the choice into settings,
 * including the table index of the text colour, and its apply callback carries the settings to the
 * notes. In between, the colour table itself is checked, since the index depends on its order.
 */
#include "note/note_editor.h"
#include "platform/dialogs/font_chooser.h"
#include "platform/text/colour_ref.h"
#include "platform/widgets/colour_grid.h"
#include "shell/colours/colour_dialog.h"
#include "shell/colours/colour_table.h"
#include "shell/colours/default_colour_command.h"
#include "shell/commands/default_font_command.h"
#include "tests/shell/program_fixture.h"

#include <QTest>
#include <QTextCursor>

#include <deque>

namespace {

class DefaultFontTest : public ::testing::Test
{
protected:
    // The callbacks are passed in the order apply, hide, show, and each logs its name, as the
    // dialog does, so log holds the order in which the command really runs them. The lambdas
    // capture this, so the command must not outlive the fixture.
    DefaultFontCommand command()
    {
        dialogs.whileShown = [this] { log << QStringLiteral("dialog"); };
        return DefaultFontCommand(settings, dialogs,
                                  {[this] { log << QStringLiteral("apply"); },
                                   [this] { log << QStringLiteral("hide"); },
                                   [this] { log << QStringLiteral("show"); }});
    }

    Settings settings;
    FakeFontDialogService dialogs;
    QStringList log;
};

TEST_F(DefaultFontTest, theDialogShowsTheDefaultsAndAConfirmedFontBecomesThem)
{
    settings.fontName = QStringLiteral("DejaVu Serif");
    settings.fontSize = 13;
    settings.foreColour = colourTable[4];
    settings.fontItalic = true;
    settings.fontStrikeOut = true;
    // The four flags are bold, italic, underline and strike-out. Each is the opposite of the
    // setting before it, so a flag that is not copied, or is copied to the wrong place, shows up
    // below.
    dialogs.answers.push_back(FontChoice{QStringLiteral("DejaVu Sans Mono"), 20,
                                         QColor(0, 128, 128), true, false, true, false});
    EXPECT_TRUE(command().run());

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0],
              (FontChoice{QStringLiteral("DejaVu Serif"), 13, colourFromRef(colourTable[4]), false,
                          true, false, true}));
    EXPECT_EQ(log, (QStringList{"hide", "dialog", "show", "apply"}));
    EXPECT_EQ(settings.fontName, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(settings.fontSize, 20);
    // The low byte of a colour reference is red and the high one blue: red 0, green 0x80 and blue
    // 0x80 give 0x808000, which is entry 6 of the table.
    EXPECT_EQ(settings.foreColour, 0x808000);
    EXPECT_EQ(settings.foreIndex, 6);
    EXPECT_TRUE(settings.fontBold);
    EXPECT_FALSE(settings.fontItalic);
    EXPECT_TRUE(settings.fontUnderline);
    EXPECT_FALSE(settings.fontStrikeOut);
}

TEST_F(DefaultFontTest, cancellingChangesNothingButStillAppliesTheDefaults)
{
    const Settings before = settings;
    // No answer was queued, so the dialog ends as cancelled and run returns false, yet the log is
    // the same as after a confirmed choice.
    EXPECT_FALSE(command().run());
    EXPECT_EQ(log, (QStringList{"hide", "dialog", "show", "apply"}));
    EXPECT_EQ(settings.fontName, before.fontName);
    EXPECT_EQ(settings.foreColour, before.foreColour);
    EXPECT_EQ(settings.foreIndex, before.foreIndex);
}

struct IndexRow
{
    const char *name;
    QColor chosen;
    int foreIndex; // afterwards, from 4 before
};

void PrintTo(const IndexRow &row, std::ostream *os)
{
    *os << row.name;
}

class DefaultFontIndexTest : public DefaultFontTest, public ::testing::WithParamInterface<IndexRow>
{
};

TEST_P(DefaultFontIndexTest, theTextColourMovesForeIndexToItsFirstPlaceInTheTable)
{
    // Starting from 4 shows what a colour outside the table does: for (1, 2, 3) foreColour takes
    // the new value while foreIndex stays 4.
    settings.foreIndex = 4;
    settings.foreColour = colourTable[4];
    FontChoice f{settings.fontName, settings.fontSize, GetParam().chosen};
    dialogs.answers.push_back(f);
    command().run();
    EXPECT_EQ(settings.foreColour, refFromColour(GetParam().chosen));
    EXPECT_EQ(settings.foreIndex, GetParam().foreIndex);
}

INSTANTIATE_TEST_SUITE_P(Colours, DefaultFontIndexTest,
                         ::testing::Values(IndexRow{"black", QColor(0, 0, 0), 0},
                                           IndexRow{"teal", QColor(0, 128, 128), 6},
                                           IndexRow{"white", QColor(255, 255, 255), 15},
                                           IndexRow{"notInTheTable", QColor(1, 2, 3), 4}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(ColourTableTest, theTableHoldsTheSixteenColoursInGridOrder)
{
    const QList<QColor> colors = colourTableColors();
    ASSERT_EQ(colors.size(), 16);
    EXPECT_EQ(colors[1], QColor(128, 0, 0));
    EXPECT_EQ(colors[4], QColor(0, 0, 128));
    EXPECT_EQ(colors[11], QColor(255, 255, 0));
    EXPECT_EQ(colors[14], QColor(0, 255, 255));
    // Finding every entry at its own position also rules out duplicates, because two equal colours
    // would get the same index and one of them would fail.
    for (std::size_t i = 0; i < colourTable.size(); ++i)
        EXPECT_EQ(colourTableIndex(colourTable[i]), int(i));
    EXPECT_EQ(colourTableIndex(0x123456), -1);
    EXPECT_EQ(colourTableNames().at(13), QStringLiteral("Fuchsia"));
}

// The whole flow on a running program: the defaults reach every note's text that has no format
// of its own, and the colour dialog opens on the chosen colour next time.
class DefaultFontProgramTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_EQ(start(), MainWindow::StartResult::Running);
        main->newQuickNote();
        ASSERT_EQ(table().noteCount(), 2);
        NoteEditor *e = note(1)->txtNote();
        QTextCursor c(e->document());
        // Note 1 now reads "plain own": positions 0 to 5 have no format of their own, 6 to 8 have
        // their own family, size and colour. The tests read position 1 for the first part and 7
        // for the second.
        c.insertText(QStringLiteral("plain "));
        QTextCharFormat own;
        own.setFontFamilies({QStringLiteral("DejaVu Serif")});
        own.setFontPointSize(30);
        own.setForeground(QColor(255, 0, 0));
        c.insertText(QStringLiteral("own"), own);
    }

    // Only the apply callback is given, so the command has to manage with empty hide and show
    // callbacks.
    void run()
    {
        DefaultFontCommand(context->settings, dialogs,
                           {[this] { main->applyViewSettings(1, table().noteCount()); }, {}, {}})
            .run();
    }

    // Reads the attributes of the one character at pos by selecting it; the selection stays there
    // afterwards.
    RichEdit::CharAttributes at(int n, int pos)
    {
        NoteEditor *e = note(n)->txtNote();
        e->setSelection(pos, 1);
        return e->selAttributes();
    }

    FakeFontDialogService dialogs;
};

TEST_F(DefaultFontProgramTest, newDefaultsReachTextWithoutAFormatOfItsOwnInEveryNote)
{
    dialogs.answers.push_back(FontChoice{QStringLiteral("DejaVu Sans Mono"), 17,
                                         QColor(0, 128, 128), false, true, false, false});
    run();
    for (int n : {1, 2}) {
        const RichEdit::CharAttributes def = note(n)->txtNote()->defAttributes();
        EXPECT_EQ(def.name, QStringLiteral("DejaVu Sans Mono")) << n;
        EXPECT_EQ(def.size, 17) << n;
        EXPECT_EQ(def.color, QColor(0, 128, 128)) << n;
        EXPECT_TRUE(def.italic) << n;
    }
    EXPECT_EQ(at(1, 1).name, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(at(1, 1).color, QColor(0, 128, 128));
    EXPECT_EQ(at(1, 7).name, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(at(1, 7).size, 30);
    EXPECT_EQ(at(1, 7).color, QColor(255, 0, 0));

    // The dialog gets its starting colours from the settings, so cell 6 shows that the command
    // moved foreIndex along with the teal colour.
    ColourDialog colours({DefaultColourCommand::coloursOf(context->settings), true}, {});
    EXPECT_EQ(colours.clgColor()->foregroundIndex(), 6);
}

// Seen once: the whole note turned bold, underlined and navy with the new defaults.
TEST_F(DefaultFontProgramTest, textOpenedFromARichTextFileKeepsTheLookOfEveryRun)
{
    put(QStringLiteral("styled.rtf"), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}"
                                      "plain \\b bold\\b0  \\i italic\\i0\\par}");
    fakes->openDialog->picks.push_back(dir.filePath(QStringLiteral("styled.rtf")));
    main->openFile();
    ASSERT_EQ(table().noteCount(), 3);
    dialogs.answers.push_back(FontChoice{QStringLiteral("DejaVu Serif"), 20, QColor(0, 0, 128),
                                         true, false, true, false});
    run();
    // Makes sure that the bold default did arrive in the note; otherwise unchanged runs would
    // prove nothing.
    ASSERT_TRUE(note(3)->txtNote()->defAttributes().bold);
    // The first space behind a control word only ends that word, so the text reads "plain bold
    // italic". Position 1 lies in "plain", 7 in "bold" (6 to 9) and 13 in "italic" (11 to 16).
    const struct
    {
        int at;
        bool bold;
        bool italic;
    } runs[] = {{1, false, false}, {7, true, false}, {13, false, true}};
    for (const auto &r : runs) {
        SCOPED_TRACE(r.at);
        const RichEdit::CharAttributes a = at(3, r.at);
        EXPECT_EQ(a.name, QStringLiteral("DejaVu Sans"));
        // The file names neither a size nor a colour, so 12 points and black are what RTF text has
        // by default, not the 20 points and navy just chosen.
        EXPECT_EQ(a.size, 12);
        EXPECT_EQ(a.color, QColor(Qt::black));
        EXPECT_EQ(a.bold, r.bold);
        EXPECT_EQ(a.italic, r.italic);
        EXPECT_FALSE(a.underline);
    }
}

TEST_F(DefaultFontProgramTest, cancelPutsTheDefaultsBackIntoANoteThatLostThem)
{
    // Makes note 2 differ from the settings. The cancelled run leaves the settings alone, but its
    // apply step still writes them to the notes and so replaces the 40.
    RichEdit::CharAttributes stray = note(2)->txtNote()->defAttributes();
    stray.size = 40;
    note(2)->txtNote()->setDefAttributes(stray);
    run();
    EXPECT_EQ(note(2)->txtNote()->defAttributes().size, context->settings.fontSize);
}

} // namespace
