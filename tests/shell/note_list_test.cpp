#include "note/note_window.h"
#include "shell/list/list_pictures.h"
#include "shell/list/note_list_delegate.h"
#include "shell/list/note_list_model.h"
#include "store/note.h"
#include "tests/shell/program_fixture.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

using NoteListTest = ProgramFixture;

// -- what a line shows

struct LookRow
{
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
    // instead of the bytes of the struct.
    friend void PrintTo(const LookRow &row, std::ostream *os) { *os << row.name; }
    const char *name;
    int alarmYear, alarmHour;
    int state;
    bool shown;
    bool alarm;
    bool openFolder;
};

// TEST_P needs a fixture that also carries the parameter interface, so the NoteListTest alias
// cannot serve here.
class RowLookTest : public ProgramFixture, public ::testing::WithParamInterface<LookRow>
{
};

TEST_P(RowLookTest, theClockFollowsTheAlarmDateAndTheFolderTheWindow)
{
    const LookRow &row = GetParam();
    startWithNotes({QStringLiteral("text")});
    // The alarm is written straight into the table's record, on 1 January of the row's year at
    // half past the row's hour. The hours are picked against the years: 1900 at 17:30 must give no
    // clock while 1901 at 1:30 must, so a test on the time of day would fail both rows.
    table().note(1).alarm = DateTime::encode(row.alarmYear, 1, 1, row.alarmHour, 30, 0, 0);
    note(1)->setWindowStateCode(row.state);
    if (!row.shown)
        note(1)->hide();
    const QModelIndex line = list()->model()->index(0, 0);
    const QPixmap alarm = line.data(NoteListModel::AlarmPictureRole).value<QPixmap>();
    // A null pixmap has the cache key 0, so a line without an alarm must yield no picture at all.
    // Comparing keys rather than pixels also requires the shared picture itself, not a copy drawn
    // to look alike.
    EXPECT_EQ(alarm.cacheKey(), row.alarm ? ListPictures::alarmClock().cacheKey() : 0);
    const QPixmap &folder =
        row.openFolder ? ListPictures::openFolder() : ListPictures::closedFolder();
    EXPECT_EQ(line.data(NoteListModel::FolderPictureRole).value<QPixmap>().cacheKey(),
              folder.cacheKey());
}

// The minimized and maximized rows are still shown, yet expect the closed folder: being visible is
// not enough for the open one. The names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, RowLookTest,
                         ::testing::Values(LookRow{"noAlarmAtAnyTimeOfItsDay", 1900, 17, 0, true,
                                                   false, true},
                                           LookRow{"aRealAlarm", 1901, 1, 0, true, true, true},
                                           LookRow{"minimized", 1900, 1, 1, true, false, false},
                                           LookRow{"maximized", 1900, 1, 2, true, false, false},
                                           LookRow{"hidden", 1900, 1, 0, false, false, false}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(NoteListTest, aLineShowsTheCaptionOfItsNotesWindowWrappedOrNotShownOrHidden)
{
    const QString paragraph =
        QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi");
    startWithNotes({paragraph, QStringLiteral("two")});
    // Narrow enough that the paragraph cannot fit on one wrapped line, otherwise both wrap
    // settings would give the same caption.
    note(1)->setBounds(QRect(10, 10, 160, 150));
    // Wrapping is switched in both directions, so a caption left over from the earlier setting is
    // noticed.
    for (bool wrap : {true, false, true}) {
        note(1)->editorControl()->setWordWrap(wrap);
        settle();
        note(1)->txtNote()->setPlainText(paragraph);
        EXPECT_EQ(list()->lines()->lineText(1), note(1)->windowTitle()) << "wrap " << wrap;
    }
    // The last pass had wrapping on, so the title must be cut short. Without this check the
    // comparisons above would also hold if wrapping never touched the caption.
    EXPECT_LT(note(1)->windowTitle().size(), paragraph.size());
    note(1)->hide();
    note(1)->txtNote()->setPlainText(paragraph + QStringLiteral("\nsecond"));
    EXPECT_EQ(list()->lines()->lineText(1), note(1)->windowTitle());
    // Wrapping is still on, but the hidden note's caption is its whole first paragraph, ending at
    // the line break before "second".
    EXPECT_EQ(list()->lines()->lineText(1), paragraph);
}

// Paints line 1 into an image the size of the row.
QImage paintLine(QListView *list, bool selected)
{
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = QRect(0, 0, 200, NoteListDelegate::rowHeight);
    // Replaces the state that initFrom read from the live widget, so focus, hover and window
    // activation cannot change the result.
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    option.font = list->font();
    option.widget = list;
    // Two pixels taller than the rectangle given to the delegate, which leaves room for a picture
    // reaching past the row. The magenta fill makes a pixel the delegate leaves unpainted differ
    // from the expected background.
    QImage image(200, NoteListDelegate::rowHeight + 2, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    list->itemDelegate()->paint(&p, option, list->model()->index(0, 0));
    return image;
}

bool sameAsPicture(const QImage &row, const QPixmap &picture, QPoint at, QColor background)
{
    // The picture is laid over the plain background first, so its transparent pixels are compared
    // too and must show the row's colour.
    QImage expected(picture.size(), QImage::Format_ARGB32);
    expected.fill(background);
    // The painter is a temporary that ends with this statement, so the image is finished before
    // its pixels are read.
    QPainter(&expected).drawPixmap(0, 0, picture);
    // The row is 14 high and the picture starts one pixel down: its last row is the next line's.
    for (int y = 0; y < picture.height() - 1; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (row.pixel(at.x() + x, at.y() + y) != expected.pixel(x, y))
                return false;
    return true;
}

TEST_F(NoteListTest, aLineShowsItsPicturesInTheirBoxesAndTheCaptionAsItIs)
{
    startWithNotes({QStringLiteral("&")});
    table().note(1).alarm = DateTime::encode(2027, 1, 1, 8, 0, 0, 0);
    QListView *l = list();
    QColor window = l->viewport()->palette().color(QPalette::Active, QPalette::Base);
    QImage row = paintLine(l, false);
    EXPECT_TRUE(sameAsPicture(row, ListPictures::alarmClock(), QPoint(3, 1), window));
    EXPECT_TRUE(sameAsPicture(row, ListPictures::openFolder(), QPoint(20, 1), window));
    // A lone "&" is no mnemonic: it is drawn.
    bool ink = false;
    // Columns 39 to 59 lie to the right of the folder picture, which starts at 20; one pixel
    // unlike the background is enough to count as drawn text.
    for (int y = 0; y < NoteListDelegate::rowHeight; ++y)
        for (int x = 39; x < 60; ++x)
            ink = ink || row.pixelColor(x, y) != window;
    EXPECT_TRUE(ink);

    // The second pass turns everything round: hidden, without alarm and selected.
    note(1)->hide();
    table().note(1).alarm = NoteTable::noAlarm();
    QColor highlight = l->viewport()->palette().color(QPalette::Active, QPalette::Highlight);
    row = paintLine(l, true);
    EXPECT_TRUE(sameAsPicture(row, ListPictures::closedFolder(), QPoint(20, 1), highlight));
    // Pixel (5, 5) lies inside the clock's box, which starts at (3, 1). Finding the highlight
    // there shows that the box is filled although no clock is drawn.
    EXPECT_EQ(row.pixelColor(5, 5), highlight);
}

// -- mouse

QPoint lineCentre(QListView *l, int line)
{
    // visualRect answers in viewport coordinates, which is why the clicks are sent to the viewport
    // and not to the list.
    return l->visualRect(l->model()->index(line - 1, 0)).center();
}

TEST_F(NoteListTest, aLeftClickShowsTheNoteAndARightClickHidesIt)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    QWidget *viewport = list()->viewport();
    QTest::mouseClick(viewport, Qt::RightButton, {}, lineCentre(list(), 1));
    EXPECT_EQ(list()->selectedLine(), 1);
    EXPECT_FALSE(note(1)->isVisible());
    // The table's own flag must follow the window, not just the window's visibility.
    EXPECT_FALSE(table().note(1).visible);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, lineCentre(list(), 1));
    EXPECT_TRUE(note(1)->isVisible());
    // With a modifier nothing is shown or hidden.
    QTest::mouseClick(viewport, Qt::RightButton, Qt::ShiftModifier, lineCentre(list(), 1));
    EXPECT_TRUE(note(1)->isVisible());
}

TEST_F(NoteListTest, aRightClickBelowTheLastLineHidesTheSelectedNote)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    // The click below hits no line, so the note it acts on has to be selected beforehand.
    list()->selectLine(1);
    QWidget *viewport = list()->viewport();
    QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(50, viewport->height() - 3));
    EXPECT_EQ(list()->selectedLine(), 1);
    EXPECT_FALSE(note(1)->isVisible());
    EXPECT_TRUE(note(2)->isVisible());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(50, viewport->height() - 3));
    EXPECT_TRUE(note(1)->isVisible());
}

TEST_F(NoteListTest, aRightClickOnAMinimizedNoteRestoresItThenHidesIt)
{
    startWithNotes({QStringLiteral("one")});
    note(1)->setWindowStateCode(Note::Minimized);
    ASSERT_TRUE(note(1)->isMinimized());
    QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, lineCentre(list(), 1));
    EXPECT_FALSE(note(1)->isMinimized());
    EXPECT_FALSE(note(1)->isVisible());
    // The window was minimized before the click, so the code must have gone back to Normal even
    // though the note ends up hidden.
    EXPECT_EQ(note(1)->windowStateCode(), Note::Normal);
}

TEST_F(NoteListTest, aClickIntoAnEmptyListDoesNothing)
{
    startWithNotes({QStringLiteral("one")});
    main->deleteAllNotes();
    // The point lies where the first line would be if the list had one.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(table().noteCount(), 0);
}

TEST_F(NoteListTest, deletingTheSelectedNoteSelectsTheLineAfterItOrElseTheOneBefore)
{
    startWithNotes({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    list()->selectLine(2);
    main->deleteNote();
    EXPECT_EQ(list()->selectedLine(), 2);
    EXPECT_EQ(list()->lines()->lineText(2), QStringLiteral("three"));
    main->deleteNote();
    EXPECT_EQ(list()->selectedLine(), 1);
    EXPECT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->lines()->lineText(1), QStringLiteral("one"));
}

// -- refreshMainState

TEST_F(NoteListTest, anEmptyListDisablesEveryCommandThatNeedsANote)
{
    startWithNotes({QStringLiteral("one")});
    main->deleteAllNotes();
    main->refreshMainState();
    EXPECT_EQ(mainPanel(0), QStringLiteral("0 Notes"));
    for (const char *name :
         {"mnuDelQuickNote", "mnuPrintQuickNote", "mnuPrintListOfNotes", "mnuSaveAll", "mnuHideAll",
          "mnuShowAll", "mnuCascadeAll", "mnuDeleteAll"})
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    for (const char *name :
         {"btnDel", "btnPrn", "btnSaveAll", "btnHideAll", "btnShowAll", "btnCascadeAll"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    // Making a note needs no existing one, so this button shows that the refresh does not simply
    // disable everything.
    EXPECT_TRUE(button("btnNew")->isEnabled());
}

TEST_F(NoteListTest, anEmptySelectedNoteDisablesOnlyPrint)
{
    startWithNotes({QStringLiteral("one"), QString()});
    list()->selectLine(0);
    main->refreshMainState();
    EXPECT_EQ(list()->selectedLine(), 1);
    EXPECT_TRUE(item("mnuPrintQuickNote")->isEnabled());
    list()->selectLine(2);
    main->refreshMainState();
    EXPECT_EQ(mainPanel(0), QStringLiteral("2 Notes"));
    EXPECT_FALSE(item("mnuPrintQuickNote")->isEnabled());
    EXPECT_FALSE(button("btnPrn")->isEnabled());
    EXPECT_TRUE(item("mnuDelQuickNote")->isEnabled());
    EXPECT_TRUE(button("btnDel")->isEnabled());
    // A note without text still gets a visible caption in the list.
    EXPECT_EQ(list()->lines()->lineText(2), QStringLiteral(" ..."));
}

// The main window follows the table by itself: what is typed into the selected note, and notes
// that come and go, are in its state without a refresh asked for.
TEST_F(NoteListTest, theMainStateFollowsTextTypedAndNotesAddedWithoutARefresh)
{
    startWithNotes({QStringLiteral("one"), QString()});
    list()->selectLine(2);
    main->refreshMainState();
    // Printing must be disabled at this point, or the checks after the typing would prove nothing.
    ASSERT_FALSE(item("mnuPrintQuickNote")->isEnabled());
    note(2)->txtNote()->insertPlainText(QStringLiteral("now with text"));
    EXPECT_TRUE(item("mnuPrintQuickNote")->isEnabled());
    EXPECT_TRUE(button("btnPrn")->isEnabled());
    // Appends to the table directly instead of through newQuickNote, so the main window can learn
    // of the note only from the table.
    table().append(DateTime());
    EXPECT_EQ(mainPanel(0), QStringLiteral("3 Notes"));
    EXPECT_EQ(list()->count(), 3);
}

} // namespace
