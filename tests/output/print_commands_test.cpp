/*
 * Drives the commands that print a note and the list of notes through a faked print dialog, then
 * judges the job by reading back the PDF it leaves in the test's folder. The dialog's answer and
 * output file must be queued before runCommand, which shows the dialog. Word positions in the PDF
 * are points from the paper's edge, so expectations that start as printer pixels or millimetres
 * are converted first. The parameterized cases cover cancelled and failing jobs, which must leave
 * no PDF and must bring back the notes that were hidden meanwhile.
 */
#include "output/note_list_printout.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/pdf_text.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <map>
#include <ostream>

namespace {

class PrintCommandsTest : public ProgramFixture
{
protected:
    // A skip here also keeps the test body from running, in this class and in those derived from
    // it, so no body sees an unset pdfPath.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (!PdfText::available())
            GTEST_SKIP() << "poppler's pdftotext is not installed";
        pdfPath = dir.filePath(QStringLiteral("printed.pdf"));
    }

    // Queues one accepting answer and the file to print to. It has to come before the command; a
    // test that wants the dialog cancelled leaves this call out.
    void acceptNextDialog()
    {
        fakes->printDialog->answers.push_back(true);
        fakes->printDialog->outputFile = pdfPath;
    }

    // Points from the paper's edge to the printable area, where printer pixel (0, 0) is.
    double paperMargin() const { return fakes->printDialog->marginMm / 25.4 * 72.0; }

    static QString tool(const QString &program, const QStringList &arguments)
    {
        // A tool that does not start or prints nothing gives an empty string, so the contains
        // checks of the callers fail instead of needing an error path here.
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The printed lines from the top, each with its words and the box of its first word.
    struct Line
    {
        QString text;
        double left;
        double top;
    };
    static std::vector<Line> lines(const PdfText &pdf)
    {
        std::map<long, Line> byTop;
        for (const PdfText::Word &w : pdf.words) {
            // Only the first word of a line creates the entry and sets left and top; later words
            // just add their text, in the order in which the PDF yields them.
            auto [it, added] =
                byTop.try_emplace(std::lround(w.yMax * 4), Line{w.text, w.xMin, w.yMin});
            if (!added)
                it->second.text += QLatin1Char(' ') + w.text;
        }
        std::vector<Line> result;
        for (auto &[key, line] : byTop)
            result.push_back(line);
        return result;
    }

    QString pdfPath;
};

TEST_F(PrintCommandsTest, theSelectedNotePrintsAsOneTitledJobWithEveryWordInsideTheMargins)
{
    QString text;
    // Ninety wrapping paragraphs are more than one page holds, and the number in each makes a lost
    // or repeated one show up when the whole text is compared.
    for (int i = 0; i < 90; ++i)
        text += QStringLiteral("Line%1 of a printed note that runs across the width of the page "
                               "and wraps onto a second line there.\n")
                    .arg(i);
    startWithNotes({QStringLiteral("first note"), text});
    // Lines of the list count from 1, so this picks the long text and not the first note.
    list()->selectLine(2);
    acceptNextDialog();
    main->runCommand(Command::PrintQuickNote);

    EXPECT_TRUE(fakes->messages->shown.empty());
    EXPECT_EQ(table().currentNote, 2);
    const PdfText pdf = PdfText::read(pdfPath);
    // With a single page the comparison below would say nothing about page breaks, so the test
    // stops here.
    ASSERT_GE(pdf.pages, 2);
    // The note's text keeps 36 points, half an inch, from the edge of the printable area, which
    // itself starts paperMargin() points inside the paper.
    EXPECT_EQ(pdf.wordsOutside(paperMargin() + 36.0, 0.5), QStringList());
    // Nothing lost or printed twice at the page breaks.
    EXPECT_EQ(pdf.joined(), note(2)->txtNote()->toPlainText().simplified());
    // pdfinfo pads its columns with blanks, hence the repeated blank in the pattern; the newline
    // at its end rejects a longer title.
    EXPECT_TRUE(tool(QStringLiteral("pdfinfo"), {pdfPath})
                    .contains(QRegularExpression(QStringLiteral("Title: +Harlix Notes 95\n"))));
}

struct OutcomeRow
{
    const char *name;
    Command command;
    // Must be true in a row with failing set: the unreachable file is only chosen for an accepted
    // dialog, but the error message is expected on failing alone.
    bool accept;
    bool failing; // the printer cannot be opened
};

// GoogleTest finds this overload by the argument's type and shows the row's name in its messages
// instead of the bytes of the struct.
void PrintTo(const OutcomeRow &row, std::ostream *os)
{
    *os << row.name;
}

class PrintOutcomeTest : public PrintCommandsTest, public ::testing::WithParamInterface<OutcomeRow>
{
};

TEST_P(PrintOutcomeTest, keptOnTopNotesStepAsideForTheDialogAndComeBack)
{
    const OutcomeRow &row = GetParam();
    startWithNotes({QStringLiteral("one"), QStringLiteral("two")});
    note(2)->setKeepOnTop(true);
    settle();
    bool hiddenMeanwhile = false;
    // Runs while the dialog is up, the only moment at which the hiding can be seen. The flag stays
    // false if the dialog never appears, so that case fails too.
    fakes->printDialog->whileShown = [&] { hiddenMeanwhile = !note(2)->isVisible(); };
    const QString unreachable = dir.filePath(QStringLiteral("no such folder/printed.pdf"));
    if (row.accept) {
        acceptNextDialog();
        // Replaces the path that acceptNextDialog has just set. The folder does not exist, so the
        // printer cannot create its file, and pdfPath stays unwritten in this case as well.
        if (row.failing)
            fakes->printDialog->outputFile = unreachable;
    }
    list()->selectLine(1);
    main->runCommand(row.command);

    EXPECT_EQ(fakes->printDialog->shown, 1);
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(note(2)->isVisible());
    EXPECT_FALSE(fakes->cursor->busy);
    EXPECT_FALSE(QFile::exists(pdfPath));
    if (row.failing) {
        ASSERT_EQ(fakes->messages->shown.size(), 1u);
        EXPECT_EQ(fakes->messages->shown[0].kind, MessageBoxes::Kind::Error);
        EXPECT_EQ(fakes->messages->shown[0].text,
                  QStringLiteral("Printing on ") + unreachable + QStringLiteral(" failed."));
    } else {
        EXPECT_TRUE(fakes->messages->shown.empty());
    }
}

// No row prints successfully, because the body expects in every case that pdfPath does not exist.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PrintOutcomeTest,
    ::testing::Values(OutcomeRow{"noteCancelled", Command::PrintQuickNote, false, false},
                      OutcomeRow{"listCancelled", Command::PrintListOfNotes, false, false},
                      OutcomeRow{"noteFailing", Command::PrintQuickNote, true, true},
                      OutcomeRow{"listFailing", Command::PrintListOfNotes, true, true}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(PrintCommandsTest, theListHasItsHeadingAndALinePerNoteWithOneOrTwoStatusTexts)
{
    startWithNotes(
        {QStringLiteral("Shopping"), QStringLiteral("Dentist"), QStringLiteral("Ideas")});
    for (int n = 1; n <= 3; ++n)
        note(n)->showUpdateTime(DateTime::encode(2026, 12, 19, 9, 15, 0, 0));
    // Only note 2 gets an alarm, so only its second status panel is filled. The panels take this
    // up in updateNoteStatus, which therefore has to follow.
    table().note(2).alarm = DateTime::encode(2026, 12, 24, 8, 0, 0, 0);
    for (int n = 1; n <= 3; ++n)
        note(n)->updateNoteStatus();
    // The two asserts fix the starting point: one status text for note 1 and two for note 2, on
    // which the bracket counts further down rest.
    ASSERT_TRUE(note(1)->statusPanel(1).isEmpty());
    ASSERT_TRUE(note(2)->statusPanel(1).startsWith(QStringLiteral("Alarm: ")));
    acceptNextDialog();
    main->runCommand(Command::PrintListOfNotes);
    ASSERT_TRUE(fakes->messages->shown.empty());

    const PdfText pdf = PdfText::read(pdfPath);
    ASSERT_EQ(pdf.pages, 1);
    const std::vector<Line> printed = lines(pdf);
    // The heading and three notes. The heading has index 0, so printed[n] belongs to note n, while
    // titles needs n - 1.
    ASSERT_EQ(printed.size(), 4u);
    EXPECT_EQ(printed[0].text, QStringLiteral("List of Notes printed on ") +
                                   fakes->clock->now().format(QStringLiteral("c")));
    const char *const titles[] = {"Shopping", "Dentist", "Ideas"};
    for (int n = 1; n <= 3; ++n) {
        const QString expected = NoteListPrintout::line(
            QLatin1String(titles[n - 1]), note(n)->statusPanel(0), note(n)->statusPanel(1));
        EXPECT_EQ(printed[n].text, expected.simplified());
    }
    // Each status text stands in brackets of its own, so the number of opening brackets tells how
    // many were printed.
    EXPECT_EQ(printed[1].text.count(QLatin1Char('[')), 1);
    EXPECT_EQ(printed[2].text.count(QLatin1Char('[')), 2);

    // Printer pixels from the printable area's corner; a line height is that of "A" in the
    // regular face at 10 points.
    QPrinter printer(QPrinter::HighResolution);
    // The size of a printer pixel in points; at 1200 dots per inch, for example, it is 72 / 1200 =
    // 0.06.
    const double pixel = 72.0 / printer.resolution();
    QFont regular;
    regular.setPointSize(10);
    const double h = QFontMetricsF(regular, &printer).height() * pixel;
    const double origin = paperMargin() + NoteListPrintout::Left * pixel;
    for (const Line &line : printed)
        EXPECT_NEAR(line.left, origin, 0.5) << line.text.toStdString();
    EXPECT_NEAR(printed[0].top, paperMargin() + NoteListPrintout::Top * pixel, 1.5);
    // Two line heights, because an empty line separates the heading from the first note.
    EXPECT_NEAR(printed[1].top - printed[0].top, 2 * h, 1.0);
    EXPECT_NEAR(printed[2].top - printed[1].top, h, 0.25);
    EXPECT_NEAR(printed[3].top - printed[2].top, h, 0.25);
    EXPECT_TRUE(tool(QStringLiteral("pdffonts"), {pdfPath}).contains(QStringLiteral("Bold")));
}

TEST_F(PrintCommandsTest, listLinesBelowThePageBottomAreLost)
{
    QStringList titles;
    for (int i = 1; i <= 80; ++i)
        titles << QStringLiteral("Note%1").arg(i);
    startWithNotes(titles);
    acceptNextDialog();
    main->runCommand(Command::PrintListOfNotes);

    const PdfText pdf = PdfText::read(pdfPath);
    ASSERT_EQ(pdf.pages, 1);
    const std::vector<Line> printed = lines(pdf);
    ASSERT_GT(printed.size(), 40u);
    // The heading and all 80 notes would make 81 lines, so fewer on a single page means that the
    // rest was dropped. The blank after the number in the loop's pattern keeps "Note1" from
    // matching "Note10".
    ASSERT_LT(printed.size(), 81u);
    // The first ones in order, up to the page's edge.
    for (std::size_t i = 1; i < printed.size(); ++i)
        EXPECT_TRUE(printed[i].text.startsWith(QStringLiteral("Note%1 ").arg(i)))
            << printed[i].text.toStdString();
    EXPECT_LT(printed.back().top, pdf.pageHeight);
}

} // namespace
