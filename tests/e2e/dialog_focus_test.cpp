#include "desktop_fixture.h"

namespace {

using DialogFocus = DesktopFixture;

// How a dialog is left, and where its buttons are, from its client area's bottom-right corner.
struct DialogCase
{
    const char *shortcut;
    const char *title;
    QPoint okFromCorner;
    QPoint cancelFromCorner;
};

const DialogCase noteDialogs[] = {
    {"ctrl+t", "^Font$", {-130, -22}, {-50, -22}},
    {"ctrl+g", "^Format Selected Paragraph$", {-126, -22}, {-46, -22}},
};

enum class Close
{
    Escape,
    Cancel,
    Ok
};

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
                ASSERT_TRUE(waitFor([&] { return !shown(dialog.title); }));
                EXPECT_TRUE(waitUntilActive(note)) << title(activeWindow()).toStdString();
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
    // Setup > Default Color, Setup > Default Font; OK is clicked, since the release of Enter
    // would reach the main window and show the selected note.
    const std::pair<const char *, QPoint> items[] = {{"c", {-123, -17}}, {"f", {-130, -22}}};
    for (const auto &[item, okFromCorner] : items) {
        for (Close close : {Close::Escape, Close::Ok}) {
            SCOPED_TRACE(std::string(item) + " closed by " + std::to_string(int(close)));
            activate(main);
            key("alt+s");
            key(item);
            QString id;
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

} // namespace
