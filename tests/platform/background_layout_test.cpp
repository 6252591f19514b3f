#include "platform/text/background_layout.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Long enough that Qt lays it out in many steps: paragraphs of a few hundred characters.
QString longText(int seed)
{
    QString text;
    for (int p = 0; p < 150; ++p) {
        for (int s = 0; s < 8; ++s)
            text += QStringLiteral("Text %1, paragraph %2, a sentence of a few words. ")
                        .arg(seed)
                        .arg(p);
        text += QLatin1Char('\n');
    }
    return text;
}

class BackgroundLayoutTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { BackgroundLayout::install(); }

    void TearDown() override
    {
        BackgroundLayout::setReview({});
        editors.clear();
        QApplication::processEvents();
        EXPECT_FALSE(BackgroundLayout::pending());
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    QTextEdit *show(int seed)
    {
        auto editor = std::make_unique<QTextEdit>();
        editor->setPlainText(longText(seed));
        editor->resize(300, 200);
        editor->show();
        editors.push_back(std::move(editor));
        return editors.back().get();
    }

    // Until the steps that fell due after the texts were shown have all been taken.
    static void waitForLayouts()
    {
        QDeadlineTimer deadline(60000);
        while (!BackgroundLayout::pending() && !deadline.hasExpired())
            QApplication::processEvents();
        while (BackgroundLayout::pending() && !deadline.hasExpired())
            QApplication::processEvents();
        // The editors take the new size from a report that follows the last step.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // Laid out to the end without being asked for its whole size: asking then changes nothing.
    static void expectComplete(QTextEdit *editor)
    {
        const int maximum = editor->verticalScrollBar()->maximum();
        (void)editor->document()->documentLayout()->documentSize();
        QApplication::processEvents();
        EXPECT_EQ(editor->verticalScrollBar()->maximum(), maximum);
        EXPECT_GT(maximum, 0);
    }

    std::vector<std::unique_ptr<QTextEdit>> editors;
};

TEST_F(BackgroundLayoutTest, everyShownTextIsCompletedEvenWhenOthersGoAway)
{
    for (int n = 0; n < 12; ++n)
        show(n);
    QDeadlineTimer deadline(10000);
    while (!BackgroundLayout::pending() && !deadline.hasExpired())
        QApplication::processEvents();
    ASSERT_TRUE(BackgroundLayout::pending());
    QApplication::processEvents();
    // Texts closed while they wait are passed over.
    editors.erase(editors.begin() + 3, editors.begin() + 6);
    waitForLayouts();
    EXPECT_FALSE(BackgroundLayout::pending());
    for (const auto &editor : editors)
        expectComplete(editor.get());
}

TEST_F(BackgroundLayoutTest, aKeyTypedMeanwhileIsKeptAndTheTextsAreStillCompleted)
{
    for (int n = 0; n < 12; ++n)
        show(n);
    QTextEdit *first = editors.front().get();
    QApplication::postEvent(
        first, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    QApplication::postEvent(
        first, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    waitForLayouts();
    EXPECT_TRUE(first->toPlainText().startsWith(QLatin1String("xText 0")));
    for (const auto &editor : editors)
        expectComplete(editor.get());
}

TEST_F(BackgroundLayoutTest, aTextLaidOutAgainAtAnotherWidthIsCompletedAgain)
{
    QTextEdit *editor = show(1);
    waitForLayouts();
    const int wide = editor->verticalScrollBar()->maximum();
    // Narrower, before and after the first layout was done: each starts the layout over.
    editor->resize(250, 200);
    QApplication::processEvents();
    editor->resize(200, 200);
    waitForLayouts();
    expectComplete(editor);
    EXPECT_GT(editor->verticalScrollBar()->maximum(), wide);
}

TEST_F(BackgroundLayoutTest, aTextOutOfSightWaitsAndIsCompletedOnceItShowsAgain)
{
    bool firstHidden = false;
    QTextEdit *hidden = show(0);
    QTextEdit *twin = show(0); // the same text, in sight
    BackgroundLayout::setReview([&] {
        return [&](const QAbstractTextDocumentLayout *layout) {
            return firstHidden && layout == hidden->document()->documentLayout();
        };
    });
    waitForLayouts();

    // Narrower, so that both are laid out anew, while one of them is out of sight.
    firstHidden = true;
    hidden->resize(200, 200);
    twin->resize(200, 200);
    QDeadlineTimer deadline(60000);
    while ((!BackgroundLayout::pending() || BackgroundLayout::busy()) && !deadline.hasExpired())
        QApplication::processEvents();
    // The text in sight is completed, also when a scroll bar coming or going starts it over;
    // the one out of sight waits, untouched, for as long as it is.
    (void)twin->document()->documentLayout()->documentSize();
    while (BackgroundLayout::busy() && !deadline.hasExpired())
        QApplication::processEvents();
    EXPECT_TRUE(BackgroundLayout::pending());
    // Nothing of it falls due meanwhile, so that a program with covered notes sleeps.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const QObject *layout = hidden->document()->documentLayout();
    const auto timers = dispatcher->registeredTimers(const_cast<QObject *>(layout));
    EXPECT_FALSE(timers.isEmpty());
    for (const auto &t : timers)
        EXPECT_GT(dispatcher->remainingTime(t.timerId), 3600 * 1000) << t.interval;

    // Some window moving has the texts looked at again.
    firstHidden = false;
    twin->move(twin->pos() + QPoint(10, 10));
    waitForLayouts();
    EXPECT_EQ(hidden->verticalScrollBar()->maximum(), twin->verticalScrollBar()->maximum());
    expectComplete(hidden);
}

} // namespace
