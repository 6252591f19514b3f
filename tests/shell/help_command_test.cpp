/*
 * Opens the help by key and by menu on a scripted viewer, and checks what the viewer is asked to
 * show, how a refusal is reported and that closing the program closes the help.
 */
#include "tests/shell/program_fixture.h"

#include <QTest>

namespace {

using HelpCommandTest = ProgramFixture;

TEST_F(HelpCommandTest, f1AndHelpContentsOpenTheProgramsHelpOnItsContents)
{
    startWithNotes({QStringLiteral("one")});
    main->activateWindow();
    // The key press needs an active window to reach the shortcut, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::keyClick(main.get(), Qt::Key_F1);
    item("mnuHelpIndex")->trigger();

    const QString helpFile = dir.path() + QStringLiteral("/HNotes95.hlp");
    ASSERT_EQ(fakes->helpViewer->shown.size(), 2u);
    for (const FakeHelpViewer::Shown &shown : fakes->helpViewer->shown) {
        // Cleaned before comparing, so that a different spelling of the same path does not count
        // as an error.
        EXPECT_EQ(QDir::cleanPath(shown.helpFile), helpFile);
        EXPECT_EQ(shown.context, 10);
    }
    // Opening the help must not take the keyboard focus from the list.
    EXPECT_TRUE(list()->hasFocus());
    EXPECT_TRUE(fakes->messages->shown.empty());
}

TEST_F(HelpCommandTest, helpThatCannotBeShownIsReportedInAnErrorBox)
{
    startWithNotes({QStringLiteral("one")});
    fakes->helpViewer->refuseWith = QStringLiteral("The help file\nx\ncould not be found.");
    item("mnuHelpIndex")->trigger();
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_EQ(fakes->messages->shown[0].kind, MessageBoxes::Kind::Error);
    // The viewer's own text is passed on unchanged, line breaks included.
    EXPECT_EQ(fakes->messages->shown[0].text, fakes->helpViewer->refuseWith);
}

TEST_F(HelpCommandTest, closingTheProgramClosesTheHelp)
{
    startWithNotes({QStringLiteral("one")});
    item("mnuHelpIndex")->trigger();
    ASSERT_TRUE(fakes->helpViewer->open);
    FakeHelpViewer *help = fakes->helpViewer;
    main->close();
    EXPECT_FALSE(help->open);
    EXPECT_EQ(help->quits, 1);
}

} // namespace
