/*
 * Tests copying the program to a drive from the menu, with the drives given by two settings that
 * hold directories. The copy itself runs against a small mounted file system, so that case needs
 * root and is skipped without it. The other case follows the default drive settings from start to
 * the stored values after closing.
 */
#include "setup/distribution_files.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/small_disk.h"

#include <unistd.h>

namespace {

using CopyProgramTest = ProgramFixture;

TEST_F(CopyProgramTest, eachItemCopiesToTheMountPointItsSettingNamesForThatDrive)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a disk needs root";
    QTemporaryDir drives;
    const QString driveA = drives.filePath(QStringLiteral("a")),
                  driveB = drives.filePath(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(driveA) && QDir().mkpath(driveB));
    // Only drive B gets a file system mounted on it; drive A stays a plain directory, which serves
    // as the drive without a disk.
    SmallDisk disk(driveB, 0, "size=1440k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system: " << disk.error();
    for (const QString &name : distributionFiles() + QStringList{"1.___", "2.___"})
        put(name, name.toUtf8());
    // Stored before the program starts, so that it comes up with these drives.
    setSetting(QStringLiteral("DriveA"), driveA);
    setSetting(QStringLiteral("DriveB"), driveB);
    startWithNotes({QStringLiteral("one")});
    EXPECT_EQ(item("mnuCopyProgram")->text(), QStringLiteral("Copy &Program for a Friend"));
    EXPECT_EQ(item("mnuCopyToDriveA")->text(), QStringLiteral("To Drive &A:"));
    EXPECT_EQ(item("mnuCopyToDriveB")->text(), QStringLiteral("To Drive &B:"));

    item("mnuCopyToDriveB")->trigger();
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_EQ(fakes->messages->shown[0].text,
              QStringLiteral("Harlix Notes 95 has been copied to ") + driveB +
                  QStringLiteral("/HNotes95\nThank you.\n\nHarlixSoft"));
    // Counts the files that really arrived on the mounted disk, since the message alone would not
    // prove the copy.
    EXPECT_EQ(QDir(driveB + QStringLiteral("/HNotes95")).entryList(QDir::Files).size(), 11);

    // With nothing mounted at drive A the command asks for a disk, and the scripted Cancel ends
    // the request.
    fakes->messages->answers = {MessageBoxes::Answer::Cancel};
    item("mnuCopyToDriveA")->trigger();
    ASSERT_EQ(fakes->messages->shown.size(), 2u);
    EXPECT_EQ(fakes->messages->shown[1].text, QStringLiteral("Please insert a disk in drive A:"));
}

TEST_F(CopyProgramTest, theDrivesDefaultToTheFirstTwoFloppyMountPointsAndAreKept)
{
    ASSERT_EQ(start(), MainWindow::StartResult::Running);
    EXPECT_EQ(context->settings.driveA, QStringLiteral("/media/floppy0"));
    EXPECT_EQ(context->settings.driveB, QStringLiteral("/media/floppy1"));
    // Closing writes the settings out, so the defaults become stored values even though nobody
    // changed them.
    closeProgram();
    EXPECT_EQ(storedSetting(QStringLiteral("DriveA")), QStringLiteral("/media/floppy0"));
    EXPECT_EQ(storedSetting(QStringLiteral("DriveB")), QStringLiteral("/media/floppy1"));
}

} // namespace
