#include "desktop_fixture.h"

#include <QElapsedTimer>
#include <QFile>

#include <csignal>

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
    ASSERT_TRUE(waitFor([&] { return !(otherWindow = window("^otherprogram$")).isEmpty(); }))
        << "the other program's window did not come up: "
        << other.readAllStandardError().toStdString();

    // The notes load in a fifth of a second, too briefly for a look now and then to be sure to
    // fall in it: every stacking order the window manager sets is followed, and the program is
    // held while the flash screen, the first window it puts on the screen, is looked at.
    QProcess spy;
    spy.setProcessEnvironment(env());
    spy.start(QStringLiteral("xprop"), {"-root", "-spy", "_NET_CLIENT_LIST_STACKING"});
    ASSERT_TRUE(spy.waitForStarted());
    QStringList stack;
    auto nextStacking = [&](int ms) {
        QElapsedTimer t;
        t.start();
        while (!spy.canReadLine()) {
            if (spy.state() != QProcess::Running || t.elapsed() > ms)
                return false;
            spy.waitForReadyRead(50);
        }
        stack = stackingIds(QString::fromUtf8(spy.readLine()));
        return true;
    };
    ASSERT_TRUE(nextStacking(15000));
    const QStringList before = stack;
    ASSERT_TRUE(before.contains(otherWindow));

    startProgram(false);
    QString flash;
    while (flash.isEmpty()) {
        ASSERT_TRUE(nextStacking(60000)) << "the flash screen did not come up";
        for (const QString &id : stack)
            if (!before.contains(id))
                flash = id;
    }
    ::kill(pid_t(program.processId()), SIGSTOP);
    EXPECT_EQ(title(flash), QStringLiteral("About Harlix Notes 95"));
    const QStringList now = stacking();
    EXPECT_EQ(now.value(now.size() - 1), flash);
    EXPECT_TRUE(run("xprop", {"-id", flash, "_NET_WM_STATE"}).contains("_NET_WM_STATE_ABOVE"));
    ::kill(pid_t(program.processId()), SIGCONT);
    do {
        EXPECT_EQ(stack.value(stack.size() - 1), flash);
        EXPECT_TRUE(stack.contains(otherWindow));
        ASSERT_TRUE(nextStacking(60000)) << "the flash screen did not go";
    } while (stack.contains(flash));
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
