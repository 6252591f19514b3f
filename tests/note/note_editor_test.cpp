#include "note/note_editor.h"
#include "platform/text/background_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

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

// A note's layout beyond what shows is of no use to anybody while the note is hidden, or while
// it has no scroll bars: it waits, without waking the program, and is completed once the note
// is shown or a bar turned on.
TEST(NoteEditorTest, aNoteThatShowsNothingOfItsLayoutIsLaidOutOnceItDoes)
{
    struct Case
    {
        const char *name;
        std::function<void(NoteEditor &)> hide, show;
    } cases[] = {
        {"hidden", [](NoteEditor &e) { e.hide(); }, [](NoteEditor &e) { e.show(); }},
        {"without scroll bars", [](NoteEditor &e) { e.setScrollBars(RichEdit::ScrollBars::None); },
         [](NoteEditor &e) { e.setScrollBars(RichEdit::ScrollBars::Vertical); }},
    };
    for (const Case &c : cases) {
        NoteEditor shown, waiting;
        for (NoteEditor *e : {&shown, &waiting}) {
            e->setScrollBars(RichEdit::ScrollBars::Vertical);
            e->resize(300, 200);
            e->show();
        }
        QApplication::processEvents();
        c.hide(waiting);
        // Both start over at once; the one in sight is completed, the other waits.
        for (NoteEditor *e : {&shown, &waiting})
            e->setPlainText(longText());
        waitWhile([] { return !BackgroundLayout::pending() || BackgroundLayout::busy(); });
        EXPECT_TRUE(BackgroundLayout::pending()) << c.name;

        c.show(waiting);
        waitWhile([] { return BackgroundLayout::pending(); });
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_GT(waiting.verticalScrollBar()->maximum(), 0) << c.name;
        EXPECT_EQ(waiting.verticalScrollBar()->maximum(), shown.verticalScrollBar()->maximum())
            << c.name;
    }
}

} // namespace
