/*
 * Gives fonts to the chooser and reads them back, to see what its controls keep, limit or add. The
 * fixture offers three colours whose names are matched to them by position; another colour gets an
 * entry of its own for as long as it is set. choose() runs the dialog until it is answered, so the
 * answer has to be queued before the call.
 */
#include "platform/dialogs/font_chooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FontChooserTest : public ::testing::Test
{
protected:
    FontChooser chooser{
        {QColor(0, 0, 0), QColor(128, 0, 0), QColor(0, 128, 128)},
        {QStringLiteral("Black"), QStringLiteral("Maroon"), QStringLiteral("Teal")}};
};

TEST_F(FontChooserTest, theControlsGiveBackTheFontTheyWereGiven)
{
    // A name the machine has no font for is kept as it was written.
    const FontChoice font{QStringLiteral("Arial Narrow Imaginary"),
                          14,
                          QColor(0, 128, 128),
                          true,
                          false,
                          true,
                          false};
    chooser.setChoice(font);
    EXPECT_EQ(chooser.choice(), font);
    EXPECT_EQ(chooser.cboColor()->count(), 3);
    EXPECT_EQ(chooser.cboColor()->currentText(), QStringLiteral("Teal"));
}

TEST_F(FontChooserTest, sizesAreLimitedToSixToSixtyPoints)
{
    EXPECT_EQ(chooser.udwSize()->minimum(), 6);
    EXPECT_EQ(chooser.udwSize()->maximum(), 60);
    // A size out of range moves to the nearer limit: 4 becomes 6 and 72 becomes 60.
    const struct
    {
        int asked, shown;
    } rows[] = {{4, 6}, {6, 6}, {60, 60}, {72, 60}};
    for (const auto &row : rows) {
        chooser.setChoice({QStringLiteral("Sans"), row.asked, QColor(0, 0, 0)});
        EXPECT_EQ(chooser.choice().size, row.shown) << row.asked;
    }
}

// A colour outside the list is offered too, so that confirming keeps it.
TEST_F(FontChooserTest, aColourOutsideTheListIsKeptAsACustomEntry)
{
    chooser.setChoice({QStringLiteral("Sans"), 10, QColor(1, 2, 3)});
    EXPECT_EQ(chooser.cboColor()->count(), 4);
    EXPECT_EQ(chooser.cboColor()->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(chooser.choice().color, QColor(1, 2, 3));
    // Index 1 is still Maroon, so the custom entry has not shifted the listed colours.
    chooser.cboColor()->setCurrentIndex(1);
    EXPECT_EQ(chooser.choice().color, QColor(128, 0, 0));

    // Offered only while it is needed.
    chooser.setChoice({QStringLiteral("Sans"), 10, QColor(128, 0, 0)});
    EXPECT_EQ(chooser.cboColor()->count(), 3);
}

TEST_F(FontChooserTest, chooseGivesTheFontOnOkAndNothingOnCancel)
{
    const FontChoice initial{QStringLiteral("Sans"), 12, QColor(0, 0, 0)};
    // A zero timer fires once choose() runs its event loop. Placed after the call, it would not be
    // reached, since choose() would still be waiting.
    QTimer::singleShot(0, &chooser, [this] {
        chooser.chkItalic()->setChecked(true);
        chooser.accept();
    });
    const std::optional<FontChoice> ok = chooser.choose(initial);
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->italic);
    EXPECT_EQ(ok->size, 12);

    QTimer::singleShot(0, &chooser, [this] { chooser.reject(); });
    // The round before left the italic box checked, and initial is not italic, so the check below
    // shows that choose() loaded initial even though it was cancelled.
    EXPECT_FALSE(chooser.choose(initial).has_value());
    // Each use starts from the font it is given, not from the last one.
    EXPECT_FALSE(chooser.chkItalic()->isChecked());
}

} // namespace
