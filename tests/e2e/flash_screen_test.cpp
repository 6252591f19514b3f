#include "desktop_fixture.h"

#include <QFile>

namespace {

using FlashScreenTest = DesktopFixture;

const QString mainTitle = QStringLiteral("^Harlix Notes 95$");
const QString aboutTitle = QStringLiteral("^About Harlix Notes 95$");

TEST_F(FlashScreenTest, staysAboveEveryWindowWhileTheNotesLoadAndAboutClosesWithEnter)
{
    for (int n = 1; n <= 100; ++n) {
        QFile note(QStringLiteral("%1/%2.HQN").arg(programDir).arg(n));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(QStringLiteral("note %1\n{*%2%3 200 1500199703051407190001010101000000001*}")
                       .arg(n)
                       .arg(n * 5, 4)
                       .arg(n * 3, 4)
                       .toUtf8());
    }
    // Another program's window where the flash screen comes up, the newest one on the screen.
    QProcess other;
    other.setProcessEnvironment(env());
    other.start(QStringLiteral("xmessage"),
                {"-geometry", "600x400+200+150", "-name", "otherprogram", "another program"});
    ASSERT_TRUE(other.waitForStarted());
    QString otherWindow;
    // The other program is only the background the flash screen must stay above; under a heavily
    // loaded sanitizer run it has been seen not to map at all, which says nothing of ours.
    waitFor([&] { return !(otherWindow = window("^otherprogram$")).isEmpty(); }, 30000);
    if (otherWindow.isEmpty())
        GTEST_SKIP() << "the other program's window did not come up: "
                     << other.readAllStandardError().toStdString();

    startProgram(false);
    // Looked at again and again while the notes load: it is the topmost window every time.
    int seen = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            const QString flash = window(aboutTitle);
            if (flash.isEmpty())
                return seen > 0;
            const QStringList stack = stacking();
            EXPECT_EQ(stack.value(stack.size() - 1), flash);
            EXPECT_TRUE(stack.contains(otherWindow));
            if (seen++ == 0) {
                EXPECT_TRUE(
                    run("xprop", {"-id", flash, "_NET_WM_STATE"}).contains("_NET_WM_STATE_ABOVE"));
                screenshot(QStringLiteral("flash_screen"));
            }
            return false;
        },
        60000));
    ASSERT_FALSE(waitForWindow(mainTitle).isEmpty());
    EXPECT_FALSE(shown(aboutTitle));

    activate(window(mainTitle));
    key("alt+h");
    key("a");
    const QString about = waitForWindow(aboutTitle);
    ASSERT_FALSE(about.isEmpty());
    screenshot(QStringLiteral("about_box"));
    key("Return");
    EXPECT_TRUE(waitFor([&] { return !shown(aboutTitle); }));
    EXPECT_EQ(program.state(), QProcess::Running);
    other.kill();
    other.waitForFinished(5000);
}

} // namespace
