#include "note/note_editor.h"
#include "platform/background_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QString longText()
{
    QString text;
    for (int p = 0; p < 150; ++p) {
        for (int s = 0; s < 8; ++s)
            text += QStringLiteral("Paragraph %1, a sentence of a few words. ").arg(p);
        text += QLatin1Char('\n');
    }
    return text;
}

void waitWhile(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(60000);
    while (condition() && !deadline.hasExpired())
        QApplication::processEvents();
}

// A hidden note's layout is of no use to anybody until it shows: it waits, without waking the
// program, and is completed once the note is shown.
TEST(NoteEditorTest, aHiddenNoteIsLaidOutOnceItIsShown)
{
    NoteEditor shown, hidden;
    for (NoteEditor *e : {&shown, &hidden}) {
        e->resize(300, 200);
        e->show();
    }
    QApplication::processEvents();
    hidden.hide();
    // Both start over at once; the one in sight is completed, the hidden one waits.
    for (NoteEditor *e : {&shown, &hidden})
        e->setPlainText(longText());
    waitWhile([] { return !BackgroundLayout::pending() || BackgroundLayout::busy(); });
    EXPECT_TRUE(BackgroundLayout::pending());

    hidden.show();
    waitWhile([] { return BackgroundLayout::pending(); });
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_GT(hidden.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(hidden.verticalScrollBar()->maximum(), shown.verticalScrollBar()->maximum());
}

} // namespace
