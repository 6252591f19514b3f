/*
 * Drives the help viewer over a copy of the built help and checks its contents list, topic pages,
 * search, index, closing and error reports. Each test gets a fresh temporary folder and viewer
 * from the fixture; open() shows the contents page and hands back the window, whose engine, tabs
 * and named child widgets the test then works. Contents, index and search results are built in the
 * background, so tests wait for them before reading. TearDown quits the viewer and expects no
 * visible top-level window, which makes a clean shutdown part of each test.
 */
#include "setup/help_window.h"
#include "setup/qt_help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

const QString builtHelp = QStringLiteral(HN_PROGRAM_DIR "/HNOTES95.HLP");
const QString builtCollection = QStringLiteral(HN_PROGRAM_DIR "/HNOTES95.CNT");

// The scheme, namespace, folder and any fragment are dropped, so "alarms.html#repeat" compares
// equal to "alarms.html".
QString page(const QUrl &url)
{
    return url.fileName();
}

// A program folder holding the help under names of another spelling than the program asks for,
// as a disk that keeps names in lower case would.
class HelpViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(builtHelp, folder.filePath("hnotes95.hlp")));
        ASSERT_TRUE(QFile::copy(builtCollection, folder.filePath("hnotes95.cnt")));
    }

    void TearDown() override
    {
        viewer.quit();
        EXPECT_TRUE(visibleWindows().isEmpty());
    }

    // On a file system that tells case apart this name matches no file in the folder, so the
    // viewer has to search for it regardless of case.
    QString helpFile() const { return folder.filePath("HNotes95.hlp"); }

    // An empty string from showContents means success. The reference is good only until quit(),
    // after which window() is null.
    HelpWindow &open()
    {
        EXPECT_EQ(viewer.showContents(helpFile(), 10), QString());
        return *viewer.window();
    }

    static QWidgetList visibleWindows()
    {
        QWidgetList shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << w;
        return shown;
    }

    // Declared before the viewer and so destroyed after it: the help files outlive whatever has
    // them open.
    QTemporaryDir folder;
    QtHelpViewer viewer;
};

TEST_F(HelpViewerTest, theBuiltHelpListsEveryPageInItsContents)
{
    HelpWindow &help = open();
    QHelpContentModel *contents = help.engine().contentModel();
    // Both conditions are needed: before the build starts nothing is being created either, but the
    // model has no rows yet.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !contents->isCreatingContents() && contents->rowCount() > 0; }));
    QStringList listed;
    // A std::function, since the walk has to call itself by name; it goes depth first through
    // nested chapters.
    std::function<void(QHelpContentItem *)> walk = [&](QHelpContentItem *item) {
        listed << page(item->url());
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int row = 0; row < contents->rowCount(); ++row)
        walk(contents->contentItemAt(contents->index(row, 0)));

    const QString ns = help.engine().registeredDocumentations().value(0);
    const QList<QUrl> files = help.engine().files(ns, QString(), QStringLiteral("html"));
    // Without a lower bound the loop below would pass on an empty list.
    ASSERT_GE(files.size(), 10);
    for (const QUrl &file : files)
        EXPECT_TRUE(listed.contains(page(file))) << page(file).toStdString();
}

TEST_F(HelpViewerTest, opensOnTheContentsPageWhateverTheFilesSpelling)
{
    HelpWindow &help = open();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.windowTitle(), "Harlix Notes 95 Help");
    EXPECT_EQ(help.tabs()->currentIndex(), 0);
    EXPECT_EQ(page(help.currentTopic()), "index.html");
    auto *topic = help.findChild<QTextBrowser *>("txtTopic");
    ASSERT_NE(topic, nullptr);
    EXPECT_TRUE(topic->toPlainText().contains("Harlix Notes 95 Help"));
    // The page is shown in the help's own style: its headings are dark red.
    QTextFragment heading = topic->document()->begin().begin().fragment();
    EXPECT_EQ(heading.text(), "Harlix Notes 95 Help");
    // 0x80 is 128 of 255, half-strength red.
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0x80, 0, 0));
    // The page's links lead on within the help.
    topic->setSource(QUrl(QStringLiteral("keys.html")));
    EXPECT_TRUE(topic->toPlainText().contains("Ctrl+F4"));

    // Asking again, from a page further on, goes back to the contents.
    help.tabs()->setCurrentIndex(2);
    EXPECT_EQ(viewer.showContents(helpFile(), 10), QString());
    // Compared by address: the open window is reused, not replaced by a second one.
    EXPECT_EQ(viewer.window(), &help);
    EXPECT_EQ(help.tabs()->currentIndex(), 0);
    EXPECT_EQ(page(help.currentTopic()), "index.html");
}

TEST_F(HelpViewerTest, aSearchForAlarmFindsTheAlarmPage)
{
    HelpWindow &help = open();
    // Attached before the search starts, so that no signal can slip by unseen.
    QSignalSpy finished(&help, &HelpWindow::searchFinished);
    help.search(QStringLiteral("alarm"));
    // Returns as soon as the signal comes; the 20 seconds are only the upper limit.
    ASSERT_TRUE(finished.wait(20000));
    QHelpSearchEngine *search = help.engine().searchEngine();
    QStringList found;
    for (const QHelpSearchResult &hit : search->searchResults(0, search->searchResultCount()))
        found << page(hit.url());
    EXPECT_TRUE(found.contains("alarms.html")) << found.join(' ').toStdString();
    EXPECT_EQ(help.tabs()->currentIndex(), 2);
}

TEST_F(HelpViewerTest, theIndexLeadsToTheTopicOfAWord)
{
    HelpWindow &help = open();
    help.tabs()->setCurrentIndex(1);
    auto *word = help.findChild<QLineEdit *>("txtIndex");
    ASSERT_NE(word, nullptr);
    // Keys typed before the index has rows would find no word to match.
    ASSERT_TRUE(QTest::qWaitFor([&] { return help.engine().indexModel()->rowCount() > 0; }));
    QTest::keyClicks(word, QStringLiteral("Repeat Settings"));
    QTest::keyClick(word, Qt::Key_Return);
    EXPECT_EQ(page(help.currentTopic()), "alarms.html");
}

TEST_F(HelpViewerTest, quitClosesTheViewerAndTheNextRequestOpensItAgain)
{
    open();
    viewer.quit();
    EXPECT_EQ(viewer.window(), nullptr);
    EXPECT_TRUE(visibleWindows().isEmpty());
    // A second quit with no window open must do no harm; TearDown relies on this too.
    viewer.quit();

    HelpWindow &again = open();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(page(again.currentTopic()), "index.html");
}

TEST_F(HelpViewerTest, escapeOrCloseKeyClosesTheWindowFromTheTopicOrTheIndexField)
{
    // Two keys in two widgets make four rounds, and each opens the window again because the round
    // before closed it.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        for (const char *where : {"txtTopic", "txtIndex"}) {
            SCOPED_TRACE(keys.toString().toStdString() + " in " + where);
            HelpWindow &window = open();
            window.activateWindow();
            // Shortcuts reach only the active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            auto *target = window.findChild<QWidget *>(QLatin1String(where));
            ASSERT_NE(target, nullptr);
            // The index field sits on the second tab, and a widget on a hidden page cannot take
            // the focus.
            if (QLatin1String(where) == QLatin1String("txtIndex"))
                window.tabs()->setCurrentIndex(1);
            target->setFocus();
            QTest::keySequence(target, keys);
            // Polled, so that a close which takes effect on a later turn of the event loop counts
            // as well.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
        }
    }
}

TEST_F(HelpViewerTest, aMissingHelpFileOrCollectionIsReportedAndNoWindowOpens)
{
    struct Row
    {
        const char *removed;
        const char *named;
    };
    for (Row row : {Row{"hnotes95.hlp", "hnotes95.hlp"}, Row{"hnotes95.cnt", "HNotes95.cnt"}}) {
        SCOPED_TRACE(row.removed);
        QTemporaryDir other;
        for (const char *name : {"hnotes95.hlp", "hnotes95.cnt"}) {
            // Copies the other file only, so exactly one of the pair is missing in each round.
            if (qstrcmp(name, row.removed) != 0) {
                ASSERT_TRUE(QFile::copy(folder.filePath(name), other.filePath(name)));
            }
        }
        QString error = viewer.showContents(other.filePath("HNotes95.hlp"), 10);
        EXPECT_TRUE(error.startsWith("The help file\n")) << error.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(other.path()))) << error.toStdString();
        EXPECT_TRUE(error.contains(row.named, Qt::CaseInsensitive)) << error.toStdString();
        EXPECT_EQ(viewer.window(), nullptr);
    }
}

} // namespace
