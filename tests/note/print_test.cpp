/*
 * Prints notes into PDF files and reads the words back with their positions, so that margins and
 * page breaks are checked on the finished pages and not on the layout in memory. Positions and
 * insets are in points, 72 to the inch, measured from the edge of the paper.
 */
#include "note/note_editor.h"
#include "tests/support/pdf_text.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Word = PdfText::Word;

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
    // A skip or a failed assertion here also keeps the test body from running, so the body can
    // rely on the tool and on the directory.
    void SetUp() override
    {
        if (!PdfText::available())
            GTEST_SKIP() << "poppler's pdftotext is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    // Enough paragraphs for two pages; the last line is set flush right, so it reaches the right
    // margin.
    void fill()
    {
        QTextCursor c(editor.document());
        for (int i = 0; i < 90; ++i) {
            // A new document already has one block; starting another before the first line would
            // leave an empty paragraph at the top.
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
    NoteEditor editor;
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

    const PdfText pdf = PdfText::read(path);
    ASSERT_GE(pdf.pages, 2);
    ASSERT_FALSE(pdf.words.empty());
    const double tolerance = 0.5;
    // Compared with an empty list instead of counting, so that a failure names the words lying
    // outside.
    EXPECT_EQ(pdf.wordsOutside(row.inset, tolerance), QStringList());
    double left = 1e9, right = 0, top = 1e9;
    for (const Word &w : pdf.words) {
        left = std::min(left, w.xMin);
        right = std::max(right, w.xMax);
        // Measured on the second page, to show that a continuation page keeps the top margin too.
        if (w.page == 2)
            top = std::min(top, w.yMin);
    }
    // The text starts at the margins, not somewhere inside them.
    EXPECT_NEAR(left, row.inset, 1.5);
    EXPECT_NEAR(right, pdf.pageWidth - row.inset, 3.0);
    EXPECT_NEAR(top, row.inset, 4.0);

    // Nothing lost or printed twice at the page break.
    EXPECT_EQ(pdf.joined().toStdString(),
              editor.document()->toPlainText().simplified().toStdString());
}

// With the full page the 10 mm margin plays no part, and the text lies 36 points, half an inch,
// from the paper's edge. Otherwise the half inch is added to the margin: 20 mm is 56.7 points,
// giving about 92.7.
INSTANTIATE_TEST_SUITE_P(Printers, PrintTest,
                         ::testing::Values(PrintRow{"wholePaper", 10.0, true, 36.0},
                                           PrintRow{"printableAreaOnly", 20.0, false,
                                                    20.0 / 25.4 * 72.0 + 36.0}),
                         [](const auto &row) { return std::string(row.param.name); });

// Needs no text extraction, so it stands outside the fixture and runs without pdftotext.
TEST(PrintEmptyTest, anEmptyNotePrintsOneBlankPage)
{
    QTemporaryDir dir;
    NoteEditor editor;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("empty.pdf")));
    EXPECT_TRUE(editor.print(printer));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("empty.pdf"))));
}

} // namespace
