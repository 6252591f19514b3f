/*
 * Drives the running program with key presses and clicks, then checks which window has the
 * keyboard or lies on top. Two tests leave dialogs by keys or by a click measured from a corner,
 * and look for the keyboard at the window they were opened from. The third compares places in the
 * stacking order. Results are polled for, since windows change in their own time.
 */
#include "desktop_fixture.h"

#include <QDir>
#include <QFile>

namespace {

using DialogFocus = DesktopFixture;

// How a dialog is left, and where its buttons are, from its client area's bottom-right corner.
struct DialogCase
{
    const char *shortcut;
    const char *title;
    // Added to the client area's width and height, hence negative: {-126, -22} in a 300 by 214
    // dialog clicks at (174, 192).
    QPoint okFromCorner;
    QPoint cancelFromCorner;
};

const DialogCase noteDialogs[] = {
    {"ctrl+t", "^Font$", {-130, -22}, {-50, -22}},
    {"ctrl+g", "^Format Selected Paragraph$", {-126, -22}, {-46, -22}},
};

// The failure trace prints these as numbers: 0 is Escape, 1 is Cancel, 2 is Ok.
enum class Close
{
    Escape,
    Cancel,
    Ok
};

// Runs twelve rounds: two dialogs, three ways out, the note ordinary and then on top. After each,
// a letter is typed without activating the note, so it arrives only if the keyboard came back.
TEST_F(DialogFocus, everyDialogOfANoteGivesTheKeyboardBackToThatNote)
{
    startProgram();
    QString note = waitForWindow("^ \\.\\.\\.$");
    ASSERT_FALSE(note.isEmpty());
    activate(note);
    QString typed = "n";
    type(typed);
    ASSERT_TRUE(waitFor([&] { return title(note) == typed; }));

    int shot = 0;
    for (bool onTop : {false, true}) {
        if (onTop) {
            // A note kept on top steps aside while the dialog is open and comes back after it.
            key("ctrl+k");
            // The id is looked up afresh by title and kept in the outer variable, so later rounds
            // use the window the note has now.
            ASSERT_TRUE(waitFor([&] {
                note = window("^" + typed + "$");
                return !note.isEmpty() && activeWindow() == note;
            }));
        }
        for (const DialogCase &dialog : noteDialogs) {
            for (Close close : {Close::Escape, Close::Cancel, Close::Ok}) {
                SCOPED_TRACE(std::string(dialog.title) + " closed by " +
                             std::to_string(int(close)) + (onTop ? " on top" : ""));
                key(dialog.shortcut);
                QString id = waitForWindow(dialog.title);
                ASSERT_FALSE(id.isEmpty());
                ASSERT_TRUE(waitUntilActive(id));
                if (shot++ == 0)
                    screenshot("dialog_open");
                QRect r = clientRect(id);
                QPoint corner(r.width(), r.height());
                if (close == Close::Escape)
                    key("Escape");
                else
                    click(id, corner + (close == Close::Ok ? dialog.okFromCorner
                                                           : dialog.cancelFromCorner));
                // The next round may open the same dialog, and waitForWindow could find the old
                // one if it were still shown.
                ASSERT_TRUE(waitFor([&] { return !shown(dialog.title); }));
                EXPECT_TRUE(waitUntilActive(note)) << title(activeWindow()).toStdString();
                // The letter follows the length, from b at length 1 to m at length 12, so
                // neighbours differ and a lost or doubled one shows in the title.
                QString letter = QString(QChar(char16_t(u'a' + typed.size() % 26)));
                type(letter);
                typed += letter;
                ASSERT_TRUE(waitFor([&] { return title(note) == typed; }))
                    << title(note).toStdString() << " / " << typed.toStdString();
            }
        }
    }
    screenshot("dialogs_closed");
}

TEST_F(DialogFocus, theMainWindowsDialogsGiveTheKeyboardBackToIt)
{
    startProgram();
    QString note = waitForWindow("^ \\.\\.\\.$");
    ASSERT_FALSE(note.isEmpty());
    QString main = window("^Harlix Notes 95$");
    // Setup > Default Color, Setup > Default Font, each left by Escape and by a click on OK.
    const std::pair<const char *, QPoint> items[] = {{"c", {-123, -17}}, {"f", {-130, -22}}};
    for (const auto &[item, okFromCorner] : items) {
        for (Close close : {Close::Escape, Close::Ok}) {
            SCOPED_TRACE(std::string(item) + " closed by " + std::to_string(int(close)));
            activate(main);
            key("alt+s");
            key(item);
            QString id;
            // The dialog is known only as the active window that is neither the main window nor
            // the note; an empty id means keep waiting.
            ASSERT_TRUE(waitFor([&] {
                id = activeWindow();
                return id != main && id != note && !id.isEmpty();
            }));
            if (close == Close::Escape) {
                key("Escape");
            } else {
                QRect r = clientRect(id);
                click(id, QPoint(r.width(), r.height()) + okFromCorner);
            }
            ASSERT_TRUE(
                waitFor([&] { return window(title(id)).isEmpty() || activeWindow() != id; }));
            EXPECT_TRUE(waitUntilActive(main)) << title(activeWindow()).toStdString();
        }
    }
}

TEST_F(DialogFocus, findAndReplaceComeAboveANoteKeptOnTopThatCoversTheScreen)
{
    // A note over the whole screen, so that it covers wherever the dialogs open.
    QFile file(QDir(programDir).filePath(QStringLiteral("1.HQN")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four columns each give left 0, top 0, width 1000 and height 740; the 0 after 740 is a field
    // of its own. The last 1 makes the note visible.
    file.write("cover all\r\n{*   0   01000 7400"
               "202701041200"
               "190001010101"
               "00000000"
               "1*}\r\n");
    file.close();
    const QString coverTitle = QStringLiteral("^cover all$");
    startProgram();
    QString note = waitForWindow(coverTitle);
    ASSERT_FALSE(note.isEmpty());
    activate(note);
    auto onTop = [&](const QString &id) {
        return run("xprop", {"-id", id, "_NET_WM_STATE"}).contains("_NET_WM_STATE_ABOVE");
    };
    auto above = [&](const QString &upper, const QString &lower) {
        // The order runs from bottom to top. A missing window has index -1, so without the last
        // check any listed window would count as above a missing one.
        const QStringList order = stacking();
        return order.indexOf(upper) > order.indexOf(lower) && order.indexOf(lower) >= 0;
    };

    // Open while the note is an ordinary window; then the note is put on top over it.
    key("ctrl+f");
    QString find = waitForWindow(QStringLiteral("^Find$"));
    ASSERT_FALSE(find.isEmpty());
    ASSERT_TRUE(waitUntilActive(find));
    activate(note);
    key("ctrl+k");
    ASSERT_TRUE(waitFor([&] {
        note = window(coverTitle);
        return !note.isEmpty() && onTop(note) && above(note, find);
    }));

    // In the first round Find is already open beneath the note, so its shortcut must raise an
    // existing dialog; Replace has not been opened before.
    for (const char *shortcut : {"ctrl+f", "ctrl+r"}) {
        SCOPED_TRACE(shortcut);
        activate(note);
        key(QLatin1String(shortcut));
        const QString title =
            QLatin1String(shortcut) == "ctrl+f" ? QStringLiteral("^Find$") : "^Replace$";
        QString dialog = waitForWindow(title);
        ASSERT_FALSE(dialog.isEmpty());
        ASSERT_TRUE(waitUntilActive(dialog));
        EXPECT_TRUE(waitFor([&] { return above(dialog, note); }));
        // A match brings its note to the front, and the dialog back above it.
        type("all");
        key("Return");
        EXPECT_TRUE(waitFor([&] { return above(dialog, note) && activeWindow() == dialog; }));
        screenshot(QStringLiteral("find_above_kept_on_top_") + QLatin1String(shortcut));
    }
}

} // namespace
