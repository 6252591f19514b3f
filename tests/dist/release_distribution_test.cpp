/*
 * Checks the built release folder in two ways. One test adds up the bytes that the copy for a
 * friend writes and holds them against a fixed limit and the figure in the help page. The other
 * mounts a disk, runs FloppyCopy onto it twice and compares the files with their sources; it is
 * skipped without root or when the disk cannot be set up.
 */
#include "setup/distribution_files.h"
#include "setup/floppy_copy.h"
#include "tests/support/fake_services.h"
#include "tests/support/floppy_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

// The release program folder as built, which is what Copy Program for a Friend takes to a disk.
const QString releaseFolder = QStringLiteral(HN_RELEASE_PROGRAM_DIR "/");

// The files that keep their name on the disk and so can be compared name by name. The k.HQN copies
// have no source of the same name.
QStringList copiedNames()
{
    return distributionFiles() + QStringList{QStringLiteral("1.___"), QStringLiteral("2.___")};
}

// A file that cannot be opened gives a marker text, so it does not pass for an empty one.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What the copy writes: the distribution, and each sample twice (as k.HQN and k.___).
qint64 bytesCopied()
{
    qint64 total = 0;
    for (const QString &name : distributionFiles())
        total += QFileInfo(releaseFolder + name).size();
    for (const char *sample : {"1.___", "2.___"})
        total += 2 * QFileInfo(releaseFolder + QLatin1String(sample)).size();
    return total;
}

TEST(ReleaseDistributionTest, theCopyForAFriendTakesLessThanTheHelpSays)
{
    // QFileInfo::size() is 0 for a missing file, which would make the sum too small and let the
    // limits pass. So each file must exist before the sum is taken.
    for (const QString &name : copiedNames())
        ASSERT_TRUE(QFileInfo(releaseFolder + name).isFile()) << name.toStdString();
    const qint64 copied = bytesCopied();
    RecordProperty("bytesCopied", std::to_string(copied));
    std::cout << "the copy for a friend writes " << copied << " bytes; hnotes95 is "
              << QFileInfo(releaseFolder + QStringLiteral("hnotes95")).size() << " bytes\n";
    EXPECT_LT(copied, 1000000);

    const QString help =
        QString::fromUtf8(contents(QStringLiteral(HN_SOURCE_DIR "/setup/help/installing.html")));
    // simplified() turns line breaks and runs of spaces into single spaces, so the sentence is
    // found even where the HTML wraps it.
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("The copy takes less than ([0-9,]+) bytes"))
            .match(help.simplified());
    ASSERT_TRUE(said.hasMatch()) << "the help page does not say what the copy takes";
    // The commas must go before the conversion: "1,000,000" becomes 1000000.
    EXPECT_LT(copied, said.captured(1).remove(u',').toLongLong());
}

class ReleaseFloppyTest : public ::testing::TestWithParam<FloppyDisk::Format>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a disk needs root";
        mountPoint = root.filePath(QStringLiteral("a"));
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        disk = std::make_unique<FloppyDisk>(GetParam(), root.filePath(QStringLiteral("floppy.img")),
                                            mountPoint);
        if (const QString why = disk->error(); !why.isEmpty()) {
            disk.reset();
            GTEST_SKIP() << why.toStdString();
        }
    }
    // Lets go of the disk while the temporary folder with its image and mount point still exists.
    void TearDown() override { disk.reset(); }

    QStringList copyToA()
    {
        // Cleared first, so the second copy is judged by its own messages. The caller expects
        // exactly one, the thanks at the end.
        messages.shown.clear();
        FloppyCopy(messages, cursor, releaseFolder).run({QStringLiteral("A:"), mountPoint});
        QStringList texts;
        for (const auto &shown : messages.shown)
            texts << shown.text;
        return texts;
    }

    QTemporaryDir root;
    QString mountPoint;
    std::unique_ptr<FloppyDisk> disk;
    FakeMessageBoxes messages;
    FakeCursor cursor;
};

// The whole distribution onto an empty 1.44 MB disk, and once more onto the same disk.
TEST_P(ReleaseFloppyTest, theProgramFolderGoesOntoAFloppyDiskAndAgainOntoTheSameDisk)
{
    const QStringList done{QStringLiteral("Harlix Notes 95 has been copied to ") + mountPoint +
                           QStringLiteral("/HNotes95\nThank you.\n\nHarlixSoft")};
    const QString target = mountPoint + QStringLiteral("/HNotes95/");
    for (int copy = 1; copy <= 2; ++copy) {
        SCOPED_TRACE(copy);
        ASSERT_EQ(copyToA(), done);
        for (const QString &name : copiedNames())
            EXPECT_EQ(contents(target + name), contents(releaseFolder + name))
                << name.toStdString();
        EXPECT_EQ(contents(target + QStringLiteral("1.HQN")),
                  contents(releaseFolder + QStringLiteral("1.___")));
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, ReleaseFloppyTest,
                         ::testing::Values(FloppyDisk::Format::Fat, FloppyDisk::Format::Tmpfs),
                         [](const auto &testInfo) {
                             // GoogleTest puts this text into the test's name, so it must be
                             // unique for each format and hold only letters, digits and
                             // underscores.
                             return std::string(FloppyDisk::name(testInfo.param));
                         });

} // namespace
