/*
 * Fills a small mounted disk and checks that saving reports the failure without damaging a note
 * file. The notes are saved once while there is room, and those bytes become the reference. Each
 * round then changes every note, fills the disk, saves and compares: a file must hold either its
 * earlier bytes or a complete new copy. Two rounds use the save all command and the last one
 * closes the program.
 */
#include "note/note_editor.h"
#include "note/note_window.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QTextCursor>
#include <map>

namespace {

using FullDiskTest = ProgramFixture;

const QString saveAllMessage =
    QStringLiteral("Error writing to disk. Remaining Notes can not be saved.");
const QString shutdownMessage =
    QStringLiteral("Error writing to disk. Remaining Notes cannot be saved.");

// Whole copies of a note end with the trailer and the closing brace.
bool isWhole(const QByteArray &file)
{
    return file.trimmed().endsWith("}") && file.contains("*\\}");
}

TEST_F(FullDiskTest, saveAllAndTheShutdownSaveReportTheFullDiskAndLeaveEveryFileWhole)
{
    // Mounted on the program's own directory before it starts, so every note file is written to
    // this disk.
    SmallDisk disk(dir.path(), 0, "size=2m");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.error();

    // Note files of about 240, 16,000, 20,000 bytes and 128 KiB: below and above the sizes at
    // which writes used to be buffered.
    QStringList texts;
    for (const int size : {40, 15800, 19800, 130900})
        texts << QString(size, QLatin1Char('x'));
    startWithNotes(texts);
    main->saveAllNotes();
    ASSERT_TRUE(fakes->messages->shown.empty());
    std::map<QString, QByteArray> before;
    for (int n = 1; n <= 4; ++n)
        before[QStringLiteral("%1.HQN").arg(n)] = read(QStringLiteral("%1.HQN").arg(n));
    // Confirms that the largest file really exceeds 128 KiB, 131,072 bytes; its text alone, with
    // 130,900 characters, does not.
    ASSERT_TRUE(before["4.HQN"].size() > 128 * 1024);

    // Each round adds its own mark, so a new copy can be told from one that an earlier round
    // saved.
    auto change = [&](const char *mark) {
        for (int n = 1; n <= 4; ++n) {
            QTextCursor c(note(n)->txtNote()->document());
            c.movePosition(QTextCursor::End);
            c.insertText(QLatin1String(mark));
        }
    };
    auto expectEveryFileWhole = [&](const char *mark) {
        // The pattern also matches names that go on after the extension, so a partial file left
        // beside a note would raise the count above 4.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.HQN*")}, QDir::Files).size(), 4);
        for (const auto &[name, old] : before) {
            const QByteArray now = read(name);
            EXPECT_TRUE(now == old || (isWhole(now) && now.contains(mark))) << name.toStdString();
        }
    };

    // No space at all, then room for the smaller notes only.
    for (const qint64 spare : {0, 24 * 1024}) {
        SCOPED_TRACE(spare);
        change(spare ? "second" : "first");
        fakes->messages->shown.clear();
        ASSERT_TRUE(SmallDisk::fillUpTo(dir.filePath(QStringLiteral("filler")), spare));
        main->saveAllNotes();
        // One message for all four notes: saving stops at the first failure instead of reporting
        // each note.
        ASSERT_EQ(fakes->messages->shown.size(), 1u);
        EXPECT_EQ(fakes->messages->shown[0].kind, MessageBoxes::Kind::Error);
        EXPECT_EQ(fakes->messages->shown[0].text, saveAllMessage);
        expectEveryFileWhole(spare ? "second" : "first");
        // Some notes may have been saved in this round, so what is on disk now becomes the
        // reference for the next.
        for (const auto &[name, old] : before)
            before[name] = read(name);
        ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("filler"))));
    }

    change("third");
    fakes->messages->shown.clear();
    ASSERT_TRUE(SmallDisk::fillUpTo(dir.filePath(QStringLiteral("filler")), 0));
    main->close();
    bool reported = false;
    // Closing may show other boxes as well, so the message is searched for rather than expected in
    // a fixed place.
    for (const auto &box : fakes->messages->shown)
        reported = reported || box.text == shutdownMessage;
    EXPECT_TRUE(reported);
    expectEveryFileWhole("third");
    closeProgram();
}

} // namespace
