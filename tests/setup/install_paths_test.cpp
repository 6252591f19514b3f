/*
 * Checks how a typed destination is judged, which folder is proposed as the default, and how the
 * last folder of a path is created. The judging cases are rows of a table: each answer goes
 * through InstallPaths::check with the same home and two drives, and both the verdict and the
 * resulting path are compared. The other two tests build real folders in a temporary directory
 * step by step, so their later statements depend on what the earlier ones have created.
 */
#include "setup/install_paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using InstallPaths::Verdict;

const QString home = QStringLiteral("/home/ann");
const QString driveA = QStringLiteral("/media/floppy0");
// Unlike driveA this one ends in a separator and holds a blank; "/mnt/disk b/x" must still count
// as inside it.
const QString driveB = QStringLiteral("/mnt/disk b/");

struct Answer
{
    const char *name;
    const char *answer;
    Verdict verdict;
    // Compared for refused answers too: "/media/floppy0/notes/" is refused, yet comes back as
    // "/media/floppy0/notes".
    const char *destination;
};

class DestinationAnswer : public ::testing::TestWithParam<Answer>
{
};

TEST_P(DestinationAnswer, isJudgedAsTheInstallerNeedsIt)
{
    const auto c = InstallPaths::check(QString::fromUtf8(GetParam().answer), home, driveA, driveB);
    EXPECT_EQ(c.verdict, GetParam().verdict);
    EXPECT_EQ(c.destination.toStdString(), GetParam().destination);
}

// Drives are matched by whole folder names, so "/media/floppy01" is accepted although it begins
// with the text of driveA. "/media//floppy0/./x" is recognised as inside the drive, but comes back
// spelled as it was typed.
INSTANTIATE_TEST_SUITE_P(
    Answers, DestinationAnswer,
    ::testing::Values(
        Answer{"fullPath", "/opt/notes", Verdict::Accepted, "/opt/notes"},
        Answer{"oneTrailingSeparatorDropped", "/opt/notes/", Verdict::Accepted, "/opt/notes"},
        Answer{"onlyOneOfTwo", "/opt/notes//", Verdict::Accepted, "/opt/notes/"},
        Answer{"theRootKeepsItsSeparator", "/", Verdict::Accepted, "/"},
        Answer{"homeExpanded", "~/Notes", Verdict::Accepted, "/home/ann/Notes"},
        Answer{"homeAlone", "~", Verdict::Accepted, "/home/ann"},
        Answer{"homeWithSeparator", "~/", Verdict::Accepted, "/home/ann"},
        Answer{"relative", "Notes", Verdict::NotFullPath, "Notes"},
        Answer{"dotRelative", "./Notes", Verdict::NotFullPath, "./Notes"},
        Answer{"otherPersonsHomeIsNotExpanded", "~bob/Notes", Verdict::NotFullPath, "~bob/Notes"},
        Answer{"leadingBlank", " /opt/notes", Verdict::NotFullPath, " /opt/notes"},
        Answer{"empty", "", Verdict::NotFullPath, ""},
        Answer{"driveA", "/media/floppy0", Verdict::OnRemovableDrive, "/media/floppy0"},
        Answer{"insideDriveA", "/media/floppy0/notes/", Verdict::OnRemovableDrive,
               "/media/floppy0/notes"},
        Answer{"insideDriveAByAnotherSpelling", "/media//floppy0/./x", Verdict::OnRemovableDrive,
               "/media//floppy0/./x"},
        Answer{"besideDriveA", "/media/floppy01", Verdict::Accepted, "/media/floppy01"},
        Answer{"insideDriveB", "/mnt/disk b/x", Verdict::OnRemovableDrive, "/mnt/disk b/x"},
        Answer{"aboveDriveB", "/mnt", Verdict::Accepted, "/mnt"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(InstallPathsTest, theDefaultDestinationIsTheFirstProgramFolderOfTheHome)
{
    QTemporaryDir h;
    ASSERT_TRUE(h.isValid());
    const QString title = QStringLiteral("Harlix Notes 95");
    EXPECT_EQ(InstallPaths::defaultDestination(h.path(), title), h.path() + u'/' + title);
    ASSERT_TRUE(QDir(h.path()).mkdir(QStringLiteral("Win32app")));
    EXPECT_EQ(InstallPaths::defaultDestination(h.path(), title),
              h.path() + QStringLiteral("/Win32app/") + title);
    // Both folders exist from here on, and "Program Files" wins over "Win32app".
    ASSERT_TRUE(QDir(h.path()).mkdir(QStringLiteral("Program Files")));
    EXPECT_EQ(InstallPaths::defaultDestination(h.path(), title),
              h.path() + QStringLiteral("/Program Files/") + title);
}

TEST(InstallPathsTest, onlyTheLastLevelIsCreatedAndTheProbeLooksAtTheNearestExistingFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString one = root.filePath(QStringLiteral("new"));
    const QString two = root.filePath(QStringLiteral("other/deeper"));

    EXPECT_EQ(InstallPaths::nearestExistingFolder(two), root.path());
    // Two levels are missing, so the creation must fail, and it must not leave "other" behind as a
    // half-made path.
    EXPECT_FALSE(InstallPaths::createLastLevel(two));
    EXPECT_FALSE(QDir(root.filePath(QStringLiteral("other"))).exists());

    EXPECT_TRUE(InstallPaths::createLastLevel(one));
    EXPECT_TRUE(QDir(one).exists());
    EXPECT_EQ(InstallPaths::nearestExistingFolder(one), one);
    EXPECT_EQ(InstallPaths::nearestExistingFolder(one + QStringLiteral("/a/b/c")), one);
    EXPECT_EQ(InstallPaths::nearestExistingFolder(QStringLiteral("/")), QStringLiteral("/"));
}

} // namespace
