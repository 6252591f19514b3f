/*
 * Checks how a filter string of captions and patterns, split by bars, becomes Qt name filters.
 */
#include "platform/dialogs/open_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenDialogTest, eachFilterShowsItsPatternsOnce)
{
    EXPECT_EQ(QtOpenDialog::nameFilters(QStringLiteral("Text Files|*.TXT;*.ASC|All Files|*.*")),
              (QStringList{QStringLiteral("Text Files (*.TXT *.ASC)"),
                           QStringLiteral("All Files (*.*)")}));
    // A caption that already shows its pattern does not get it twice, and the closing bar adds no
    // empty filter.
    EXPECT_EQ(QtOpenDialog::nameFilters(
                  QStringLiteral("Wave Sound (*.WAV)|*.WAV|MIDI Sequence (*.MID)|*.MID|")),
              (QStringList{QStringLiteral("Wave Sound (*.WAV)"),
                           QStringLiteral("MIDI Sequence (*.MID)")}));
}

} // namespace
