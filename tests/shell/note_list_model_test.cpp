/*
 * Checks the model behind the note list on its own, without windows: notes are changed through the
 * table and their documents, and the model's rows, texts, pictures and signals are compared. The
 * table counts notes from 1 and the model counts rows from 0, so note 2 is row 1. Title changes
 * are gathered and reported later from the event loop, which is why those checks wait or process
 * events. Changes of alarm and window state are reported at once.
 */
#include "shell/list/list_pictures.h"
#include "shell/list/note_list_model.h"
#include "store/note.h"
#include "store/note_table.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class NoteListModelTest : public ::testing::Test
{
protected:
    // The text is set before the note joins the table, so the new row has its title from the
    // start.
    Note *add(const QString &text)
    {
        auto note = std::make_unique<Note>();
        note->document().setPlainText(text);
        // Taken before the move, which leaves the unique pointer empty. It stays usable because
        // the table keeps the note alive.
        Note *added = note.get();
        table.append(std::move(note));
        return added;
    }

    QStringList lines() const
    {
        QStringList all;
        for (int row = 0; row < model.rowCount(); ++row)
            all << model.index(row).data().toString();
        return all;
    }

    // The rows a signal named, as "first-last".
    static QStringList ranges(const QSignalSpy &spy)
    {
        // The row signals carry the parent, the first row and the last row, so the numbers are
        // arguments 1 and 2.
        QStringList all;
        for (const QList<QVariant> &args : spy)
            all << QStringLiteral("%1-%2").arg(args.at(1).toInt()).arg(args.at(2).toInt());
        return all;
    }

    // Inserts one character at a time, so the document reports a change for each, as with real
    // keys.
    static void typeAtEnd(QTextDocument *doc, const QString &text)
    {
        QTextCursor c(doc);
        c.movePosition(QTextCursor::End);
        for (QChar ch : text)
            c.insertText(QString(ch));
    }

    NoteTable table;
    // Notes out of the table live on, as a deleted note does beside its hidden window.
    std::vector<std::unique_ptr<Note>> gone;
    // Declared after the table it works on, so it is built later and destroyed earlier.
    NoteListModel model{table};
};

TEST_F(NoteListModelTest, rowsFollowNotesAppendedRemovedAndClearedWithoutAReset)
{
    // The spies have to exist before the first note is added, or its signal would be missed.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    for (const char *text : {"one", "two", "three", "four"})
        add(QString::fromLatin1(text));
    EXPECT_EQ(ranges(inserted), QStringList({"0-0", "1-1", "2-2", "3-3"}));
    EXPECT_EQ(lines(), QStringList({"one", "two", "three", "four"}));

    // A note from the middle takes its own line; the later lines move up with their notes.
    gone.push_back(table.remove(2));
    // Note 2 was row 1, and only that row is reported. The notes behind it change their numbers
    // without signals of removal.
    EXPECT_EQ(ranges(removed), QStringList({"1-1"}));
    EXPECT_EQ(lines(), QStringList({"one", "three", "four"}));

    add(QStringLiteral("five"));
    EXPECT_EQ(ranges(inserted).last(), QStringLiteral("3-3"));
    EXPECT_EQ(model.lineText(4), QStringLiteral("five"));
    // A number past the last note gives an empty text.
    EXPECT_EQ(model.lineText(5), QString());

    // The table hands its notes over; keeping them in gone lets them live on until the test ends.
    for (std::unique_ptr<Note> &note : table.clear())
        gone.push_back(std::move(note));
    // All four rows go in one signal and not in four.
    EXPECT_EQ(ranges(removed).last(), QStringLiteral("0-3"));
    EXPECT_EQ(model.rowCount(), 0);
    // A reset would make an attached view drop its selection and current row, so the model has to
    // get by with row signals.
    EXPECT_EQ(reset.size(), 0);
}

TEST_F(NoteListModelTest, typingUpdatesTheTitleOncePerPassAndOnlyWhenItChanges)
{
    add(QStringLiteral("first"));
    Note *note = add(QString());
    // An empty note still gets a visible line.
    EXPECT_EQ(model.lineText(2), QStringLiteral(" ..."));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    typeAtEnd(&note->document(), QStringLiteral("Tom & Jerry"));
    // Read between the keys and the update, the line is already the new one.
    EXPECT_EQ(model.lineText(2), QStringLiteral("Tom & Jerry"));
    // The eleven inserted characters have not been reported yet. They lead to a single signal once
    // the event loop runs.
    EXPECT_EQ(changed.size(), 0);
    QTRY_COMPARE(changed.size(), 1);
    EXPECT_EQ(changed[0].at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed[0].at(1).toModelIndex().row(), 1);
    // The title is also part of what a screen reader hears, so both roles are named.
    EXPECT_EQ(changed[0].at(2).value<QList<int>>(),
              QList<int>({Qt::DisplayRole, Qt::AccessibleTextRole}));

    // Text below the first line leaves the title as it is.
    typeAtEnd(&note->document(), QStringLiteral("\nmore"));
    // Lets a pending update run; without this an unchanged count would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model.lineText(2), QStringLiteral("Tom & Jerry"));

    // Emptied lines before the text are skipped.
    note->document().setPlainText(QStringLiteral("\n\nthird"));
    QTRY_COMPARE(changed.size(), 2);
    EXPECT_EQ(model.lineText(2), QStringLiteral("third"));
    EXPECT_EQ(model.lineText(1), QStringLiteral("first"));
}

TEST_F(NoteListModelTest, aShownWrappedNoteGivesItsFirstLaidOutLineAHiddenOneItsParagraph)
{
    const QString paragraph =
        QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa");
    Note *note = add(paragraph);
    // An editor on the screen gives its document the width it wraps at.
    note->document().setTextWidth(120);
    // Setting the text again, now with a width of 120, makes the model work out the title from the
    // wrapped lines.
    note->document().setPlainText(paragraph);
    QCoreApplication::processEvents();
    const QString shown = model.lineText(1);
    EXPECT_LT(shown.size(), paragraph.size());
    // Trimmed because a wrapped line can end in the space at which it was broken.
    EXPECT_TRUE(paragraph.startsWith(shown.trimmed()));

    table.note(1).setVisible(false);
    // The document keeps its width, but for a hidden note the title is the whole paragraph.
    note->document().setPlainText(paragraph);
    QTRY_COMPARE(model.lineText(1), paragraph);
}

TEST_F(NoteListModelTest, aDocumentHandedToTheNoteIsTheOneWatched)
{
    Note *note = add(QString());
    // A QPointer turns null when its object is destroyed, which shows that the note frees its
    // former document.
    QPointer<QTextDocument> old = &note->document();
    auto *loaded = new QTextDocument;
    loaded->setPlainText(QStringLiteral("loaded"));
    note->setDocument(std::unique_ptr<QTextDocument>(loaded));
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(model.lineText(1), QStringLiteral("loaded"));
    // Created after the exchange, so it counts just the edit of the new document.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    loaded->setPlainText(QStringLiteral("edited"));
    QTRY_COMPARE(changed.size(), 1);
    EXPECT_EQ(model.lineText(1), QStringLiteral("edited"));
}

TEST_F(NoteListModelTest, theAlarmAndFolderPicturesFollowTheTableAndAChangeIsReportedForItsRow)
{
    add(QStringLiteral("one"));
    Note *second = add(QStringLiteral("two"));
    // Compares pictures by cache key, which is equal for copies of the same pixmap. A row without
    // a picture gives a null pixmap, whose key is 0.
    auto picture = [this](int row, int role) {
        return model.index(row).data(role).value<QPixmap>().cacheKey();
    };
    EXPECT_EQ(picture(1, NoteListModel::AlarmPictureRole), 0);
    EXPECT_EQ(picture(1, NoteListModel::FolderPictureRole), ListPictures::openFolder().cacheKey());
    // A screen reader hears the pictures in words.
    auto spoken = [this](int row) { return model.index(row).data(Qt::AccessibleTextRole); };
    EXPECT_EQ(spoken(1), QStringLiteral("two, shown"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    const DateTime alarm = DateTime::encode(2027, 3, 4, 8, 0, 0, 0);
    // The present repeat value is passed back in, so nothing but the time changes.
    table.note(2).setAlarm(alarm, table.note(2).repeat);
    EXPECT_EQ(picture(1, NoteListModel::AlarmPictureRole), ListPictures::alarmClock().cacheKey());
    // Checked without waiting, as this signal comes during setAlarm itself.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed[0].at(2).value<QList<int>>(),
              QList<int>({NoteListModel::AlarmPictureRole, NoteListModel::FolderPictureRole,
                          Qt::AccessibleTextRole}));
    EXPECT_EQ(spoken(1), QStringLiteral("two, shown, alarm ") + alarm.shortDate() +
                             QLatin1Char(' ') + alarm.shortTime());

    // An alarm moved to another time leaves the pictures as they are, not the words.
    const DateTime later = DateTime::encode(2027, 3, 5, 9, 30, 0, 0);
    table.note(2).setAlarm(later, table.note(2).repeat);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[1].at(2).value<QList<int>>(), QList<int>({Qt::AccessibleTextRole}));
    EXPECT_EQ(spoken(1), QStringLiteral("two, shown, alarm ") + later.shortDate() +
                             QLatin1Char(' ') + later.shortTime());
    // Forgets the two alarm signals, so the count below starts at zero.
    changed.clear();

    second->setWindowState(Note::Minimized);
    EXPECT_EQ(picture(1, NoteListModel::FolderPictureRole),
              ListPictures::closedFolder().cacheKey());
    table.note(2).setVisible(false);
    // The window state is normal again, but the note is hidden, and either of the two is enough
    // for a closed folder.
    second->setWindowState(Note::Normal);
    EXPECT_EQ(picture(1, NoteListModel::FolderPictureRole),
              ListPictures::closedFolder().cacheKey());
    // Only the minimizing is reported. Hiding the note and then restoring its state leave the
    // folder closed, so neither adds a signal.
    EXPECT_EQ(changed.size(), 1) << "minimized; hidden as well changes nothing";
    EXPECT_TRUE(spoken(1).toString().startsWith(QStringLiteral("two, hidden, alarm ")));
    for (const QList<QVariant> &args : changed)
        EXPECT_EQ(args.at(0).toModelIndex().row(), 1);
}

} // namespace
