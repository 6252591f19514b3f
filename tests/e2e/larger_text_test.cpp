#include "desktop_fixture.h"

namespace {

// Larger text, as a person who set the desktop's font resolution to 144 dots an inch gets it:
// every window grows with its text by the same measure, so no caption is cut short, while the
// layout keeps the numbers it has at the default resolution.
class LargerText : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QFile note(programDir + "/1.HQN");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("Buy a red umbrella\r\n");
        note.close();
        writeSettings({"HideFlashScreen=1"});
        qputenv("QT_FONT_DPI", "144");
        startProgram();
        qunsetenv("QT_FONT_DPI");
    }
};

TEST_F(LargerText, everyWindowGrowsWithItsTextAt144DotsAnInch)
{
    const QString note = waitForWindow("^Buy a red umbrella$");
    ASSERT_FALSE(note.isEmpty());
    const QString main = window("^Harlix Notes 95$");

    struct Dialog
    {
        const char *name;
        QString opener;
        const char *keys;
        QString title;
        QSize designed;
    } dialogs[] = {
        {"paragraph", note, "ctrl+g", "^Format Selected Paragraph$", {300, 214}},
        {"colour", main, "alt+s c", "^Color Selection$", {300, 233}},
        {"alarm", main, "ctrl+a", "^Alarm \\[", {282, 300}},
        {"about", main, "alt+h a", "^About Harlix Notes 95$", {380, 247}},
    };
    for (const Dialog &d : dialogs) {
        SCOPED_TRACE(d.name);
        activate(d.opener);
        for (const QString &k : QString::fromLatin1(d.keys).split(' '))
            key(k);
        const QString id = waitForWindow(d.title);
        ASSERT_FALSE(id.isEmpty());
        // The size of the default resolution, half as large again.
        EXPECT_EQ(clientRect(id).size(), d.designed * 3 / 2);
        screenshot(QStringLiteral("larger_text_") + QLatin1String(d.name));
        key(QStringLiteral("Escape"));
        if (QLatin1String(d.name) == QLatin1String("about"))
            key(QStringLiteral("Return"));
        ASSERT_TRUE(waitFor([&] { return !shown(d.title); }));
    }
}

} // namespace
