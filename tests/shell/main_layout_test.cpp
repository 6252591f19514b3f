/*
 * Checks the main window's geometry in pixels and how the settings, the menu check marks and the
 * widgets stay in step. The tests act through the menu items and compare the result with the
 * widgets and with context->settings. The start-up test goes the other way and writes the settings
 * first, to see them arrive in the menu and in the first note. The last tests cover the switch for
 * hints and the enabling of the File menu's commands.
 */
#include "shell/main_window/hint_timing_style.h"
#include "tests/shell/program_fixture.h"

#include <QHelpEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

namespace {

using MainLayoutTest = ProgramFixture;

// In order from left to right, because the index gives each button's place: number k starts at k *
// 32.
const char *const buttonOrder[] = {"btnNew", "btnOpen",    "btnSaveAll", "btnDel",
                                   "btnPrn", "btnHideAll", "btnShowAll", "btnCascadeAll"};

TEST_F(MainLayoutTest, aClientWidthOf258GivesButtons32WideAndTheListFrom6To252)
{
    startWithNotes({QStringLiteral("a")});
    // Whole-number division of 258 by 8 gives 32, so the last button ends at 256 and 2 pixels stay
    // free at the right.
    main->resize(258, main->height());
    ASSERT_EQ(main->centralWidget()->width(), 258);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(buttonOrder[k]);
        QToolButton *b = button(buttonOrder[k]);
        EXPECT_EQ(b->geometry(), QRect(k * 32, 2, 32, 28));
        EXPECT_TRUE(b->isVisible());
    }
    QRect listBox = list()->geometry();
    EXPECT_EQ(listBox.left(), 6);
    // Uses left plus width because QRect::right() is one less than that; 252 leaves the same 6
    // pixels at the right as at the left.
    EXPECT_EQ(listBox.left() + listBox.width(), 252);
    EXPECT_EQ(listBox.top(), 34);
    // Down to 6 pixels above the status bar, which is 19 high with three equal panels.
    EXPECT_EQ(listBox.top() + listBox.height(), main->centralWidget()->height() - 6);
    EXPECT_EQ(main->statusBar()->height(), 19);
    // Three panels of 86 fill the 258 pixels exactly.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mainPanelWidth(i), 86);
}

TEST_F(MainLayoutTest, hidingTheToolbarMovesTheListUpAndMakesIt28Taller)
{
    startWithNotes({QStringLiteral("a")});
    QRect withToolbar = list()->geometry();
    item("mnuMainToolbar")->trigger();
    EXPECT_FALSE(context->settings.mainToolbar);
    EXPECT_FALSE(item("mnuMainToolbar")->isChecked());
    EXPECT_FALSE(button("btnNew")->isVisible());
    // The top moves from 34 to 6, and the height grows by the same 28, so the lower edge of the
    // list stays where it was.
    QRect without = list()->geometry();
    EXPECT_EQ(without.top(), 6);
    EXPECT_EQ(without.height(), withToolbar.height() + 28);
    item("mnuMainToolbar")->trigger();
    EXPECT_TRUE(button("btnNew")->isVisible());
    EXPECT_EQ(list()->geometry(), withToolbar);
}

TEST_F(MainLayoutTest, windowsCannotBeMadeSmallerThanTheirMinimum)
{
    startWithNotes({QStringLiteral("a")});
    // resize takes a size without the window frame, while the limits checked here include it. That
    // is why frameGeometry is compared, with at least 200 by 200 for the main window and 200 by
    // 100 for a note.
    main->resize(10, 10);
    EXPECT_GE(main->frameGeometry().width(), 200);
    EXPECT_GE(main->frameGeometry().height(), 200);
    note(1)->resize(10, 10);
    EXPECT_GE(note(1)->frameGeometry().width(), 200);
    EXPECT_GE(note(1)->frameGeometry().height(), 100);
}

TEST_F(MainLayoutTest, theStartUpSetsTheCheckMarksFromTheSettings)
{
    // The values have to be written before start(), which sets the check marks from them.
    setSetting(QStringLiteral("MainToolbar"), QStringLiteral("0"));
    setSetting(QStringLiteral("Scrollbar"), QStringLiteral("2"));
    setSetting(QStringLiteral("ShowDateTime"), QStringLiteral("0"));
    setSetting(QStringLiteral("RunMinimized"), QStringLiteral("0"));
    setSetting(QStringLiteral("HideFlashScreen"), QStringLiteral("1"));
    setSetting(QStringLiteral("PrintExternally"), QStringLiteral("1"));
    setSetting(QStringLiteral("SoundIndex"), QStringLiteral("0"));
    start();
    EXPECT_FALSE(item("mnuMainToolbar")->isChecked());
    EXPECT_FALSE(button("btnNew")->isVisible());
    EXPECT_EQ(list()->geometry().top(), 6);
    // Scrollbar 2 marks the horizontal item and no other of the four; the note's text must then
    // not wrap, as checked at the end.
    EXPECT_FALSE(item("mnuSBNone")->isChecked());
    EXPECT_FALSE(item("mnuSBVertical")->isChecked());
    EXPECT_TRUE(item("mnuSBHorizontal")->isChecked());
    EXPECT_FALSE(item("mnuSBBoth")->isChecked());
    // No value was written for the hints, so this mark shows their default, which is on.
    EXPECT_TRUE(item("mnuShowHints")->isChecked());
    EXPECT_FALSE(item("mnuDateTime")->isChecked());
    EXPECT_FALSE(item("mnuRunMinimized")->isChecked());
    EXPECT_TRUE(item("mnuHideFlashScreen")->isChecked());
    EXPECT_TRUE(item("mnuPrintExternally")->isChecked());
    EXPECT_TRUE(item("mnuAlarmNoSound")->isChecked());
    EXPECT_FALSE(item("mnuAlarmWindowsDefault")->isChecked());
    // The first note follows the settings too.
    EXPECT_FALSE(note(1)->txtNote()->wordWrap());
    EXPECT_FALSE(note(1)->stbNote()->isVisible());
}

TEST_F(MainLayoutTest, theHintSwitchReachesTheWholeApplication)
{
    startWithNotes({QStringLiteral("a")});
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay),
              HintTimingStyle::wakeUpDelay);
    EXPECT_EQ(button("btnNew")->toolTipDuration(), 10000);
    EXPECT_EQ(button("btnNew")->toolTip(), QStringLiteral("Add a new note"));

    // A tool tip may stay visible for a moment after hideText, so this waits in steps of 20 ms, at
    // most 100 times or about two seconds. Without the wait an old hint could be taken for a new
    // one.
    auto hideHint = [] {
        QToolTip::hideText();
        for (int i = 0; i < 100 && QToolTip::isVisible(); ++i)
            QTest::qWait(20);
    };
    // Sends the tool tip event straight to the widget instead of waiting for the mouse to rest,
    // and notes at once whether a hint appeared. Hiding before and after keeps one call from
    // affecting the next.
    auto hintShows = [&](QWidget *w) {
        hideHint();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &help);
        bool shown = QToolTip::isVisible();
        hideHint();
        return shown;
    };
    EXPECT_TRUE(hintShows(button("btnNew")));
    item("mnuShowHints")->trigger();
    EXPECT_FALSE(context->settings.hints);
    EXPECT_FALSE(hintShows(button("btnNew")));
    // One switch has to silence the notes' windows as well as the main window.
    EXPECT_FALSE(hintShows(note(1)->txtNote()));
    item("mnuShowHints")->trigger();
    EXPECT_TRUE(hintShows(note(1)->txtNote()));
}

TEST_F(MainLayoutTest, theFileMenuEnablesTheNoteCommandsOnlyWhenThereIsANote)
{
    startWithNotes({QStringLiteral("a")});
    const char *const needingANote[] = {"mnuOpenInExternalEditor",
                                        "mnuSetAlarm",
                                        "mnuEdit",
                                        "mnuSaveAll",
                                        "mnuHideAll",
                                        "mnuShowAll",
                                        "mnuCascadeAll",
                                        "mnuDeleteAll"};
    main->updateFileMenu();
    for (const char *name : needingANote)
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    main->deleteAllNotes();
    ASSERT_EQ(table().noteCount(), 0);
    item("mnuPrintQuickNote")->setEnabled(true); // as refreshMainState may leave it
    // With no note left the listed commands go off, but Print, switched on by hand just before,
    // must keep its state: updateFileMenu is not to touch it.
    main->updateFileMenu();
    for (const char *name : needingANote)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(item("mnuPrintQuickNote")->isEnabled());
    EXPECT_TRUE(item("mnuNewQuickNote")->isEnabled());
}

} // namespace
