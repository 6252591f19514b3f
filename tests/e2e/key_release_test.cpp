#include "desktop_fixture.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

const QString mainTitle = QStringLiteral("^Harlix Notes 95$");
const QString emptyNote = QStringLiteral("^ \\.\\.\\.$");
const QString one = QStringLiteral("^one$");
const QString two = QStringLiteral("^two$");
const QString three = QStringLiteral("^three$");

class KeyRelease;

// How the person gets to the Enter that chooses a command or closes a dialog, with line 2 of the
// list ("two") selected and the main window active.
struct EnterRow
{
    friend void PrintTo(const EnterRow &row, std::ostream *os) { *os << row.name; }
    const char *name;
    bool twoShown;
    bool threeShown;
    std::function<void(KeyRelease &)> chooseWithEnter;
    std::function<void(KeyRelease &)> check;
};

// Enter goes down on a menu item or in a dialog, which acts at once; it comes up in the main
// window, whose list must not take it for its own Enter and show the selected note.
class KeyRelease : public DesktopFixture, public ::testing::WithParamInterface<EnterRow>
{
public:
    using DesktopFixture::outerRect;
    using DesktopFixture::shown;
    using DesktopFixture::stacking;
    using DesktopFixture::window;

    void writeNote(int n, const char *text, int left, bool visible)
    {
        QFile f(QDir(programDir).filePath(QString::number(n) + QStringLiteral(".HQN")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(text) + "\r\n" +
                QString::asprintf("{*%4d%4d%4d%4d%1d", left, 300, 220, 180, 0).toLatin1() +
                "202701041200190001010101" + "00000000" + (visible ? "1" : "0") + "*}\r\n");
    }

    // Enter on the item of the File menu that many places up from its first one, once the menu
    // is there to take the keys.
    void fileMenuItem(int up)
    {
        key("alt+f");
        ASSERT_TRUE(waitFor([&] { return menuShown(); }));
        for (int i = 0; i < up; ++i)
            key("Up");
        key("Return");
    }

    void closeWithEnter(std::initializer_list<const char *> opening, const QString &dialogTitle)
    {
        for (const char *k : opening)
            key(QLatin1String(k));
        QString dialog = waitForWindow(dialogTitle);
        ASSERT_FALSE(dialog.isEmpty());
        ASSERT_TRUE(waitUntilActive(dialog));
        key("Return");
        ASSERT_TRUE(waitFor([&] { return !shown(dialogTitle); }));
    }
};

TEST_P(KeyRelease, enterThatChoosesACommandOrClosesADialogDoesNotShowTheSelectedNote)
{
    const EnterRow &row = GetParam();
    writeNote(1, "one", 300, true);
    writeNote(2, "two", 550, row.twoShown);
    writeNote(3, "three", 800, row.threeShown);
    startProgram();
    ASSERT_FALSE(waitForWindow(one).isEmpty());
    activate(window(mainTitle));
    key("Home");
    key("Down");

    row.chooseWithEnter(*this);
    // The keys after it come to the program after the release of Enter, and the window manager
    // hears of the new note after any note that release showed or raised.
    key("ctrl+n");
    ASSERT_FALSE(waitForWindow(emptyNote).isEmpty());
    screenshot(QStringLiteral("after_enter_") + QLatin1String(row.name));
    row.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Enter, KeyRelease,
    ::testing::Values(
        EnterRow{"hideAll", true, true, [](KeyRelease &s) { s.fileMenuItem(5); },
                 [](KeyRelease &s) {
                     for (const QString &note : {one, two, three})
                         EXPECT_FALSE(s.shown(note)) << note.toStdString();
                 }},
        EnterRow{"cascadeAll", true, true, [](KeyRelease &s) { s.fileMenuItem(3); },
                 [](KeyRelease &s) {
                     // Cascaded from the top left, away from their places in a row, in note
                     // order: the last note ends on top of the others.
                     EXPECT_LT(s.outerRect(s.window(one)).left(),
                               s.outerRect(s.window(two)).left());
                     EXPECT_LT(s.outerRect(s.window(three)).left(), 300);
                     const QStringList order = s.stacking();
                     EXPECT_GT(order.indexOf(s.window(three)), order.indexOf(s.window(two)));
                     EXPECT_GT(order.indexOf(s.window(two)), order.indexOf(s.window(one)));
                 }},
        EnterRow{"about", false, true,
                 [](KeyRelease &s) {
                     s.closeWithEnter({"alt+h", "a"}, QStringLiteral("^About Harlix Notes 95$"));
                 },
                 [](KeyRelease &s) { EXPECT_FALSE(s.shown(two)); }},
        EnterRow{"defaultColor", false, true,
                 [](KeyRelease &s) {
                     s.closeWithEnter({"alt+s", "c"}, QStringLiteral("^Color Selection$"));
                 },
                 [](KeyRelease &s) { EXPECT_FALSE(s.shown(two)); }},
        EnterRow{"defaultFont", false, true,
                 [](KeyRelease &s) {
                     s.closeWithEnter({"alt+s", "f"}, QStringLiteral("^Font$"));
                 },
                 [](KeyRelease &s) { EXPECT_FALSE(s.shown(two)); }},
        // Yes deletes note 2, and note 3 moves up to the selected line.
        EnterRow{"deleteQuestion", true, false,
                 [](KeyRelease &s) { s.closeWithEnter({"ctrl+d"}, QStringLiteral("^Confirm$")); },
                 [](KeyRelease &s) {
                     EXPECT_FALSE(s.shown(two));
                     EXPECT_FALSE(s.shown(three));
                 }}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
