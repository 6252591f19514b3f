/*
 * Checks the page margins an editor holds and the way its text is divided into pages within them.
 * Margins are kept as whole numbers in the current unit, thousandths of an inch or hundredths of a
 * millimeter, beside a value in twips that a change of unit leaves alone. For paging, one record
 * is passed to formatRange again and again: each call returns the position where the next page
 * starts, which the caller writes back into the record. The rest covers clipping, a layout kept
 * between calls, and pages too short for a line.
 */
#include "note/note_editor.h"
#include "note/page_margins.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using MU = MeasurementUnits;

TEST(MarginTest, theDefaultsAreHalfAnInchOnEverySide)
{
    const PageMargins m;
    EXPECT_EQ(m.Units(), MU::muInches);
    for (std::int32_t v : {m.Left(), m.Top(), m.Right(), m.Bottom()})
        EXPECT_EQ(v, 500);
    // An inch has 1440 twips, so 500 thousandths give 500 * 1440 / 1000 = 720.
    EXPECT_EQ(m.twips(), (TwipsRect{720, 720, 720, 720}));
}

struct UnitRow
{
    const char *name;
    std::int32_t value;
    std::int32_t inMillimeters;
    std::int32_t backInInches;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in messages
// instead of the bytes of the struct.
void PrintTo(const UnitRow &row, std::ostream *os)
{
    *os << row.name;
}

class MarginUnitsTest : public ::testing::TestWithParam<UnitRow>
{
};

// Each conversion truncates, so a value need not survive the way there and back.
TEST_P(MarginUnitsTest, aChangeOfUnitsConvertsTheValuesAndLeavesTheTwips)
{
    const UnitRow &row = GetParam();
    PageMargins m;
    m.setLeft(row.value);
    m.setTop(row.value);
    m.setRight(row.value);
    m.setBottom(row.value);
    // Taken before any change of unit, because the twips must not be worked out again from the
    // rounded values. For 333 they are 479, whereas the 332 that comes back would give 478.
    const TwipsRect before = m.twips();

    m.setUnits(MU::muMillimeters);
    EXPECT_EQ(m.Units(), MU::muMillimeters);
    for (std::int32_t v : {m.Left(), m.Top(), m.Right(), m.Bottom()})
        EXPECT_EQ(v, row.inMillimeters);
    EXPECT_EQ(m.twips(), before);

    m.setUnits(MU::muInches);
    for (std::int32_t v : {m.Left(), m.Top(), m.Right(), m.Bottom()})
        EXPECT_EQ(v, row.backInInches);
    EXPECT_EQ(m.twips(), before);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, MarginUnitsTest,
                         ::testing::Values(UnitRow{"halfAnInch", 500, 1270, 500},
                                           UnitRow{"lossy", 333, 845, 332},
                                           UnitRow{"negativeTruncatesTowardZero", -333, -845, -332},
                                           UnitRow{"zero", 0, 0, 0}),
                         [](const auto &row) { return std::string(row.param.name); });

// Both results fit 57 twips to the millimeter, truncated: 1270 * 57 / 100 = 723.9 becomes 723, and
// 100 becomes 57. The sides not assigned stay at the 720 derived from inches, although 1270 is
// also their value in the new unit.
TEST(MarginTest, assigningASideAfterAUnitChangeUsesTheNewUnitForThatSideOnly)
{
    PageMargins m;
    m.setUnits(MU::muMillimeters);
    m.setLeft(1270);
    EXPECT_EQ(m.twips(), (TwipsRect{723, 720, 720, 720}));
    m.setBottom(100);
    EXPECT_EQ(m.twips().bottom, 57);
}

TEST(MarginTest, settingTheCurrentUnitsChangesNothing)
{
    PageMargins m;
    m.setTop(333);
    m.setUnits(MU::muInches);
    EXPECT_EQ(m.Top(), 333);
    EXPECT_EQ(m.twips().top, 479);
    m.setUnits(MU::muMillimeters);
    // A second conversion of 845 would give 2146; the repeated call has to leave it alone.
    m.setUnits(MU::muMillimeters);
    EXPECT_EQ(m.Top(), 845);
}

// The product is 32-bit and wraps before the division, on every platform alike.
TEST(MarginTest, aValueOutOfRangeWrapsAsThirtyTwoBitArithmeticDoes)
{
    // 2,000,000 * 1440 = 2,880,000,000 does not fit in 32 signed bits and wraps to -1,414,967,296;
    // dividing by 1000 and truncating gives -1,414,967.
    PageMargins m;
    m.setLeft(2'000'000);
    EXPECT_EQ(m.twips().left, -1414967);
}

class FormatRangeTest : public ::testing::Test
{
protected:
    // Letter paper in twips.
    static constexpr TwipsRect letter{0, 0, 12240, 15840};

    // Breaks go between paragraphs only, so the text has no empty paragraph at its end. The editor
    // is expected to be empty at the start.
    void fill(int paragraphs)
    {
        QTextCursor c(editor.document());
        for (int i = 0; i < paragraphs; ++i) {
            if (i > 0)
                c.insertBlock();
            c.insertText(QStringLiteral("Paragraph %1 with words enough to wrap at least once "
                                        "on a narrow page, and then some more words.")
                             .arg(i));
        }
    }

    // Measures page after page with one record, as printing does; the first character of every
    // page.
    std::vector<int> pageStarts(NoteEditor::FormatRange &range)
    {
        std::vector<int> starts;
        editor.formatRange(NoteEditor::RangeMode::Measure, nullptr);
        // Stops at the end of the text. The limit of 1000 pages and the check for a position that
        // does not advance keep a faulty result from looping forever. The record's target stays
        // clipped afterwards, so callers set it again before another run.
        for (int next = 0; next < editor.textLength() && starts.size() < 1000;) {
            starts.push_back(next);
            range.from = next;
            const int after = editor.formatRange(NoteEditor::RangeMode::Measure, &range);
            if (after <= next)
                break;
            next = after;
        }
        return starts;
    }

    NoteEditor editor;
};

struct ClipRow
{
    const char *name;
    TwipsRect page;
    TwipsRect target;
    TwipsRect clipped;
};

void PrintTo(const ClipRow &row, std::ostream *os)
{
    *os << row.name;
}

// The base fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FormatRangeClipTest : public FormatRangeTest, public ::testing::WithParamInterface<ClipRow>
{
};

TEST_P(FormatRangeClipTest, theRenderRectangleIsClippedToThePageLessTheMarginsOnce)
{
    const ClipRow &row = GetParam();
    fill(1);
    NoteEditor::FormatRange range;
    range.target = row.target;
    range.page = row.page;
    editor.formatRange(NoteEditor::RangeMode::Measure, &range);
    EXPECT_EQ(range.target, row.clipped);
    EXPECT_EQ(range.page, row.page);
    // Same record again: its target now lies inside the margins and must stay as it is. Taking the
    // margins off a second time would move a left edge of 720 to 1440.
    editor.formatRange(NoteEditor::RangeMode::Measure, &range);
    EXPECT_EQ(range.target, row.clipped);
}

// Each edge is limited separately. With a left edge of 100 and a right edge of 12000 on a page
// 12240 wide, the result is 720 and 11520, while the top and bottom already inside are kept.
// Margins count from the page's own corner: -500 + 720 = 220.
INSTANTIATE_TEST_SUITE_P(Rectangles, FormatRangeClipTest,
                         ::testing::Values(ClipRow{"wholePageFromTheOrigin",
                                                   {0, 0, 12240, 15840},
                                                   {0, 0, 12240, 15840},
                                                   {720, 720, 11520, 15120}},
                                           ClipRow{"alreadyInside",
                                                   {0, 0, 12240, 15840},
                                                   {1000, 900, 10000, 14000},
                                                   {1000, 900, 10000, 14000}},
                                           ClipRow{"outOnTwoSidesOnly",
                                                   {0, 0, 12240, 15840},
                                                   {100, 900, 12000, 14000},
                                                   {720, 900, 11520, 14000}},
                                           ClipRow{"pageAwayFromTheOrigin",
                                                   {-500, 300, 9000, 9000},
                                                   {-500, 300, 9000, 9000},
                                                   {220, 1020, 8280, 8280}}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(FormatRangeTest, aRequestWithoutARecordPassesThrough)
{
    fill(3);
    EXPECT_EQ(editor.formatRange(NoteEditor::RangeMode::Render, nullptr), 0);
    EXPECT_EQ(editor.formatRange(NoteEditor::RangeMode::Measure, nullptr), 0);
}

TEST_F(FormatRangeTest, pagesFollowEachOtherWithoutGapsAndEndAtTheTextLength)
{
    fill(150);
    NoteEditor::FormatRange range;
    range.target = range.page = letter;
    const std::vector<int> starts = pageStarts(range);
    // Without a second page there would be no boundary to check, and starts.back() needs at least
    // one entry.
    ASSERT_GE(starts.size(), 2u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GT(starts[i], starts[i - 1]);
    range.from = starts.back();
    EXPECT_EQ(editor.formatRange(NoteEditor::RangeMode::Measure, &range), editor.textLength());
    // A page begins where a line begins, never inside a word.
    const QString text = editor.document()->toPlainText();
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_TRUE(text.at(starts[i] - 1).isSpace()) << starts[i];
}

TEST_F(FormatRangeTest, widerMarginsGiveMorePages)
{
    fill(150);
    NoteEditor::FormatRange range;
    range.target = range.page = letter;
    const std::size_t halfInch = pageStarts(range).size();

    editor.margins().setLeft(2000);
    editor.margins().setRight(2000);
    editor.margins().setTop(2000);
    range.target = range.page = letter;
    const std::size_t twoInches = pageStarts(range).size();
    EXPECT_GT(twoInches, halfInch);
}

// The layout kept from page to page must not outlive the text it was made from.
TEST_F(FormatRangeTest, theKeptLayoutFollowsChangesAndNewDocuments)
{
    fill(150);
    NoteEditor::FormatRange range;
    range.target = range.page = letter;
    const int firstPage = editor.formatRange(NoteEditor::RangeMode::Measure, &range);
    // Shifts every later character, so the first page ends at a different position; a stale layout
    // would return the old one.
    QTextCursor(editor.document()).insertText(QStringLiteral("More words in front. "));
    EXPECT_NE(editor.formatRange(NoteEditor::RangeMode::Measure, &range), firstPage);

    // The editor is the parent and deletes this document with itself. The expected 5 is the length
    // of "short".
    auto *other = new QTextDocument(&editor);
    other->setPlainText(QStringLiteral("short"));
    editor.setDocument(other);
    EXPECT_EQ(editor.formatRange(NoteEditor::RangeMode::Measure, &range), 5);
}

TEST_F(FormatRangeTest, aRangeEndsAtCpMax)
{
    fill(3);
    NoteEditor::FormatRange range;
    range.target = range.page = letter;
    range.to = 10;
    EXPECT_EQ(editor.formatRange(NoteEditor::RangeMode::Measure, &range), 10);
}

TEST_F(FormatRangeTest, aPageTooShortForOneLineStillMovesOn)
{
    fill(2);
    NoteEditor::FormatRange range;
    // 1441 less two margins of 720 leaves a height of 1 twip. The result must still exceed 0, or a
    // caller going from page to page would stay at the same position.
    range.page = {0, 0, 12240, 1441}; // one twip taller than the two margins
    range.target = range.page;
    EXPECT_GT(editor.formatRange(NoteEditor::RangeMode::Measure, &range), 0);
}

} // namespace
