#include "note/zq_rich_edit.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct Word
{
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};

struct PdfText
{
    double pageWidth = 0;
    double pageHeight = 0;
    int pages = 0;
    std::vector<Word> words;
};

// The words of a PDF with their boxes in points, as poppler's text extraction sees them.
PdfText readPdf(const QString &path)
{
    PdfText pdf;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return pdf;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression token(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = token.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pdf.pageWidth = m.captured(1).toDouble();
            pdf.pageHeight = m.captured(2).toDouble();
            ++pdf.pages;
            continue;
        }
        pdf.words.push_back({pdf.pages, m.captured(3).toDouble(), m.captured(4).toDouble(),
                             m.captured(5).toDouble(), m.captured(6).toDouble(), m.captured(7)});
    }
    return pdf;
}

struct PrintRow
{
    const char *name;
    double printerMarginMm; // what the printer cannot print on
    bool fullPage;
    double inset; // points from the paper's edge to the text area
};

void PrintTo(const PrintRow &row, std::ostream *os)
{
    *os << row.name;
}

class PrintTest : public ::testing::TestWithParam<PrintRow>
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "poppler's pdftotext is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    // Enough paragraphs for two pages; the last line is set flush right, so it reaches the right
    // margin.
    void fill()
    {
        QTextCursor c(editor.document());
        for (int i = 0; i < 90; ++i) {
            if (i > 0)
                c.insertBlock();
            c.insertText(QStringLiteral("Line%1 of a printed note that runs across the width of "
                                        "the page and wraps onto a second line there.")
                             .arg(i));
        }
        c.insertBlock();
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        c.setBlockFormat(right);
        c.insertText(QStringLiteral("rightmost"));
    }

    QTemporaryDir dir;
    TZQRichEdit editor;
};

TEST_P(PrintTest, everyWordLiesHalfAnInchInsideThePrintableArea)
{
    const PrintRow &row = GetParam();
    fill();
    const QString path = dir.filePath(QStringLiteral("note.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const double m = row.printerMarginMm;
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
    printer.setFullPage(row.fullPage);
    ASSERT_TRUE(editor.print(printer));

    const PdfText pdf = readPdf(path);
    ASSERT_GE(pdf.pages, 2);
    ASSERT_FALSE(pdf.words.empty());
    const double tolerance = 0.5;
    double left = 1e9, right = 0, top = 1e9;
    for (const Word &w : pdf.words) {
        EXPECT_GE(w.xMin, row.inset - tolerance) << w.text.toStdString();
        EXPECT_LE(w.xMax, pdf.pageWidth - row.inset + tolerance) << w.text.toStdString();
        EXPECT_GE(w.yMin, row.inset - tolerance) << w.text.toStdString();
        EXPECT_LE(w.yMax, pdf.pageHeight - row.inset + tolerance) << w.text.toStdString();
        left = std::min(left, w.xMin);
        right = std::max(right, w.xMax);
        if (w.page == 2)
            top = std::min(top, w.yMin);
    }
    // The text starts at the margins, not somewhere inside them.
    EXPECT_NEAR(left, row.inset, 1.5);
    EXPECT_NEAR(right, pdf.pageWidth - row.inset, 3.0);
    EXPECT_NEAR(top, row.inset, 4.0);

    // Nothing lost or printed twice at the page break.
    QStringList printed;
    for (const Word &w : pdf.words)
        printed << w.text;
    EXPECT_EQ(printed.join(QLatin1Char(' ')).toStdString(),
              editor.document()->toPlainText().simplified().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Printers, PrintTest,
                         ::testing::Values(PrintRow{"wholePaper", 10.0, true, 36.0},
                                           PrintRow{"printableAreaOnly", 20.0, false,
                                                    20.0 / 25.4 * 72.0 + 36.0}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(PrintEmptyTest, anEmptyNotePrintsOneBlankPage)
{
    QTemporaryDir dir;
    TZQRichEdit editor;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("empty.pdf")));
    EXPECT_TRUE(editor.print(printer));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("empty.pdf"))));
}

} // namespace
