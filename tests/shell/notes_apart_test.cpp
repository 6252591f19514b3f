#include "setup/distribution_files.h"
#include "tests/shell/program_fixture.h"

#include <QFileInfo>

namespace {

// An installed program: its own files in one folder, the person's notes in another.
class NotesApartTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(installed.isValid());
        programFiles = installed.path();
    }

    QTemporaryDir installed;
};

TEST_F(NotesApartTest, notesGoToTheNotesFolderWhileHelpAndTheDistributionComeFromTheProgram)
{
    for (const QString &name : distributionFiles() + QStringList{"1.___", "2.___"}) {
        QFile f(installed.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
    }
    QTemporaryDir noDisk;
    setSetting(QStringLiteral("DriveA"), noDisk.path());
    startWithNotes({QStringLiteral("kept apart")});

    item("mnuSaveAll")->trigger();
    EXPECT_TRUE(read(QStringLiteral("1.HQN")).contains("kept apart"));
    EXPECT_FALSE(QFileInfo::exists(installed.filePath(QStringLiteral("1.HQN"))));

    item("mnuHelpIndex")->trigger();
    ASSERT_EQ(fakes->helpViewer->shown.size(), 1u);
    EXPECT_EQ(QDir::cleanPath(fakes->helpViewer->shown[0].helpFile),
              installed.filePath(QStringLiteral("HNotes95.hlp")));

    // Every file of the distribution is found beside the program, so the copy asks for a disk.
    fakes->messages->answers = {MessageBoxes::Answer::Cancel};
    item("mnuCopyToDriveA")->trigger();
    ASSERT_EQ(fakes->messages->shown.size(), 1u);
    EXPECT_EQ(fakes->messages->shown[0].text, QStringLiteral("Please insert a disk in drive A:"));
}

} // namespace
