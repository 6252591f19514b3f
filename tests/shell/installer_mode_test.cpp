/*
 * Starts the program with different command lines and checks whether the installer or the main
 * window comes up. A hook set before the start reads the installer's title while its input box is
 * open, because the installer has already gone when start() returns.
 */
#include "setup/setup_window.h"
#include "tests/shell/program_fixture.h"

#include <QApplication>

namespace {

struct Arguments
{
    const char *name;
    QStringList arguments;
    bool installs;
};

class InstallerModeTest : public ProgramFixture, public ::testing::WithParamInterface<Arguments>
{
};

SetupWindow *setupWindow()
{
    // A hidden window is skipped, so null means that no installer is on screen, not that none
    // exists.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<SetupWindow *>(w); s && s->isVisible())
            return s;
    return nullptr;
}

// Only a first argument "SETUP", in any case, installs; the program then ends without a note.
TEST_P(InstallerModeTest, theFirstArgumentAloneChoosesTheInstaller)
{
    QString caption;
    beforeStart = [&](FakeServices &f) {
        // Cancel, then Yes to the confirmation.
        f.inputBox->whileShown = [&] {
            caption = setupWindow() ? setupWindow()->windowTitle() : QString();
        };
    };
    const auto result = start(GetParam().arguments);

    if (GetParam().installs) {
        EXPECT_EQ(result, MainWindow::StartResult::Quit);
        // Without this one question the hook had no box to run in, and the caption check below
        // would say nothing.
        ASSERT_EQ(fakes->inputBox->asked.size(), 1u);
        EXPECT_EQ(caption, QStringLiteral("Harlix Notes 95 Setup"));
        EXPECT_EQ(setupWindow(), nullptr);
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(table().noteCount(), 0);
    } else {
        EXPECT_EQ(result, MainWindow::StartResult::Running);
        EXPECT_TRUE(fakes->inputBox->asked.empty());
        EXPECT_TRUE(main->isVisible());
    }
}

// The match is on the whole argument: SETUP.EXE starts the notes as usual, and so does SETUP in
// second place after x.
INSTANTIATE_TEST_SUITE_P(
    StartedWith, InstallerModeTest,
    ::testing::Values(Arguments{"lowerCase", {QStringLiteral("setup")}, true},
                      Arguments{"upperCase", {QStringLiteral("SETUP")}, true},
                      Arguments{"theExecutablesName", {QStringLiteral("SETUP.EXE")}, false},
                      Arguments{
                          "secondArgument", {QStringLiteral("x"), QStringLiteral("SETUP")}, false},
                      Arguments{"none", {}, false}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
