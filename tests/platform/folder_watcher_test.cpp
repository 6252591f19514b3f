/*
 * Changes files in a watched folder in several ways, one after another, and waits for the
 * watcher's signal after each. The steps build on one another, so their order matters: 2.HQN is
 * made, then written to, and removed at the end. One watcher lives through them all, which shows
 * that it still follows a file that was made or replaced after watching began.
 */
#include "platform/services/folder_watcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each step after the one before it, on a folder holding 1.HQN and other.txt from the start.
struct Step
{
    const char *name;
    std::function<void(const QDir &)> change;
};

TEST(FolderWatcherTest, tellsOfEachWayAFileOfTheFolderChanges)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    write(dir.filePath(QStringLiteral("1.HQN")), "one");
    write(dir.filePath(QStringLiteral("other.txt")), "other");
    QtFolderWatcher watcher;
    QSignalSpy told(&watcher, &FolderWatcher::changed);
    watcher.watch(tmp.path(), {QStringLiteral("*.HQN")});

    const Step steps[] = {
        {"writtenInPlace",
         [](const QDir &d) {
             QFile f(d.filePath(QStringLiteral("1.HQN")));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(" more");
         }},
        {"made", [](const QDir &d) { write(d.filePath(QStringLiteral("2.HQN")), "two"); }},
        {"writtenInPlaceOnceMade",
         [](const QDir &d) {
             QFile f(d.filePath(QStringLiteral("2.HQN")));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(" more");
         }},
        {"renamedIntoPlace",
         [](const QDir &d) {
             // The .tmp name does not match the watched pattern. The rename then puts the new file
             // over 1.HQN in one step; QFile::rename() would refuse a name that is taken.
             write(d.filePath(QStringLiteral(".1.HQN.tmp")), "one, new");
             ASSERT_EQ(std::rename(qPrintable(d.filePath(QStringLiteral(".1.HQN.tmp"))),
                                   qPrintable(d.filePath(QStringLiteral("1.HQN")))),
                       0);
         }},
        {"writtenInPlaceOnceReplaced",
         [](const QDir &d) {
             // 1.HQN is now another file than the one there at the start, so a watch kept on the
             // old one would miss this.
             QFile f(d.filePath(QStringLiteral("1.HQN")));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(" again");
         }},
        {"removed", [](const QDir &d) { ASSERT_TRUE(QFile::remove(d.filePath("2.HQN"))); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // What the step before told may still be arriving.
        QTest::qWait(0);
        told.clear();
        step.change(dir);
        // wait() counts signals that arrive after it begins, so the watcher has to tell of the
        // change from the event loop.
        EXPECT_TRUE(told.wait(5000));
    }
}

} // namespace
