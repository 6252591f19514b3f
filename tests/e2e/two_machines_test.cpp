// One person's notes on two computers, each running the program, kept in step by Syncthing.
#include "tests/e2e/two_machines.h"

#include <QElapsedTimer>

#include <cstdio>
#include <ostream>

namespace {

QString exactly(const QString &title)
{
    return QLatin1Char('^') + title + QLatin1Char('$');
}

TEST_F(TwoMachines, typingOnOneIsShownInTheSameNotesWindowOnTheOtherWithoutARestart)
{
    putNotes({QStringLiteral("groceries"), QStringLiteral("dentist")});
    startAll();
    if (HasFatalFailure())
        return;
    const QString onB = b.window(exactly(QStringLiteral("groceries")));
    ASSERT_FALSE(onB.isEmpty());
    ASSERT_TRUE(
        a.typeAtEnd(a.window(exactly(QStringLiteral("groceries"))), QStringLiteral(" and bread")));
    QElapsedTimer sinceLastKey;
    sinceLastKey.start();
    ASSERT_TRUE(
        b.waitFor([&] { return b.title(onB) == QLatin1String("groceries and bread"); }, 15000))
        << b.screenshot(QStringLiteral("typed-on-a")).toStdString() << "\n"
        << whatEachHolds();
    std::printf("[ figure ] the last key on A was shown in B's window %lld ms later\n",
                static_cast<long long>(sinceLastKey.elapsed()));
    EXPECT_EQ(b.noteWindows().size(), 2);
    EXPECT_TRUE(b.shown(exactly(QStringLiteral("dentist"))));
}

TEST_F(TwoMachines, theSameNoteChangedOnBothWhileApartKeepsBothTextsOnBoth)
{
    putNotes({QStringLiteral("groceries"), QStringLiteral("dentist")});
    startAll();
    if (HasFatalFailure())
        return;
    pauseSync();
    ASSERT_TRUE(
        a.typeAtEnd(a.window(exactly(QStringLiteral("groceries"))), QStringLiteral(" bread")));
    ASSERT_TRUE(
        b.typeAtEnd(b.window(exactly(QStringLiteral("groceries"))), QStringLiteral(" milk")));
    // Each has written its own version before they meet again.
    ASSERT_TRUE(a.waitFor(
        [this] {
            return !filesHolding(a, "groceries bread").isEmpty() &&
                   !filesHolding(b, "groceries milk").isEmpty();
        },
        15000))
        << whatEachHolds();
    resumeSync();
    ASSERT_TRUE(settled(90000, 5000)) << whatEachHolds();
    for (SyncedMachine *m : {&a, &b}) {
        SCOPED_TRACE(m->name.toStdString());
        EXPECT_EQ(m->conflictCopies().join(u' ').toStdString(), "");
        EXPECT_EQ(filesHolding(*m, "groceries bread").size(), 1);
        EXPECT_EQ(filesHolding(*m, "groceries milk").size(), 1);
        EXPECT_EQ(filesHolding(*m, "dentist").size(), 1);
        EXPECT_EQ(m->noteFiles().size(), 3) << whatEachHolds();
        EXPECT_TRUE(m->waitFor(
            [m] {
                return m->shown(exactly(QStringLiteral("groceries bread"))) &&
                       m->shown(exactly(QStringLiteral("groceries milk")));
            },
            10000))
            << m->screenshot(m->name + QStringLiteral("-both-versions")).toStdString();
    }
}

// What each machine does to the note while the two are apart: the window moves to a place of
// its own, or is hidden.
struct ApartChange
{
    const char *name;
    bool hideOnA, hideOnB;
};

void PrintTo(const ApartChange &change, std::ostream *os)
{
    *os << change.name;
}

class PlaceChangedOnBoth : public TwoMachines, public ::testing::WithParamInterface<ApartChange>
{
protected:
    // Moves or hides the note's window, and waits until the machine has written its file.
    bool change(SyncedMachine &m, bool hide, const QString &id, QPoint to)
    {
        const QByteArray before = m.noteFiles().value(QStringLiteral("1.HQN"));
        if (hide) {
            if (!m.focus(id))
                return false;
            m.key(QStringLiteral("ctrl+F4"));
        } else {
            m.run(QStringLiteral("xdotool"),
                  {QStringLiteral("windowmove"), QStringLiteral("--sync"), id,
                   QString::number(to.x()), QString::number(to.y())});
        }
        // Save All writes it at once, where the program would otherwise wait.
        return m.fileMenu(QStringLiteral("v")) &&
               m.waitFor(
                   [&] {
                       const QByteArray now = m.noteFiles().value(QStringLiteral("1.HQN"));
                       return !now.isEmpty() && now != before;
                   },
                   15000);
    }
};

// The text is the same on both: one note comes back, whichever place or visibility wins.
TEST_P(PlaceChangedOnBoth, leavesOneNoteOnBoth)
{
    putNotes({QStringLiteral("groceries")});
    startAll();
    if (HasFatalFailure())
        return;
    const QString onA = a.window(exactly(QStringLiteral("groceries")));
    const QString onB = b.window(exactly(QStringLiteral("groceries")));
    pauseSync();
    ASSERT_TRUE(change(a, GetParam().hideOnA, onA, {500, 300})) << whatEachHolds();
    ASSERT_TRUE(change(b, GetParam().hideOnB, onB, {300, 400})) << whatEachHolds();
    resumeSync();
    ASSERT_TRUE(settled(90000, 5000)) << whatEachHolds();
    for (SyncedMachine *m : {&a, &b}) {
        SCOPED_TRACE(m->name.toStdString());
        EXPECT_EQ(m->conflictCopies().join(u' ').toStdString(), "");
        EXPECT_EQ(filesHolding(*m, "groceries").size(), 1) << whatEachHolds();
        EXPECT_EQ(m->noteWindows(false).size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(TwoMachines, PlaceChangedOnBoth,
                         ::testing::Values(ApartChange{"movedOnBoth", false, false},
                                           ApartChange{"movedOnAHiddenOnB", false, true}),
                         [](const ::testing::TestParamInfo<ApartChange> &row) {
                             return row.param.name;
                         });

// A Delete of note 3 on A while B types into note 5: the renumbering after the Delete meets B's
// save of the note that moved. The two are in touch or apart, and afterwards the person may hide
// the note that moved on A and Save All on both, which writes every note under its number.
struct DeleteCase
{
    const char *name;
    bool apart;
    bool thenSaveAll;
};

void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeleteWhileTheOtherTypes : public TwoMachines,
                                 public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeleteWhileTheOtherTypes, keepsTheOthersTypingAndEveryOtherNoteOnBoth)
{
    const QStringList labels{QStringLiteral("one"),   QStringLiteral("two"),
                             QStringLiteral("three"), QStringLiteral("four"),
                             QStringLiteral("five"),  QStringLiteral("six")};
    putNotes(labels);
    startAll();
    if (HasFatalFailure())
        return;
    const bool apart = GetParam().apart;
    if (apart)
        pauseSync();
    ASSERT_TRUE(a.focus(a.window(exactly(QStringLiteral("three")))));
    a.key(QStringLiteral("ctrl+d"));
    ASSERT_TRUE(
        a.waitFor([this] { return !a.window(QStringLiteral("^Confirm$")).isEmpty(); }, 10000));
    a.key(QStringLiteral("alt+y"));
    ASSERT_TRUE(
        b.typeAtEnd(b.window(exactly(QStringLiteral("five"))), QStringLiteral(" typed on B")));
    ASSERT_TRUE(a.waitFor([this] { return !a.shown(exactly(QStringLiteral("three"))); }, 10000));
    ASSERT_TRUE(b.waitFor([this] { return !filesHolding(b, "five typed on B").isEmpty(); }, 15000))
        << whatEachHolds();
    if (apart)
        resumeSync();
    if (GetParam().thenSaveAll) {
        ASSERT_TRUE(a.focus(a.window(QStringLiteral("^five"))));
        a.key(QStringLiteral("ctrl+F4"));
        ASSERT_TRUE(b.fileMenu(QStringLiteral("v")));
        ASSERT_TRUE(a.fileMenu(QStringLiteral("v")));
    }
    ASSERT_TRUE(settled(90000, 5000)) << whatEachHolds();

    // Hidden on A, so on B too once A's Save All wrote it.
    const int shownNotes = GetParam().thenSaveAll ? 4 : 5;
    for (SyncedMachine *m : {&a, &b}) {
        SCOPED_TRACE(m->name.toStdString());
        EXPECT_EQ(m->conflictCopies().join(u' ').toStdString(), "");
        EXPECT_EQ(filesHolding(*m, "five typed on B").size(), 1);
        for (const QString &label : labels)
            EXPECT_EQ(filesHolding(*m, label.toLatin1()).size(),
                      label == QLatin1String("three") ? 0 : 1)
                << label.toStdString() << "\n"
                << whatEachHolds();
        EXPECT_TRUE(m->waitFor(
            [m, shownNotes] {
                return !m->shown(exactly(QStringLiteral("three"))) &&
                       m->noteWindows().size() == shownNotes;
            },
            10000))
            << m->screenshot(m->name + QStringLiteral("-after-delete")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(TwoMachines, DeleteWhileTheOtherTypes,
                         ::testing::Values(DeleteCase{"inTouch", false, false},
                                           DeleteCase{"apart", true, false},
                                           DeleteCase{"inTouchThenSaveAll", false, true}),
                         [](const ::testing::TestParamInfo<DeleteCase> &row) {
                             return row.param.name;
                         });

} // namespace
