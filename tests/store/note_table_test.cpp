/*
 * Checks which signals a table of notes sends, and under which numbers, as notes go in, change and
 * leave. Signal handlers in the fixture turn each signal into one line of text, and the tests
 * compare the collected lines with the expected list, so a missing, extra or misordered signal
 * fails. Notes taken out are kept alive by the fixture, which lets a test go on changing them and
 * see that the table stays silent.
 */
#include "store/note.h"
#include "store/note_table.h"

#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// What the table told, one line a signal, in the order it told it.
class NoteTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handlers are connected before a test body runs, so the list also holds the lines
        // from a test's own setup. A test that cares about later signals clears the list first.
        QObject::connect(&table, &NoteTable::notesInserted, [this](int first, int last) {
            told << QStringLiteral("in %1-%2").arg(first).arg(last);
        });
        QObject::connect(&table, &NoteTable::notesRemoved, [this](int first, int last) {
            told << QStringLiteral("out %1-%2").arg(first).arg(last);
        });
        QObject::connect(&table, &NoteTable::noteChanged, [this](int n, NoteChanges what) {
            told << QStringLiteral("%1 changed %2").arg(n).arg(int(what), 2, 16, QLatin1Char('0'));
        });
    }

    // Builds the line expected for a single change. The format must stay the same as in the
    // noteChanged handler: the number, then the flags as at least two hex digits padded with zero,
    // so a flag value of 8 reads "08".
    static QString change(int n, NoteChange what)
    {
        return QStringLiteral("%1 changed %2").arg(n).arg(int(what), 2, 16, QLatin1Char('0'));
    }

    NoteTable table;
    QStringList told;
    // Owns the notes that remove() and clear() hand back, so references to them or to their
    // documents stay valid until the test ends.
    std::vector<std::unique_ptr<Note>> gone;
};

TEST_F(NoteTableTest, notesInAndOutAreToldWithTheNumbersTheyHadAndClearingIsOneRange)
{
    for (int i = 0; i < 4; ++i)
        table.append(DateTime());
    gone.push_back(table.remove(2));
    // There is no note 9 among the three left: the result is null and no line is added to the
    // list.
    EXPECT_EQ(table.remove(9), nullptr);
    for (std::unique_ptr<Note> &note : table.clear())
        gone.push_back(std::move(note));
    EXPECT_EQ(told, QStringList({"in 1-1", "in 2-2", "in 3-3", "in 4-4", "out 2-2", "out 1-3"}));
    EXPECT_EQ(gone.size(), 4u);
}

TEST_F(NoteTableTest, aChangeOfANoteInTheTableIsToldWithWhatChangedAndOnlyWhenItDid)
{
    struct Case
    {
        const char *name;
        std::function<void(Note &)> change;
        NoteChange what;
    };
    const DateTime friday = DateTime::encode(2027, 1, 8, 9, 30, 0, 0);
    // The cases run in this order on the same note, so each finds what the earlier ones left. The
    // formatting works on the "x" typed before it, and setting the repeat passes on the alarm set
    // one case earlier, so that just one of the two values differs.
    const std::vector<Case> cases = {
        {"typed", [](Note &n) { QTextCursor(&n.document()).insertText(QStringLiteral("x")); },
         NoteChange::Text},
        {"formatted",
         [](Note &n) {
             QTextCursor c(&n.document());
             c.select(QTextCursor::Document);
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             c.mergeCharFormat(bold);
         },
         NoteChange::Text},
        {"documentReplaced",
         [](Note &n) {
             auto doc = std::make_unique<QTextDocument>();
             doc->setPlainText(QStringLiteral("loaded"));
             n.setDocument(std::move(doc));
         },
         NoteChange::Text},
        {"moved", [](Note &n) { n.setBounds(n.bounds.translated(5, 0)); }, NoteChange::Bounds},
        {"minimized", [](Note &n) { n.setWindowState(Note::Minimized); }, NoteChange::State},
        {"updated", [&](Note &n) { n.setUpdated(friday); }, NoteChange::Updated},
        {"alarmSet", [&](Note &n) { n.setAlarm(friday, n.repeat); }, NoteChange::Alarm},
        {"repeatSet", [](Note &n) { n.setAlarm(n.alarm, QStringLiteral("01000000")); },
         NoteChange::Alarm},
        {"hidden", [](Note &n) { n.setVisible(false); }, NoteChange::Visibility},
    };
    table.append(DateTime());
    table.append(DateTime());
    for (const Case &c : cases) {
        told.clear();
        // A full comparison of the list: one call must give exactly one signal, for note 2 and
        // with just this flag, even where a whole document is replaced.
        c.change(table.note(2));
        EXPECT_EQ(told, QStringList({change(2, c.what)})) << c.name;
    }
    // Each value again, as it already is: nothing changed, nothing is told.
    told.clear();
    Note &note = table.note(2);
    note.setBounds(note.bounds);
    note.setWindowState(note.windowState);
    note.setUpdated(note.updated);
    note.setAlarm(note.alarm, note.repeat);
    note.setVisible(note.visible);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char(',')).toStdString();
}

TEST_F(NoteTableTest, aNoteIsToldUnderItsNumberOfNowAndNotAtAllOnceOutOfTheTable)
{
    table.append(DateTime());
    table.append(DateTime());
    Note &second = table.note(2);
    QTextDocument &firstText = table.note(1).document();
    // The second note moves up to number 1 here, while the first lives on in the list of removed
    // notes. Both references taken above therefore still hold, and of the three changes below just
    // the one to the second note is told, as "1 changed".
    gone.push_back(table.remove(1));
    told.clear();
    second.setVisible(false);
    QTextCursor(&firstText).insertText(QStringLiteral("typed into a deleted note"));
    gone.back()->setBounds(QRect(1, 2, 3, 4));
    EXPECT_EQ(told, QStringList({change(1, NoteChange::Visibility)}));
}

TEST_F(NoteTableTest, aNoteMadeBeforeItGoesInIsToldOnlyAsInserted)
{
    // Bounds and text are set while the note belongs to no table, as when one is loaded. Going in
    // must not report those earlier changes afterwards.
    auto note = std::make_unique<Note>();
    note->setBounds(QRect(1, 2, 3, 4));
    QTextCursor(&note->document()).insertText(QStringLiteral("loaded"));
    table.append(std::move(note));
    EXPECT_EQ(told, QStringList({"in 1-1"}));
}

} // namespace
