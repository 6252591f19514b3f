/*
 * Fills PATH with temporary folders that hold empty executable files, runs the search, and
 * compares the program found and its print arguments with each row. The fixture saves PATH before
 * a row and puts it back afterwards, so rows do not affect each other.
 */
#include "platform/desktop/word_processor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FindRow
{
    const char *name;
    QStringList onPath;
    QString found; // empty: none
    QStringList printArguments;
};

void PrintTo(const FindRow &row, std::ostream *os)
{
    *os << row.name;
}

class WordProcessorFindTest : public ::testing::TestWithParam<FindRow>
{
protected:
    void SetUp() override { savedPath = qgetenv("PATH"); }
    void TearDown() override { qputenv("PATH", savedPath); }
    QByteArray savedPath;
};

TEST_P(WordProcessorFindTest, theFirstKnownOneOnPathIsTaken)
{
    const FindRow &row = GetParam();
    QTemporaryDir first, second;
    // Each program in a folder of its own, the folders in PATH order.
    QStringList folders;
    for (int i = 0; i < row.onPath.size(); ++i) {
        // Even places go into the first folder, odd ones into the second. For {"abiword",
        // "soffice"} the folder with abiword thus leads PATH, and soffice must still win: the
        // order of preference outranks the order in PATH.
        const QString folder = (i % 2 ? second : first).path();
        QFile program(folder + QLatin1Char('/') + row.onPath[i]);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!folders.contains(folder))
            folders << folder;
    }
    // Without programs PATH is one empty folder, so nothing installed on the machine can be found.
    qputenv("PATH", folders.isEmpty() ? QByteArray(first.path().toLocal8Bit())
                                      : folders.join(QLatin1Char(':')).toLocal8Bit());
    const WordProcessor wp = WordProcessor::find();
    if (row.found.isEmpty()) {
        EXPECT_TRUE(wp.isEmpty());
        return;
    }
    EXPECT_EQ(QFileInfo(wp.program).fileName(), row.found);
    EXPECT_TRUE(QFileInfo(wp.program).isAbsolute());
    EXPECT_EQ(wp.printArguments, row.printArguments);
    // The blank in the path checks that it stays one argument, after the print arguments.
    EXPECT_EQ(wp.printCommand(QStringLiteral("/a b/3.rtf")),
              row.printArguments + QStringList{QStringLiteral("/a b/3.rtf")});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WordProcessorFindTest,
    ::testing::Values(FindRow{"none", {}, {}, {}},
                      FindRow{"officeBeforeAbiword", {"abiword", "soffice"}, "soffice", {"-p"}},
                      FindRow{
                          "officeByItsLongName", {"libreoffice", "abiword"}, "libreoffice", {"-p"}},
                      FindRow{"abiwordAlone", {"abiword"}, "abiword", {}},
                      FindRow{"onlyUnknownOnes", {"wordpad"}, {}, {}}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
