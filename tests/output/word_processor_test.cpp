/*
 * Drives the export of a note to a word processor through the program's own commands and checks
 * what comes out: the RTF file in the program folder and the start request recorded by a fake
 * launcher. Each test opens its notes, makes one of them current, runs a command and then reads
 * the folder and the fakes. The file is named after the note's number, so the folder alone tells
 * which note was taken. The failing cases mount a small file system over the program folder, so
 * that the write fails for real.
 */
#include "tests/shell/program_fixture.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <sys/mount.h>

#include <ostream>

namespace {

// The program runs from a folder whose path holds blanks, as under "Program Files".
class WordProcessorTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The folder is set and made before a test starts its notes, so the program already runs
        // with the blanks in its path. It must exist as well for the tests that mount a disk on
        // it.
        programFolder = dir.filePath(QStringLiteral("Program Files/Harlix Notes 95"));
        ASSERT_TRUE(QDir().mkpath(programFolder));
    }

    void startWithWordProcessor(const QStringList &texts)
    {
        startWithNotes(texts);
        // The launcher is a fake, so this path need not exist. The tests expect -p in front of the
        // file when printing, and the file alone when opening a note.
        context->wordProcessor = {QStringLiteral("/opt/wp/bin/wp"), {QStringLiteral("-p")}};
    }

    // Built with the same separator as the program's path, because the tests compare it whole with
    // the launcher's argument and with the path in the error message.
    QString exported(int note) const
    {
        return programFolder + QDir::separator() + QString::number(note) + QStringLiteral(".rtf");
    }

    // A file that cannot be opened reads as empty, so a missing export fails the checks on its
    // contents.
    QByteArray readExported(int note) const
    {
        QFile f(exported(note));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Only RTF files are listed, which keeps the filler of the full disk out of the result.
    QStringList exportedFiles() const
    {
        return QDir(programFolder).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    }
};

TEST_F(WordProcessorTest, printingNoteThreeWritesThreeRtfAndStartsThePrintWithTheFileAsOneArgument)
{
    startWithWordProcessor(
        {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("third note")});
    item("mnuPrintExternally")->trigger();
    ASSERT_TRUE(context->settings.printExternally);
    // No note has been activated here: the list selection alone has to lead the print to the third
    // note.
    list()->selectLine(3);
    main->runCommand(Command::PrintQuickNote);

    EXPECT_TRUE(fakes->messages->shown.empty());
    // Printing externally replaces the program's own print dialog.
    EXPECT_EQ(fakes->printDialog->shown, 0);
    EXPECT_EQ(table().currentNote, 3);
    EXPECT_EQ(exportedFiles(), QStringList{QStringLiteral("3.rtf")});
    const QByteArray first = readExported(3);
    EXPECT_TRUE(first.startsWith("{\\rtf1"));
    EXPECT_TRUE(first.contains("third note"));
    ASSERT_EQ(fakes->launcher->started.size(), 1u);
    EXPECT_EQ(fakes->launcher->started[0].program, QStringLiteral("/opt/wp/bin/wp"));
    // The path holds blanks, yet it must arrive as one element of the list, not split at them.
    EXPECT_EQ(fakes->launcher->started[0].arguments,
              (QStringList{QStringLiteral("-p"), exported(3)}));

    // The next print of the same note writes the same file anew.
    note(3)->txtNote()->setPlainText(QStringLiteral("changed since"));
    main->runCommand(Command::PrintQuickNote);
    EXPECT_EQ(exportedFiles(), QStringList{QStringLiteral("3.rtf")});
    EXPECT_TRUE(readExported(3).contains("changed since"));
    // An empty read would pass this too; the check before it proves that the file was there.
    EXPECT_FALSE(readExported(3).contains("third note"));
    ASSERT_EQ(fakes->launcher->started.size(), 2u);
    EXPECT_EQ(fakes->launcher->started[1].arguments, fakes->launcher->started[0].arguments);

    // Toggled twice, the setting is back where it started.
    item("mnuPrintExternally")->trigger();
    EXPECT_FALSE(context->settings.printExternally);
}

struct TargetRow
{
    const char *name;
    bool byList; // selected in the note list, else activated
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type.
void PrintTo(const TargetRow &row, std::ostream *os)
{
    *os << row.name;
}

class OpenTargetTest : public WordProcessorTest, public ::testing::WithParamInterface<TargetRow>
{
};

TEST_P(OpenTargetTest, openInWordpadActsOnTheNoteLastActivatedOrSelected)
{
    startWithWordProcessor({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    // Note 3 becomes current first, so that a second step without effect would export 3.rtf
    // instead of 2.rtf.
    note(3)->handleActivation();
    if (GetParam().byList) {
        list()->selectLine(2);
        main->handleKeyRelease(Qt::Key_Return, Qt::NoModifier);
        settle();
    } else {
        list()->selectLine(1); // the list is not consulted
        note(2)->handleActivation();
    }
    ASSERT_EQ(table().currentNote, 2);
    main->runCommand(Command::OpenInExternalEditor);

    EXPECT_EQ(exportedFiles(), QStringList{QStringLiteral("2.rtf")});
    EXPECT_TRUE(readExported(2).contains("two"));
    ASSERT_EQ(fakes->launcher->started.size(), 1u);
    EXPECT_EQ(fakes->launcher->started[0].arguments, QStringList{exported(2)});
}

INSTANTIATE_TEST_SUITE_P(Targets, OpenTargetTest,
                         ::testing::Values(TargetRow{"selectedInTheList", true},
                                           TargetRow{"activated", false}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(WordProcessorTest, thePopupOpensItsOwnNote)
{
    startWithWordProcessor({QStringLiteral("one"), QStringLiteral("two")});
    note(1)->handleActivation();
    popItem(1, PopupItem::OpenInExternalEditor)->trigger();
    EXPECT_EQ(exportedFiles(), QStringList{QStringLiteral("1.rtf")});
    ASSERT_EQ(fakes->launcher->started.size(), 1u);
}

// The export does not depend on a word processor being set: the file is still written, and only
// the start is left out, without a message.
TEST_F(WordProcessorTest, withoutAWordProcessorTheFileIsWrittenAndNothingIsSaid)
{
    startWithNotes({QStringLiteral("one")});
    ASSERT_TRUE(context->wordProcessor.isEmpty());
    note(1)->handleActivation();
    main->runCommand(Command::OpenInExternalEditor);
    EXPECT_EQ(exportedFiles(), QStringList{QStringLiteral("1.rtf")});
    EXPECT_TRUE(fakes->launcher->started.empty());
    EXPECT_TRUE(fakes->messages->shown.empty());
}

struct FailureRow
{
    const char *name;
    // Joined to MS_REMOUNT, and used only by the row that does not fill the disk.
    unsigned long mountFlags;
    bool fill;
};

void PrintTo(const FailureRow &row, std::ostream *os)
{
    *os << row.name;
}

class WriteFailureTest : public WordProcessorTest, public ::testing::WithParamInterface<FailureRow>
{
};

TEST_P(WriteFailureTest, aFileThatCannotBeWrittenIsReportedAndNothingIsStarted)
{
    const FailureRow &row = GetParam();
    // Mounted before the program starts, so that the program sees the small disk from the
    // beginning.
    SmallDisk disk(programFolder, 0, "size=1m");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.error();
    // The line has 44 characters with its line end, so 500 of them make 22000, well above the 4096
    // given to fillUpTo below.
    startWithWordProcessor(
        {QStringLiteral("a note longer than what is left on the disk\n").repeated(500)});
    // The disk is spoiled only after the start, so the failure met is that of the export and not
    // one of starting up.
    if (row.fill)
        ASSERT_TRUE(SmallDisk::fillUpTo(programFolder + QStringLiteral("/filler"), 4096));
    else
        ASSERT_EQ(mount(nullptr, programFolder.toLocal8Bit().constData(), nullptr,
                        MS_REMOUNT | row.mountFlags, nullptr),
                  0);
    note(1)->handleActivation();
    main->runCommand(Command::OpenInExternalEditor);

    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_EQ(fakes->messages->shown[0].kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(fakes->messages->shown[0].text,
              QStringLiteral("Cannot write to file ") + exported(1));
    EXPECT_TRUE(fakes->launcher->started.empty());
    // On the full disk a write may begin before it fails; no partial RTF file may stay behind.
    EXPECT_TRUE(exportedFiles().isEmpty());
    // The program's own notes are not saved on the small disk at the close.
    if (!row.fill)
        mount(nullptr, programFolder.toLocal8Bit().constData(), nullptr, MS_REMOUNT, nullptr);
    // The program has to go while the disk is still there: disk is a local and ends before the
    // fixture's members do.
    main.reset();
}

INSTANTIATE_TEST_SUITE_P(Failures, WriteFailureTest,
                         ::testing::Values(FailureRow{"fullDisk", 0, true},
                                           FailureRow{"readOnlyFolder", MS_RDONLY, false}),
                         [](const auto &row) { return std::string(row.param.name); });

} // namespace
