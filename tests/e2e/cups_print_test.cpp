#include "tests/e2e/desktop_fixture.h"
#include "tests/support/pdf_text.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A print server of the test's own, in a private configuration folder with its own socket, so
// that neither a running server nor the machine's printers are touched. Its one queue is a PDF
// printer, the default one.
class PrivateCups
{
public:
    static inline const QString queue = QStringLiteral("HarlixPdf");

    // Empty when the server runs with its queue; else why it cannot.
    QString start()
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        m_folder = m_dir.path();
        for (const char *tool : {"cupsd", "lpadmin", "lpstat"})
            if (QStandardPaths::findExecutable(QLatin1String(tool),
                                               {"/usr/sbin", "/usr/bin", "/sbin", "/bin"})
                    .isEmpty())
                return QLatin1String(tool) + QStringLiteral(" is not installed");
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        if (!QFile::exists(ppd) || !QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            return QStringLiteral("the PDF printer driver is not installed");
        // The PDF printer's backend must run with the rights of the server's owner.
        if (::geteuid() != 0)
            return QStringLiteral("a print server of its own needs root rights here");

        QDir dir(m_folder);
        for (const char *sub : {"conf", "spool", "cache", "state", "log", "tmp"})
            dir.mkpath(QLatin1String(sub));
        // The filters run as the server's own user: they read the spool and write temporaries.
        ::chmod(QFile::encodeName(m_folder).constData(), 0755);
        ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("tmp"))).constData(), 01777);
        write(QStringLiteral("conf/cupsd.conf"),
              QStringLiteral("Listen %1\nLogLevel debug\nWebInterface No\nBrowsing No\n"
                             "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                             "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                             "  </Limit>\n</Policy>\n")
                  .arg(socket()));
        write(QStringLiteral("conf/cups-files.conf"),
              QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                             "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                             "SystemGroup root\n")
                  .arg(m_folder));
        m_server.start(QStringLiteral("/usr/sbin/cupsd"),
                       {"-f", "-c", dir.filePath("conf/cupsd.conf"), "-s",
                        dir.filePath("conf/cups-files.conf")});
        if (!m_server.waitForStarted())
            return QStringLiteral("cupsd cannot be started");
        QElapsedTimer t;
        t.start();
        while (!run("lpstat", {"-r"}).contains("is running")) {
            if (t.elapsed() > 15000 || m_server.state() == QProcess::NotRunning)
                return QStringLiteral("cupsd does not answer: ") +
                       QString::fromLocal8Bit(m_server.readAllStandardError());
            QThread::msleep(50);
        }
        // The printer turns what it gets into PostScript first; this way the text of a PDF
        // made from it can still be read back.
        run("lpadmin", {"-p", queue, "-E", "-v", "cups-pdf:/", "-P", ppd, "-o",
                        "pdftops-renderer-default=pdftocairo"});
        run("lpadmin", {"-d", queue});
        if (!run("lpstat", {"-d"}).contains(queue))
            return QStringLiteral("the PDF queue cannot be added");
        return {};
    }

    ~PrivateCups()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(10000);
        }
    }

    QString socket() const { return m_folder + QStringLiteral("/cups.sock"); }

    QString run(const QString &tool, const QStringList &arguments) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket());
        p.setProcessEnvironment(env);
        p.start(tool, arguments);
        p.waitForFinished(15000);
        return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    }

    // The PDF printer writes into the folder "PDF" in the home of the job's owner.
    static QString outputFolder()
    {
        const passwd *pw = ::getpwuid(::geteuid());
        return QString::fromLocal8Bit(pw ? pw->pw_dir : "") + QStringLiteral("/PDF");
    }

private:
    void write(const QString &name, const QString &text) const
    {
        QFile f(m_folder + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QProcess m_server;
};

// Where the printed words sit on the paper: points from its left and top edges to the first
// word, and from its right edge to the end of the line that reaches furthest.
struct Placement
{
    double left = 1e9, top = 1e9, right = 1e9;
};

Placement placement(const PdfText &pdf)
{
    Placement p;
    for (const PdfText::Word &w : pdf.words) {
        p.left = std::min(p.left, w.xMin);
        p.top = std::min(p.top, w.yMin);
        p.right = std::min(p.right, pdf.pageWidth - w.xMax);
    }
    return p;
}

// The real program on an X display with a window manager, printing a note and the list of notes
// through the print dialog onto a printer that can print up to the paper's edge.
class PrintingFixture : public DesktopFixture
{
protected:
    // The words of the next PDF the printer writes, once it is complete and its text starts so.
    virtual PdfText nextPrintedPdf(const QString &startingWith) = 0;

    // The note's half-inch margins are measured from the paper's edge, and the list's heading
    // sits 100 printer pixels in (of 1200 to the inch), as on the printer's own drawing surface.
    void printTheNoteAndTheListAndCheckWhereTheyLand()
    {
        QFile file(programDir + QStringLiteral("/1.HQN"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 Margins of "
                   "a printed note\\par\\qr rightmost\\par}");
        file.close();
        startProgram();
        const QString note = waitForWindow(QStringLiteral("^Margins of a printed note$"));
        ASSERT_FALSE(note.isEmpty());
        const QString mainWindow = window(QStringLiteral("^Harlix Notes 95$"));

        activate(note);
        key(QStringLiteral("ctrl+p"));
        acceptThePrintDialog();
        const PdfText printedNote = nextPrintedPdf(QStringLiteral("Margins of a printed note"));
        ASSERT_FALSE(printedNote.words.empty());
        const Placement n = placement(printedNote);
        EXPECT_NEAR(n.left, 36.0, 1.5);
        EXPECT_NEAR(n.top, 36.0, 2.5); // a word's box starts a little below its line's top
        EXPECT_NEAR(n.right, 36.0, 2.0);

        activate(mainWindow);
        key(QStringLiteral("alt+f"));
        key(QStringLiteral("i")); // Print List of Notes
        acceptThePrintDialog();
        const PdfText list = nextPrintedPdf(QStringLiteral("List of Notes printed on"));
        ASSERT_FALSE(list.words.empty());
        const Placement l = placement(list);
        EXPECT_NEAR(l.left, 6.0, 1.0);
        EXPECT_NEAR(l.top, 6.0, 2.0);
    }

    void acceptThePrintDialog()
    {
        const QString dialog = waitForWindow(QStringLiteral("^Print$"));
        ASSERT_FALSE(dialog.isEmpty());
        activate(dialog);
        ASSERT_TRUE(waitUntilActive(dialog));
        for (const QString &k : keysInTheDialog)
            key(k);
        key(QStringLiteral("Return"));
        ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("^Print$")); }));
    }

    // The PDF that Print to File writes where the dialog proposes: "print.pdf" at home.
    PdfText printedToFile(const QString &startingWith)
    {
        const QString pdf = root.filePath(QStringLiteral("home/print.pdf"));
        PdfText text;
        EXPECT_TRUE(waitFor([&] {
            text = PdfText::read(pdf);
            return text.joined().startsWith(startingWith);
        })) << "nothing printed to "
            << pdf.toStdString();
        QFile::remove(pdf);
        return text;
    }

    // Keys the person presses in the print dialog before Return prints.
    QStringList keysInTheDialog;
};

// Printing to the private server.
class CupsPrintTest : public PrintingFixture
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "poppler's pdftotext is not installed";
        const QString why = cups.start();
        if (!why.isEmpty())
            GTEST_SKIP() << "no print server: " << why.toStdString();
        // The program, and every tool, talks to this server.
        qputenv("CUPS_SERVER", cups.socket().toLocal8Bit());
        DesktopFixture::SetUp();
        pdfFolder = PrivateCups::outputFolder();
        pdfFolderExisted = QDir(pdfFolder).exists();
        // The server numbers its first job 1 in every run, so a PDF of an earlier run can have
        // the name this run's job gets: what counts is a file that is new or written again.
        for (const QFileInfo &pdf : pdfFiles())
            pdfsBefore.insert(pdf.fileName(), pdf.lastModified());
    }

    void TearDown() override
    {
        DesktopFixture::TearDown();
        qunsetenv("CUPS_SERVER");
        // What the test printed goes; the person's own files, and those of other runs printing
        // into the same folder meanwhile, stay.
        for (const QString &pdf : pdfsRead)
            QFile::remove(pdfFolder + QLatin1Char('/') + pdf);
        if (!pdfFolderExisted && !pdfFolder.isEmpty())
            QDir().rmdir(pdfFolder);
    }

    void putNote(const QByteArray &text)
    {
        QFile note(programDir + "/1.HQN");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(text);
    }

    QFileInfoList pdfFiles() const
    {
        return QDir(pdfFolder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    QStringList newPdfs() const
    {
        QStringList written;
        for (const QFileInfo &pdf : pdfFiles()) {
            const auto before = pdfsBefore.constFind(pdf.fileName());
            if (before == pdfsBefore.constEnd() || *before != pdf.lastModified())
                written << pdf.fileName();
        }
        return written;
    }

    // The printer writes into a folder that other runs of these tests share: a PDF is this
    // test's when it is new and holds what the test printed.
    PdfText nextPrintedPdf(const QString &startingWith) override
    {
        PdfText pdf;
        waitFor(
            [&] {
                for (const QString &name : newPdfs()) {
                    if (pdfsRead.contains(name))
                        continue;
                    const PdfText read = PdfText::read(pdfFolder + QLatin1Char('/') + name);
                    if (read.joined().startsWith(startingWith)) {
                        pdf = read;
                        pdfsRead << name;
                        return true;
                    }
                }
                return false;
            },
            90000);
        return pdf;
    }

    PrivateCups cups;
    QString pdfFolder;
    bool pdfFolderExisted = false;
    QHash<QString, QDateTime> pdfsBefore;
    QStringList pdfsRead;
};

TEST_F(CupsPrintTest, aNotePrintedThroughTheDialogComesOutOfTheDefaultPrinter)
{
    putNote("Printed through the dialog\r\nand its second line\r\n");
    startProgram();
    const QString note = waitForWindow(QStringLiteral("^Printed through the dialog$"));
    ASSERT_FALSE(note.isEmpty());
    activate(note);
    key(QStringLiteral("ctrl+p"));
    const QString dialog = waitForWindow(QStringLiteral("^Print$"));
    ASSERT_FALSE(dialog.isEmpty());
    activate(dialog);
    screenshot(QStringLiteral("print-dialog"));
    key(QStringLiteral("Return"));

    const QString text = nextPrintedPdf(QStringLiteral("Printed through the dialog")).joined();
    EXPECT_TRUE(text.contains(QStringLiteral("Printed through the dialog and its second line")))
        << text.toStdString();
    // The printer's file is whole before its backend ends and the server marks the job done.
    EXPECT_TRUE(waitFor([&] {
        return cups.run("lpstat", {"-W", "completed", "-o", PrivateCups::queue})
            .contains(PrivateCups::queue);
    }));
    // The printer names its file after the job.
    ASSERT_EQ(pdfsRead.size(), 1);
    EXPECT_TRUE(pdfsRead.first().startsWith(QStringLiteral("Harlix_Notes_95")))
        << pdfsRead.first().toStdString();
}

// The PDF printer's HWMargins are 0.
TEST_F(CupsPrintTest, theNoteAndTheListArePlacedFromThePapersEdge)
{
    printTheNoteAndTheListAndCheckWhereTheyLand();
}

// Print to File chosen in the dialog in place of the printer it offered: the page is then the
// chosen printer's.
class CupsToFilePrintTest : public CupsPrintTest
{
protected:
    PdfText nextPrintedPdf(const QString &startingWith) override
    {
        return printedToFile(startingWith);
    }
};

TEST_F(CupsToFilePrintTest, aPrinterChosenInTheDialogBringsItsOwnEdges)
{
    keysInTheDialog = {QStringLiteral("End")}; // the last of the printers: Print to File
    printTheNoteAndTheListAndCheckWhereTheyLand();
}

// With no print server the dialog offers Print to File alone, which writes the PDF it names: the
// person's "print.pdf" at home.
class FilePrintTest : public PrintingFixture
{
protected:
    void SetUp() override
    {
        if (!PdfText::available())
            GTEST_SKIP() << "poppler's pdftotext is not installed";
        DesktopFixture::SetUp();
        qputenv("CUPS_SERVER", QFile::encodeName(root.filePath(QStringLiteral("no-server"))));
    }
    void TearDown() override
    {
        DesktopFixture::TearDown();
        qunsetenv("CUPS_SERVER");
    }

    PdfText nextPrintedPdf(const QString &startingWith) override
    {
        return printedToFile(startingWith);
    }
};

TEST_F(FilePrintTest, theNoteAndTheListPrintedToAFileArePlacedFromThePapersEdge)
{
    printTheNoteAndTheListAndCheckWhereTheyLand();
}

} // namespace
