#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

// The real program on an X display with a window manager, printing to the private server.
class CupsPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"Xvfb", "openbox", "xdotool", "pdftotext"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        ASSERT_TRUE(root.isValid());
        const QString why = cups.start();
        if (!why.isEmpty())
            GTEST_SKIP() << "no print server: " << why.toStdString();
        for (const char *sub : {"program", "config", "runtime", "tmp", "home"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(sub)));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        programDir = root.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HN_EXECUTABLE), programDir + "/hnotes95"));

        pdfFolder = PrivateCups::outputFolder();
        pdfFolderExisted = QDir(pdfFolder).exists();
        if (pdfFolderExisted)
            pdfsBefore = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);

        xvfb.start(QStringLiteral("Xvfb"),
                   {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        ASSERT_TRUE(xvfb.waitForStarted());
        ASSERT_TRUE(waitFor([&] {
            xvfb.waitForReadyRead(100);
            display += QString::fromLatin1(xvfb.readAllStandardOutput());
            return display.endsWith('\n');
        }));
        display = QLatin1Char(':') + display.trimmed();
        wm.setProcessEnvironment(env());
        wm.start(QStringLiteral("openbox"), {});
        ASSERT_TRUE(wm.waitForStarted());
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(10000)) {
                program.kill();
                program.waitForFinished(5000);
            }
        }
        for (QProcess *p : {&wm, &xvfb}) {
            p->terminate();
            p->waitForFinished(5000);
        }
        // What the test printed goes; the person's own files stay.
        for (const QString &pdf : newPdfs())
            QFile::remove(pdfFolder + QLatin1Char('/') + pdf);
        if (!pdfFolderExisted)
            QDir().rmdir(pdfFolder);
    }

    QProcessEnvironment env() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("DISPLAY", display);
        e.insert("QT_QPA_PLATFORM", "xcb");
        e.insert("HOME", root.filePath("home"));
        e.insert("XDG_CONFIG_HOME", root.filePath("config"));
        e.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        e.insert("TMPDIR", root.filePath("tmp"));
        e.insert("CUPS_SERVER", cups.socket());
        return e;
    }

    QString run(const QString &tool, const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env());
        p.start(tool, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    template <typename F> bool waitFor(F condition, int ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (condition())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QString window(const QString &titlePattern)
    {
        return run("xdotool", {"search", "--onlyvisible", "--name", titlePattern})
            .section('\n', 0, 0);
    }

    void startProgram(const QByteArray &note)
    {
        QFile noteFile(programDir + "/1.HQN");
        ASSERT_TRUE(noteFile.open(QIODevice::WriteOnly));
        noteFile.write(note);
        noteFile.close();
        program.setProcessEnvironment(env());
        program.start(programDir + "/hnotes95", {});
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return !window("^Harlix Notes 95$").isEmpty(); }));
    }

    // Ctrl+P in the note window whose caption is the note's first line.
    void printFromNote(const QString &caption)
    {
        QString w;
        ASSERT_TRUE(waitFor([&] { return !(w = window("^" + caption + "$")).isEmpty(); }));
        run("xdotool", {"windowactivate", "--sync", w});
        run("xdotool", {"key", "--window", w, "ctrl+p"});
    }

    QStringList newPdfs() const
    {
        QStringList now = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString &old : pdfsBefore)
            now.removeAll(old);
        return now;
    }

    // The text of the first PDF the printer wrote, once it is complete.
    QString printedText()
    {
        QString text;
        waitFor(
            [&] {
                const QStringList pdfs = newPdfs();
                if (pdfs.isEmpty())
                    return false;
                QProcess p;
                p.start("pdftotext", {pdfFolder + QLatin1Char('/') + pdfs.first(), "-"});
                p.waitForFinished(10000);
                text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
                return p.exitCode() == 0 && !text.isEmpty();
            },
            90000);
        return text;
    }

    void screenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("HN_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QThread::msleep(300); // for the picture only: the window draws itself
        run("import", {"-window", "root", folder + QLatin1Char('/') + name});
    }

    QTemporaryDir root;
    PrivateCups cups;
    QString programDir;
    QString display;
    QString pdfFolder;
    bool pdfFolderExisted = false;
    QStringList pdfsBefore;
    QProcess xvfb, wm, program;
};

TEST_F(CupsPrintTest, aNotePrintedThroughTheDialogComesOutOfTheDefaultPrinter)
{
    startProgram("Printed through the dialog\r\nand its second line\r\n");
    printFromNote(QStringLiteral("Printed through the dialog"));
    QString dialog;
    ASSERT_TRUE(waitFor([&] { return !(dialog = window("^Print$")).isEmpty(); }));
    screenshot(QStringLiteral("print-dialog.png"));
    run("xdotool", {"windowactivate", "--sync", dialog});
    run("xdotool", {"key", "--window", dialog, "Return"});

    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Printed through the dialog and its second line")))
        << text.toStdString();
    EXPECT_TRUE(cups.run("lpstat", {"-W", "completed", "-o", PrivateCups::queue})
                    .contains(PrivateCups::queue));
    // The printer names its file after the job.
    ASSERT_EQ(newPdfs().size(), 1);
    EXPECT_TRUE(newPdfs().first().startsWith(QStringLiteral("Harlix_Notes_95")))
        << newPdfs().first().toStdString();
}

} // namespace
