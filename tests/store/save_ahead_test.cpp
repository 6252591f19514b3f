#include "platform/text/date_time.h"
#include "store/note.h"
#include "store/note_table.h"
#include "store/save_ahead.h"

#include <QTextDocument>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// What is made ahead is written only for the note and trailer it was made for, each once: a
// trailer that changed since (the note moved, or its alarm went) makes the save make the
// contents again.
TEST(SaveAheadTest, givesTheContentsOnlyForTheNoteAndTrailerTheyWereMadeFor)
{
    NoteTable table;
    const DateTime now = DateTime::encode(2027, 1, 4, 12, 0, 0, 0);
    Note &a = table.note(table.append(now));
    Note &b = table.note(table.append(now));
    Note &other = table.note(table.append(now));
    a.document().setPlainText(QStringLiteral("alpha"));
    b.document().setPlainText(QStringLiteral("bravo"));
    SaveAhead ahead({{&a, QStringLiteral("ta")}, {&b, QStringLiteral("tb")}},
                    [](const QTextDocument &doc, const QString &trailer) {
                        return (doc.toPlainText() + u'|' + trailer).toUtf8();
                    });

    EXPECT_EQ(ahead.take(b, QStringLiteral("tb")), QByteArray("bravo|tb"));
    EXPECT_EQ(ahead.take(b, QStringLiteral("tb")), std::nullopt);
    EXPECT_EQ(ahead.take(other, QStringLiteral("ta")), std::nullopt);
    EXPECT_EQ(ahead.take(a, QStringLiteral("changed")), std::nullopt);
}

// A save that stops at its first note leaves the rest unmade, and the documents go only once
// the note being made is done (under the address sanitizer, a read of a gone one fails).
TEST(SaveAheadTest, endsWithoutTheRestTakenBeforeTheDocumentsGo)
{
    NoteTable table;
    std::vector<SaveAhead::Item> items;
    for (int i = 0; i < 50; ++i) {
        Note &n = table.note(table.append(DateTime::encode(2027, 1, 4, 12, 0, 0, 0)));
        n.document().setPlainText(QString(10000, u'x'));
        items.push_back({&n, QString()});
    }
    SaveAhead ahead(std::move(items), [](const QTextDocument &doc, const QString &) {
        return doc.toPlainText().toUtf8();
    });
    EXPECT_EQ(ahead.take(table.note(1), QString())->size(), 10000);
}

} // namespace
