#include "note/note_popup_menu.h"
#include "platform/widgets/panel_status_bar.h"
#include "tests/note/note_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>

namespace {

using NoteWindowTest = NoteFixture;

// Rows of the tables are named, and print as their names.
const auto rowName = [](const auto &row) { return std::string(row.param.name); };

// -- caption

struct CaptionRow
{
    // GoogleTest finds this friend by argument-dependent lookup when it prints a parameter.
    // Without it a failing row would be printed as raw bytes.
    friend void PrintTo(const CaptionRow &row, std::ostream *os) { *os << row.name; }
    // Goes into the test's name through rowName, so it must be unique within its suite and hold
    // nothing but letters, digits and underscores.
    const char *name;
    const char *text;
    const char *caption;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base and make the class ambiguous.
class CaptionTest : public NoteFixture, public ::testing::WithParamInterface<CaptionRow>
{
};

TEST_P(CaptionTest, theCaptionFollowsTheFirstNonEmptyLine)
{
    NoteWindow *w = addNote();
    w->txtNote()->setPlainText(QString::fromUtf8(GetParam().text));
    // Called directly, so the caption checked here does not depend on whether setPlainText
    // reported a change, which matters for the row that sets an empty text on an empty note.
    w->followText();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(GetParam().caption));
}

// An editor with no text gives " ...", but one holding nothing except line breaks gives an empty
// caption. Blanks count as content: "   \nsecond" yields the three spaces, while
// "\n\nthird\nfourth" passes two empty lines and yields "third".
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionTest,
    ::testing::Values(CaptionRow{"emptyEditor", "", " ..."},
                      CaptionRow{"onlyLineBreaks", "\n\n", ""},
                      CaptionRow{"aFirstLineOfBlanksCounts", "   \nsecond", "   "},
                      CaptionRow{"emptyLinesAreSkipped", "\n\nthird\nfourth", "third"},
                      CaptionRow{"ampersandStays", "Tom & Jerry", "Tom & Jerry"}),
    rowName);

// followText is not called here, so the captions can come from nothing but the editors' own change
// handling. Two notes are needed to see that a change in one does not reach the other's title.
TEST_F(NoteWindowTest, aTextChangeSetsOnlyItsOwnCaption)
{
    NoteWindow *first = addNote(QStringLiteral("one"));
    NoteWindow *second = addNote(QStringLiteral("two"));
    first->txtNote()->setPlainText(QStringLiteral("uno"));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("uno"));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("two"));
}

TEST_F(NoteWindowTest, aWrappedFirstParagraphGivesOnlyItsFirstLaidOutLine)
{
    // The window is narrow enough for the paragraph to need several lines. Where it breaks depends
    // on the font, so the checks below ask for a shorter, non-empty beginning of the paragraph and
    // not for exact words.
    NoteWindow *w = shown(addNote(), QRect(0, 0, 200, 150));
    w->txtNote()->setWordWrap(true);
    QString paragraph = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa");
    w->txtNote()->setPlainText(paragraph);
    // Line breaks exist only once the text has been laid out, so pending events run before
    // followText reads the first line.
    QApplication::processEvents();
    w->followText();
    EXPECT_FALSE(w->windowTitle().isEmpty());
    EXPECT_LT(w->windowTitle().size(), paragraph.size());
    // The laid-out line may end in the space at which it was broken, hence the trim.
    EXPECT_TRUE(paragraph.startsWith(w->windowTitle().trimmed()));
}

// -- status and hint

struct AlarmRow
{
    friend void PrintTo(const AlarmRow &row, std::ostream *os) { *os << row.name; }
    const char *name;
    int year, month, day, hour, minute;
    // Whether the alarm is expected in the second status panel and in the tooltip.
    bool shown;
};

class AlarmStatusTest : public NoteFixture, public ::testing::WithParamInterface<AlarmRow>
{
};

TEST_P(AlarmStatusTest, onlyTheDateDecidesWhetherTheAlarmIsShown)
{
    const AlarmRow &row = GetParam();
    NoteWindow *w = addNote(QStringLiteral("text"));
    DateTime alarm = DateTime::encode(row.year, row.month, row.day, row.hour, row.minute, 0, 0);
    // The alarm goes straight into the table row. The window shows nothing of it until
    // updateNoteStatus reads the row again.
    table.note(1).alarm = alarm;
    w->showUpdateTime(DateTime::encode(2026, 1, 2, 3, 4, 0, 0));
    w->updateNoteStatus();
    QString alarmText =
        QStringLiteral("Alarm: ") + alarm.shortDate() + QStringLiteral(" - ") + alarm.shortTime();
    // The tooltip repeats the first panel's text, so showUpdateTime has to fill that panel before
    // updateNoteStatus builds the hint. An alarm adds one more line at the end.
    QString hint = QStringLiteral("Click right mouse button for options.\n") + w->statusPanel(0);
    if (row.shown) {
        EXPECT_EQ(w->statusPanel(1), alarmText);
        EXPECT_EQ(w->txtNote()->toolTip(), hint + QLatin1Char('\n') + alarmText);
    } else {
        EXPECT_EQ(w->statusPanel(1), QString());
        EXPECT_EQ(w->txtNote()->toolTip(), hint);
    }
}

// The date 1 January 1900 means no alarm at any time of day, so 23:59 on it is still not shown.
// The clock plays no part: an alarm in 1901, long past, is shown just like a coming one.
INSTANTIATE_TEST_SUITE_P(Alarms, AlarmStatusTest,
                         ::testing::Values(AlarmRow{"noAlarmItself", 1900, 1, 1, 1, 1, false},
                                           AlarmRow{"lateOnThatDay", 1900, 1, 1, 23, 59, false},
                                           AlarmRow{"aPastAlarm", 1901, 1, 1, 1, 1, true},
                                           AlarmRow{"aComingAlarm", 2027, 5, 6, 8, 0, true}),
                         rowName);

TEST_F(NoteWindowTest, aStatusTextWiderThanItsPanelReadsFromItsStartAndEndsInAnEllipsis)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")), QRect(10, 10, 600, 200));
    w->showUpdateTime(DateTime::encode(2027, 1, 4, 11, 59, 0, 0));
    // The cast is unchecked and relies on stbNote returning a PanelStatusBar. That type gives
    // access to both the whole text and the part that fits.
    auto *bar = static_cast<PanelStatusBar *>(w->stbNote());
    const QString whole = bar->text(0);
    ASSERT_TRUE(whole.startsWith(QStringLiteral("Upd.: ")));
    EXPECT_EQ(bar->shownText(0), whole);

    // The narrowest a person can make a note.
    w->setBounds(QRect(10, 10, 200, 200));
    // Each panel gets half the window's width, so a 200 pixel window leaves 100 for a text that
    // fitted into 300.
    ASSERT_EQ(bar->panelWidth(0), w->width() / 2);
    const QString shown = bar->shownText(0);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Upd"))) << shown.toStdString();
    // The ending is the single ellipsis character, not three dots.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), bar->panelWidth(0) - 2);
    // Shortening affects what is painted and never the stored text. That is why widening the
    // window again can bring the whole text back.
    EXPECT_EQ(bar->text(0), whole);

    w->setBounds(QRect(10, 10, 600, 200));
    EXPECT_EQ(bar->shownText(0), whole);
}

TEST_F(NoteWindowTest, releasingAnyKeyStampsTheUpdateTimeButAMousePasteDoesNot)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")));
    DateTime now = DateTime::encode(2026, 6, 7, 8, 9, 0, 0);
    fakes.clock->set(now);
    // Shift types nothing, which shows that the release of a key sets the time, not a change of
    // the text.
    QTest::keyRelease(w->txtNote(), Qt::Key_Shift);
    EXPECT_EQ(table.note(1).updated, now);
    EXPECT_EQ(w->statusPanel(0),
              QStringLiteral("Upd.: ") + now.shortDate() + QStringLiteral(" - ") + now.shortTime());

    // The clock moves from 8:09 to 9:00, so a stamp made by the paste would differ from the time
    // kept in now.
    fakes.clock->set(DateTime::encode(2026, 6, 7, 9, 0, 0, 0));
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Sets the enabled state of Paste from the clipboard. Triggering a disabled action would do
    // nothing.
    w->preparePopup();
    popItem(w, PopupItem::EditPaste)->trigger();
    EXPECT_EQ(table.note(1).updated, now);
}

// -- keys

TEST_F(NoteWindowTest, ctrlAOpensTheAlarmCommandInsteadOfSelectingAll)
{
    NoteWindow *w = shown(addNote(QStringLiteral("hello")));
    // Starts from an empty selection, so that a select-all by the editor would show up below as a
    // length of 5 instead of 0.
    w->txtNote()->setSelection(0, 0);
    QTest::keyClick(w->txtNote(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(host.commands, std::vector<Command>{Command::SetAlarm});
    EXPECT_TRUE(host.keyUpRefreshCleared);
    EXPECT_EQ(w->txtNote()->selLength(), 0);
}

TEST_F(NoteWindowTest, ctrlSRunsTheFontSubmenuThenStrikeOutAndSavesNothing)
{
    NoteWindow *w = shown(addNote(QStringLiteral("hello")));
    QStringList order;
    // Both handlers append to the same list, so the comparison checks the order as well as the
    // calls: the submenu reports its click before the item in it is triggered.
    QObject::connect(w->popupMenu(), &NotePopupMenu::submenuClicked, w->popupMenu(),
                     [&](QAction *submenu) { order << submenu->objectName(); });
    QObject::connect(popItem(w, PopupItem::FontStrikeOut), &QAction::triggered, w,
                     [&] { order << QStringLiteral("popFontStrikeOut"); });
    QTest::keyClick(w->txtNote(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(order, (QStringList{QStringLiteral("popFont"), QStringLiteral("popFontStrikeOut")}));
    // Saving would have reached the host as a command, so an empty list shows that Ctrl+S stayed
    // within the font menu.
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(w->txtNote()->toPlainText(), QStringLiteral("hello"));
}

TEST_F(NoteWindowTest, aShortcutUnderADisabledSubmenuDoesNothingAndIsTaken)
{
    NoteWindow *w = shown(addNote(QStringLiteral("hello")));
    int bold = 0;
    QObject::connect(popItem(w, PopupItem::FontBold), &QAction::triggered, w, [&] { ++bold; });
    // Bold itself is left alone. The shortcut has to notice that the submenu above it is disabled.
    popItem(w, PopupItem::Font)->setEnabled(false);
    // With everything selected, a key that slipped through to the editor as typing would replace
    // the text and be caught below.
    w->txtNote()->selectAll();
    QTest::keyClick(w->txtNote(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(bold, 0);
    EXPECT_EQ(w->txtNote()->toPlainText(), QStringLiteral("hello"));
}

TEST_F(NoteWindowTest, editStatesChangeOnlyWhenThePopupOpens)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    // Some platforms give tests no working clipboard. Reading back what was just written finds
    // that out before any check depends on it.
    if (clipboard->text() != QStringLiteral("before"))
        GTEST_SKIP() << "no clipboard";
    NoteWindow *w = shown(addNote(QStringLiteral("hello")));
    w->txtNote()->setSelection(0, 0);
    // Computes the states for an empty selection, a filled clipboard and a note with text: Copy
    // and Cut off, Paste and Print on.
    w->preparePopup();
    EXPECT_FALSE(popItem(w, PopupItem::EditCopy)->isEnabled());
    EXPECT_FALSE(popItem(w, PopupItem::EditCut)->isEnabled());
    EXPECT_TRUE(popItem(w, PopupItem::EditPaste)->isEnabled());
    EXPECT_TRUE(popItem(w, PopupItem::PrintQuickNote)->isEnabled());

    // A selection made since does not enable Copy: Ctrl+C does nothing, and the editor does not
    // copy either.
    w->txtNote()->selectAll();
    QTest::keyClick(w->txtNote(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

    // Preparing the popup again sees the selection, and from here the same shortcut copies.
    w->preparePopup();
    EXPECT_TRUE(popItem(w, PopupItem::EditCopy)->isEnabled());
    QTest::keyClick(w->txtNote(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("hello"));

    // Emptying the clipboard takes Paste away and emptying the note takes Print away, again not
    // before the popup is prepared.
    clipboard->clear();
    w->txtNote()->clear();
    w->preparePopup();
    EXPECT_FALSE(popItem(w, PopupItem::EditPaste)->isEnabled());
    EXPECT_FALSE(popItem(w, PopupItem::PrintQuickNote)->isEnabled());
}

TEST_F(NoteWindowTest, undoIsEnabledWhenTheFocusedEditorCanUndo)
{
    NoteWindow *w = shown(addNote());
    // Undo depends on the editor having the keyboard focus, which needs an active window. Where
    // the platform refuses it, the test is skipped instead of failing.
    QApplication::setActiveWindow(w);
    w->txtNote()->setFocus();
    if (QApplication::focusWidget() != w->txtNote())
        GTEST_SKIP() << "no keyboard focus";
    w->preparePopup();
    EXPECT_FALSE(popItem(w, PopupItem::EditUndo)->isEnabled());
    QTest::keyClicks(w->txtNote(), QStringLiteral("typed"));
    w->preparePopup();
    ASSERT_TRUE(popItem(w, PopupItem::EditUndo)->isEnabled());
    popItem(w, PopupItem::EditUndo)->trigger();
    // How much of the typing one undo step takes back is left open. The check asks only that
    // something was undone.
    EXPECT_NE(w->txtNote()->toPlainText(), QStringLiteral("typed"));
}

struct PassedKey
{
    friend void PrintTo(const PassedKey &row, std::ostream *os) { *os << row.name; }
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Whether the key must arrive at the host's mainKeyUp.
    bool passed;
};

class PassedKeyTest : public NoteFixture, public ::testing::WithParamInterface<PassedKey>
{
};

TEST_P(PassedKeyTest, onlyCtrlAloneWithTabUpOrDownGoesToTheMainWindow)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")));
    QTest::keyClick(w->txtNote(), GetParam().key, GetParam().modifiers);
    if (GetParam().passed) {
        // A click is a press and a release, so the count also makes sure that the pair is reported
        // once and not twice. The assertion guards the element access below.
        ASSERT_EQ(host.keysUp.size(), 1u);
        EXPECT_EQ(host.keysUp[0].key, GetParam().key);
        EXPECT_EQ(host.keysUp[0].modifiers, Qt::ControlModifier);
    } else {
        EXPECT_TRUE(host.keysUp.empty());
    }
}

// Ctrl has to be the only modifier: Ctrl+Shift+Down contains it and still stays with the editor,
// as does Down by itself.
INSTANTIATE_TEST_SUITE_P(
    Keys, PassedKeyTest,
    ::testing::Values(PassedKey{"ctrlTab", Qt::Key_Tab, Qt::ControlModifier, true},
                      PassedKey{"ctrlDown", Qt::Key_Down, Qt::ControlModifier, true},
                      PassedKey{"ctrlUp", Qt::Key_Up, Qt::ControlModifier, true},
                      PassedKey{"ctrlShiftDown", Qt::Key_Down,
                                Qt::ControlModifier | Qt::ShiftModifier, false},
                      PassedKey{"plainDown", Qt::Key_Down, Qt::NoModifier, false}),
    rowName);

TEST_F(NoteWindowTest, altWithALetterOrDigitTypesNothing)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")));
    // The caret goes to the end so that the plain letter typed last gives "textx".
    w->txtNote()->moveCursor(QTextCursor::End);
    for (char c : {'f', 'q', '1'}) {
        QTest::keyClick(w->txtNote(), c, Qt::AltModifier);
        QTest::keyClick(w->txtNote(), c, Qt::AltModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(w->txtNote()->toPlainText(), QStringLiteral("text"));
    // Proves that the editor does take typing, so the unchanged text above is due to Alt and not
    // to lost key events.
    QTest::keyClick(w->txtNote(), 'x');
    EXPECT_EQ(w->txtNote()->toPlainText(), QStringLiteral("textx"));
}

TEST_F(NoteWindowTest, ctrlF4HidesTheNoteWhileAltF4EndsTheProgram)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")));
    // Alt+F4 comes first, while the note is visible. The fake host just counts the request, so the
    // note has to stay open.
    QTest::keyClick(w->txtNote(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(host.closeRequests, 1);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w->txtNote(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(table.note(1).visible);
    // Still 1, so Ctrl+F4 hid the note without asking for the program to end.
    EXPECT_EQ(host.closeRequests, 1);
}

TEST_F(NoteWindowTest, f10WithAnyModifierOpensThePopupBelowTheCaption)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")), QRect(50, 60, 400, 300));
    QTest::keyClick(w->txtNote(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu *popup = w->popupMenu()->menu();
    ASSERT_TRUE(popup->isVisible());
    // The position is the window's corner (50, 60) plus the editor's offset inside the window,
    // with 22 more downwards to get past the caption.
    EXPECT_EQ(popup->pos(), QPoint(50 + w->txtNote()->x(), 60 + 22 + w->txtNote()->y()));
    popup->hide();
}

TEST_F(NoteWindowTest, keepOnTopSetBeforeThePopupExistsShowsCheckedWhenItOpens)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")));
    w->setKeepOnTop(true);
    // Guards the premise of the test. Calling popItem before this point would build the menu and
    // make the check below meaningless.
    ASSERT_FALSE(popupBuilt(w));
    QTest::keyClick(w->txtNote(), Qt::Key_F10);
    QMenu *popup = w->popupMenu()->menu();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(popItem(w, PopupItem::KeepOnTop)->isChecked());
    popup->hide();
    // Chosen now, the item takes the note off the top again.
    popItem(w, PopupItem::KeepOnTop)->trigger();
    EXPECT_FALSE(w->keepOnTop());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(NoteWindowTest, popupCommandsGoToTheMainWindowAndLeaveTheNextKeyUnrefreshed)
{
    NoteWindow *w = addNote(QStringLiteral("text"));
    popItem(w, PopupItem::CascadeAll)->trigger();
    popItem(w, PopupItem::MainWindow)->trigger();
    // Bringing up the main window has a host call of its own, so it is counted there and does not
    // appear among the commands.
    EXPECT_EQ(host.commands, std::vector<Command>{Command::CascadeAll});
    EXPECT_EQ(host.mainWindowRequests, 1);
    EXPECT_TRUE(host.keyUpRefreshCleared);
}

// -- activation and resize

struct ActivationRow
{
    friend void PrintTo(const ActivationRow &row, std::ostream *os) { *os << row.name; }
    const char *name;
    // Where the note stands when it is activated.
    QRect bounds;
    // The rectangle expected in the state's newNote fields afterwards.
    QRect nextNote;
    // The note's own expected top left corner after activation. Its size must never change.
    QPoint position;
};

class ActivationTest : public NoteFixture, public ::testing::WithParamInterface<ActivationRow>
{
};

TEST_P(ActivationTest, activationChecksTheScreenAndMovesTheNextNoteRectangle)
{
    const ActivationRow &row = GetParam();
    fakes.screen->screenSize = QSize(1024, 768);
    NoteWindow *w = shown(addNote(QStringLiteral("text")), row.bounds);
    // Cleared so that the value 1 checked below has to come from the activation and not from
    // showing the note.
    table.currentNote = 0;
    w->handleActivation();
    EXPECT_EQ(QRect(state.newNoteLeft, state.newNoteTop, state.newNoteWidth, state.newNoteHeight),
              row.nextNote);
    EXPECT_EQ(w->bounds().topLeft(), row.position);
    EXPECT_EQ(w->bounds().size(), row.bounds.size());
    EXPECT_EQ(host.selected, 1);
    EXPECT_EQ(table.currentNote, 1);
}

// The next note is offset by the cascade step of 22, so (10, 10) gives (32, 32). From left 620 the
// note still fits, as 620 + 400 = 1020, but the next would end at 642 + 400 = 1042, past 1024, and
// starts at (0, 0). From top 500 the note itself ends at 800, past 768, so it moves to (0, 0) and
// the next one starts there too. A negative left is accepted: -50 + 22 = -28.
INSTANTIATE_TEST_SUITE_P(
    Screen, ActivationTest,
    ::testing::Values(ActivationRow{"inside", QRect(10, 10, 400, 300), QRect(32, 32, 400, 300),
                                    QPoint(10, 10)},
                      ActivationRow{"nextWouldCrossTheRightEdge", QRect(620, 10, 400, 300),
                                    QRect(0, 0, 400, 300), QPoint(620, 10)},
                      ActivationRow{"beyondTheBottom", QRect(10, 500, 400, 300),
                                    QRect(0, 0, 400, 300), QPoint(0, 0)},
                      ActivationRow{"offTheLeftIsLeftAlone", QRect(-50, 10, 400, 300),
                                    QRect(-28, 32, 400, 300), QPoint(-50, 10)}),
    rowName);

TEST_F(NoteWindowTest, activationSelectsTheNotesLine)
{
    shown(addNote());
    NoteWindow *w = shown(addNote());
    host.selected = 1;
    // Showing the two notes may already have caused refreshes, so the count is compared with its
    // value just before the call.
    int refreshes = host.refreshes;
    w->handleActivation();
    EXPECT_EQ(host.selected, 2);
    EXPECT_EQ(table.currentNote, 2);
    EXPECT_EQ(host.refreshes, refreshes + 1);
    // Resize bookkeeping has to be on once activation is over, or later resizes would go
    // unrecorded.
    EXPECT_TRUE(state.noteResizeEnabled);
}

TEST_F(NoteWindowTest, resizeBookkeepingRunsOnlyWhileEnabled)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")), QRect(30, 40, 400, 300));
    int before = w->statusPanelWidth(0);
    state.noteResizeEnabled = false;
    // An impossible mark, so that any write to the next note's position during the resize is
    // noticed.
    state.newNoteLeft = -1;
    w->resize(300, 200);
    EXPECT_EQ(w->statusPanelWidth(0), before);
    EXPECT_EQ(state.newNoteLeft, -1);
    state.noteResizeEnabled = true;
    w->resize(311, 200);
    // Half of 311 rounds down to 155 for both panels. The odd pixel belongs to neither.
    EXPECT_EQ(w->statusPanelWidth(0), 155);
    EXPECT_EQ(w->statusPanelWidth(1), 155);
    // The position of the next note follows the resized one by the cascade step.
    EXPECT_EQ(state.newNoteLeft, w->bounds().left() + 22);
    EXPECT_EQ(state.newNoteWidth, w->bounds().width());
}

// -- showing, hiding, keeping on top

TEST_F(NoteWindowTest, hidingClearsTheShownFlagExceptWhileClosingDown)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")));
    EXPECT_TRUE(table.note(1).visible);
    // Closing hides the window and does not destroy it, so the same pointer can be shown again
    // below.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(table.note(1).visible);
    w->show();
    // While the program closes, notes disappear without having been hidden by the person. The flag
    // must go on saying that the note was shown.
    state.closingDown = true;
    w->hide();
    EXPECT_TRUE(table.note(1).visible);
}

TEST_F(NoteWindowTest, goingWithTheApplicationIsNotBeingHidden)
{
    NoteWindow *w = shown(addNote(QStringLiteral("text")));
    w->hideWithApplication();
    EXPECT_FALSE(w->isVisible());
    // The table keeps saying shown although the window is gone, which sets this apart from a plain
    // hide.
    EXPECT_TRUE(table.note(1).visible);
    w->showWithApplication();
    EXPECT_TRUE(w->isVisible());
    // A note hidden by the person stays hidden when the application comes back.
    w->hide();
    w->showWithApplication();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(NoteWindowTest, keepOnTopChangesTheOwnerAndKeepsTextAndSelection)
{
    NoteWindow *w = shown(addNote(QStringLiteral("keep this text")));
    ASSERT_TRUE(w->windowHandle());
    // An ordinary note is owned by the application window. A kept-on-top note has no owner, as
    // checked after the switch.
    EXPECT_EQ(w->windowHandle()->transientParent(), host.applicationWindow());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);

    w->txtNote()->setSelection(5, 4);
    QTest::keyClick(w->txtNote(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(host.keyUpRefreshCleared);
    EXPECT_TRUE(w->keepOnTop());
    // Qt hides a widget when its window flags change, so the note has to be shown again, with its
    // bounds, text and selection as they were.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->windowType(), Qt::Window);
    ASSERT_TRUE(w->windowHandle());
    EXPECT_EQ(w->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(w->txtNote()->toPlainText(), QStringLiteral("keep this text"));
    EXPECT_EQ(w->txtNote()->selStart(), 5);
    EXPECT_EQ(w->txtNote()->selLength(), 4);
    EXPECT_EQ(w->bounds(), QRect(10, 10, 400, 300));

    w->setKeepOnTop(false);
    // Switching through the window and not through the menu must still update the item's check
    // mark.
    EXPECT_FALSE(popItem(w, PopupItem::KeepOnTop)->isChecked());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->windowHandle()->transientParent(), host.applicationWindow());
    EXPECT_EQ(w->txtNote()->selStart(), 5);
}

// -- editing

TEST_F(NoteWindowTest, insertDateTimeReplacesTheSelection)
{
    NoteWindow *w = addNote(QStringLiteral("at XX here"));
    DateTime now = DateTime::encode(2026, 3, 4, 5, 6, 7, 0);
    fakes.clock->set(now);
    // Selects the "XX" in "at XX here". The stamp replaces it and leaves the blanks on both sides.
    w->txtNote()->setSelection(3, 2);
    popItem(w, PopupItem::InsertDateTime)->trigger();
    EXPECT_EQ(w->txtNote()->toPlainText(), QStringLiteral("at ") + now.shortDate() +
                                               QStringLiteral(" - ") + now.longTime() +
                                               QStringLiteral(" here"));
}

TEST_F(NoteWindowTest, protectedTextCanBeEdited)
{
    NoteWindow *w = shown(addNote(QStringLiteral("guarded")));
    w->txtNote()->selectAll();
    // Reads the attributes, changes one and writes them back, so the other attributes of the text
    // stay as they are.
    RichEdit::CharAttributes a = w->txtNote()->selAttributes();
    a.protect = true;
    w->txtNote()->setSelAttributes(a);
    // The caret goes to the start with nothing selected, right beside protected text, so "un" has
    // to be accepted there.
    w->txtNote()->setSelection(0, 0);
    QTest::keyClicks(w->txtNote(), QStringLiteral("un"));
    EXPECT_EQ(w->txtNote()->toPlainText(), QStringLiteral("unguarded"));
}

} // namespace
