/*
 * Compares each item in a note's popup menu with the main menu item that CommandTable names for
 * its command.
 */
#include "note/note_popup_menu.h"
#include "shell/commands/command_table.h"
#include "tests/shell/program_fixture.h"

namespace {

using CommandTableTest = ProgramFixture;

TEST_F(CommandTableTest, aPopupItemRunsTheCommandWhoseMenuItemItRepeats)
{
    startWithNotes({QStringLiteral("one")});
    const auto &items = note(1)->popupMenu()->commandItems();
    ASSERT_EQ(items.size(), 14u);
    // mid(3) cuts off the first three characters of both object names, so only those prefixes may
    // differ.
    for (const auto &[popupItem, command] : items) {
        SCOPED_TRACE(popupItem->objectName().toStdString());
        QAction *menuItem = item(CommandTable::row(command).name);
        EXPECT_EQ(popupItem->text(), menuItem->text());
        EXPECT_EQ(popupItem->objectName().mid(3), menuItem->objectName().mid(3));
    }
}

} // namespace
