#include "tests/shell/program_fixture.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCharFormat>
#include <QTextCursor>

#include <ostream>

namespace {

// The exported file, opened by the word processors the program hands it to: what they make of
// it as HTML shows the note's text with its bold and its colour.
struct ConverterRow
{
    const char *name;
    const char *program;
    // The arguments that convert the file to HTML in the output folder.
    QStringList (*arguments)(const QString &file, const QString &out);
    const char *htmlName;
};

void PrintTo(const ConverterRow &row, std::ostream *os)
{
    *os << row.name;
}

QStringList officeArguments(const QString &file, const QString &out)
{
    // A profile of its own, so that a running office neither takes the job nor is disturbed.
    return {QStringLiteral("--headless"),
            QStringLiteral("-env:UserInstallation=file://") + out + QStringLiteral("/profile"),
            QStringLiteral("--convert-to"),
            QStringLiteral("html"),
            QStringLiteral("--outdir"),
            out,
            file};
}

QStringList abiwordArguments(const QString &file, const QString &out)
{
    return {QStringLiteral("--to=html"), QStringLiteral("-o"), out + QStringLiteral("/1.html"),
            file};
}

class ConvertTest : public ProgramFixture, public ::testing::WithParamInterface<ConverterRow>
{
};

TEST_P(ConvertTest, theWordProcessorShowsTheTextWithItsBoldAndColour)
{
    const ConverterRow &row = GetParam();
    const QString program = QStandardPaths::findExecutable(QLatin1String(row.program));
    if (program.isEmpty())
        GTEST_SKIP() << row.program << " is not installed";

    startWithNotes({QString()});
    QTextCursor c(note(1)->txtNote()->document());
    c.insertText(QStringLiteral("plain words first "));
    QTextCharFormat strong;
    strong.setFontWeight(QFont::Bold);
    strong.setForeground(QColor(0xff, 0, 0));
    c.insertText(QStringLiteral("Harlix bold red"), strong);
    note(1)->handleActivation();
    main->runCommand(Command::OpenInExternalEditor);
    const QString file = dir.filePath(QStringLiteral("1.rtf"));
    ASSERT_TRUE(QFile::exists(file));

    QTemporaryDir out;
    QProcess convert;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), out.path());
    convert.setProcessEnvironment(env);
    convert.start(program, row.arguments(file, out.path()));
    ASSERT_TRUE(convert.waitForFinished(120000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    QFile htmlFile(out.filePath(QLatin1String(row.htmlName)));
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(htmlFile.readAll()).toLower().simplified();

    const qsizetype plain = html.indexOf(QStringLiteral("plain words first"));
    const qsizetype strongAt = html.indexOf(QStringLiteral("harlix bold red"));
    ASSERT_GE(plain, 0) << html.toStdString();
    ASSERT_GT(strongAt, plain) << html.toStdString();
    // The markup between the two runs is what turns the second one bold and red.
    const QString between = html.mid(plain, strongAt - plain);
    EXPECT_TRUE(between.contains(QStringLiteral("#ff0000"))) << between.toStdString();
    EXPECT_TRUE(between.contains(QStringLiteral("<b>")) ||
                between.contains(QStringLiteral("font-weight:bold")))
        << between.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WordProcessors, ConvertTest,
    ::testing::Values(ConverterRow{"office", "soffice", officeArguments, "1.html"},
                      ConverterRow{"abiword", "abiword", abiwordArguments, "1.html"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
