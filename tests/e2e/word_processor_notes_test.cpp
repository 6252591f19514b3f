#include "desktop_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include <iostream>
#include <map>

// Notes that other programs wrote or rewrote, as a person drops them into the folder: the program
// loads and shows them, and what it writes back at exit reads in LibreOffice, AbiWord and pandoc
// as the person saw it in the note.
namespace {

QByteArray redPicture()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

struct NotesCase
{
    const char *name;
    std::map<int, QByteArray> files;
    QStringList titles;        // of the note windows the files show as
    bool showsRedPicture;      // the first note shows the red picture, 100 pixels a side
    QList<QByteArray> written; // in note file 1 after the exit
    bool keptAsItWas;          // note file 1 is byte for byte what it was
    QStringList read;          // in what each word processor reads of note file 1, as HTML
};

void PrintTo(const NotesCase &c, std::ostream *os)
{
    *os << c.name;
}

const QByteArray utf16 =
    QByteArray("\xFF\xFE", 2) +
    QByteArray(reinterpret_cast<const char *>(u"Gr\u00fc\u00dfe \u20ac\r\n"), 2 * 9);

const NotesCase cases[] = {
    {"aTrailerRewrittenByLibreOffice",
     {{1, "{\\rtf1\\ansi hello\\par \\{*\\u8198\\'20 \\u8198\\'20 \\u8198\\'20 0\\u8198\\'20 "
          "\\u8198\\'20 \\u8198\\'20 0 500 3000202701041158190001010101000000001*\\}\\par}"},
      {2, "later"}},
     {"^hello$", "^later$"},
     false,
     {"hello\\par", "\\{*   0   0 500 300"},
     false,
     {"hello"}},
    {"aFileWhoseNoteShowsNothing",
     {{1, "{\\rtf1\\ansi{\\object\\objemb{\\*\\objdata 01020304}}\\par}"}, {2, "second"}},
     {"^second$"},
     false,
     {},
     true,
     {}},
    {"aPicture",
     {{1, "{\\rtf1\\ansi Pictures\\par{\\pict\\pngblip\\picwgoal1500\\pichgoal1500 " +
              redPicture().toHex() + "}\\par}"}},
     {"^Pictures$"},
     true,
     {"{\\pict\\pngblip\\picw10\\pich10\\picwgoal1500\\pichgoal1500"},
     false,
     {"<img"}},
    {"superscriptSubscriptAndCapitals",
     {{1, "{\\rtf1\\ansi x{\\super 2} H{\\sub 2}O {\\scaps Small}\\par}"}},
     {"^x2 H2O Small$"},
     false,
     {"\\super 2\\super0", "\\sub 2\\sub0", "\\scaps Small"},
     false,
     {"<sup>", "<sub>"}},
    {"listsWithLettersAndAStartNumber",
     {{1,
       "{\\rtf1\\ansi List\\par\\pard{\\pntext 7.\\tab}{\\*\\pn\\pnlvlbody\\pnstart7\\pndec"
       "{\\pntxta.}}\\fi-360\\li360 seven\\par{\\pntext 8.\\tab}eight\\par\\pard{\\pntext a.\\tab}"
       "{\\*\\pn\\pnlvlbody\\pnstart1\\pnlcltr{\\pntxta.}}\\fi-360\\li360 alpha\\par"
       "{\\pntext b.\\tab}beta\\par}"}},
     {"^List$"},
     false,
     {"7.\\tab seven", "{\\pntext\\f0 b.\\tab}"},
     false,
     {"seven", "beta"}},
    {"footnotesAndAnInvalidHexEscape",
     {{1, "{\\rtf1\\ansi a\\'zzb word{\\footnote note text}\\par}"}},
     {"^ab word \\[note text\\]$"},
     false,
     {"ab word [note text]\\par"},
     false,
     {"[note text]"}},
    {"plainTextInUtf16",
     {{1, utf16}},
     {"^Gr.+e .+$"},
     false,
     {"Gr\\'fc\\'dfe \\'80\\par"},
     false,
     {"Grüße €"}},
};

class WordProcessorNotes : public DesktopFixture, public ::testing::WithParamInterface<NotesCase>
{
protected:
    void put(int number, const QByteArray &bytes)
    {
        QFile f(QDir(programDir).filePath(QString::number(number) + QStringLiteral(".HQN")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Red pixels of the picture inside the window, as the screen shows them.
    int redPixels(const QString &id, const QString &shot)
    {
        const QImage screen(screenshot(shot));
        const QRect area = clientRect(id) & screen.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = screen.pixelColor(x, y);
                n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return n;
    }

    // What a word processor makes of the file, as HTML.
    QString convert(const QString &tool, const QString &file)
    {
        const QString out = root.filePath(tool);
        QDir().mkpath(out);
        QProcess p;
        p.setProcessEnvironment(env());
        QString html;
        if (tool == QLatin1String("pandoc")) {
            p.start(tool, {"-f", "rtf", "-t", "html", file});
        } else if (tool == QLatin1String("soffice")) {
            p.start(tool, {"-env:UserInstallation=file://" + root.filePath("office"), "--headless",
                           "--convert-to", "html", "--outdir", out, file});
            html = out + "/1.html";
        } else {
            p.start(tool, {"--to=html", "-o", out + "/1.html", file});
            html = out + "/1.html";
        }
        EXPECT_TRUE(p.waitForFinished(180000)) << tool.toStdString();
        if (html.isEmpty())
            return QString::fromUtf8(p.readAllStandardOutput());
        QFile f(html);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_P(WordProcessorNotes, loadAndShowAsWrittenAndReadAsShownWhereverTheyAreSavedAgain)
{
    const NotesCase &c = GetParam();
    for (const auto &[number, bytes] : c.files)
        put(number, bytes);
    startProgram();
    for (const QString &title : c.titles)
        ASSERT_FALSE(waitForWindow(title).isEmpty()) << title.toStdString();
    // Above the main window, which a note without trailer starts under.
    const QString note = window(c.titles.first());
    activate(note);
    ASSERT_TRUE(waitUntilActive(note));
    screenshot(QString::fromLatin1(c.name) + QStringLiteral("-shown"));
    if (c.showsRedPicture) {
        ASSERT_TRUE(
            waitFor([&] { return redPixels(note, QString::fromLatin1(c.name)) >= 90 * 90; }));
    }

    activate(window(QStringLiteral("^Harlix Notes 95$")));
    key("alt+f");
    key("x");
    ASSERT_TRUE(waitForExit());

    const QByteArray stored = noteFile(QStringLiteral("1.HQN"));
    if (c.keptAsItWas) {
        EXPECT_EQ(stored, c.files.at(1));
    }
    for (const QByteArray &part : c.written)
        EXPECT_TRUE(stored.contains(part)) << part.toStdString() << "\n" << stored.toStdString();
    if (c.read.isEmpty())
        return;
    // Word processors take the file by its extension.
    const QString file = root.filePath(QStringLiteral("1.rtf"));
    ASSERT_TRUE(QFile::copy(QDir(programDir).filePath(QStringLiteral("1.HQN")), file));
    for (const QString tool : {"soffice", "abiword", "pandoc"}) {
        // Line breaks of the HTML fall between any two words.
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            std::cout << tool.toStdString() << " is not installed: not checked\n";
            continue;
        }
        const QString html = convert(tool, file).simplified();
        EXPECT_FALSE(html.isEmpty()) << tool.toStdString() << " read nothing";
        for (const QString &part : c.read) {
            // AbiWord writes scripts as styles of their own.
            if (tool == QLatin1String("abiword") && part == QLatin1String("<sup>"))
                EXPECT_TRUE(html.contains(QLatin1String("vertical-align:super"))) << "abiword";
            else if (tool == QLatin1String("abiword") && part == QLatin1String("<sub>"))
                EXPECT_TRUE(html.contains(QLatin1String("vertical-align:sub"))) << "abiword";
            else
                EXPECT_TRUE(html.contains(part))
                    << tool.toStdString() << ": " << part.toStdString() << "\n"
                    << html.toStdString();
        }
    }
}

// The picture goes through the desktop's clipboard into another note, which keeps it.
TEST_F(WordProcessorNotes, aPictureCopiedIntoAnotherNoteIsShownAndSavedThere)
{
    put(1, cases[2].files.at(1));
    startProgram();
    const QString source = waitForWindow(QStringLiteral("^Pictures$"));
    ASSERT_FALSE(source.isEmpty());
    activate(source);
    ASSERT_TRUE(waitUntilActive(source));
    key("ctrl+End");
    key("shift+Home");
    key("ctrl+c");
    key("ctrl+n");
    const QString target = waitForWindow(QStringLiteral("^ \\.\\.\\.$"));
    ASSERT_FALSE(target.isEmpty());
    activate(target);
    ASSERT_TRUE(waitUntilActive(target));
    key("ctrl+v");
    ASSERT_TRUE(waitFor([&] { return redPixels(target, "pasted") >= 90 * 90; }));

    activate(window(QStringLiteral("^Harlix Notes 95$")));
    key("alt+f");
    key("x");
    ASSERT_TRUE(waitForExit());
    EXPECT_TRUE(noteFile(QStringLiteral("2.HQN"))
                    .contains("{\\pict\\pngblip\\picw10\\pich10\\picwgoal1500\\pichgoal1500"));
}

INSTANTIATE_TEST_SUITE_P(Cases, WordProcessorNotes, ::testing::ValuesIn(cases),
                         [](const auto &row) { return std::string(row.param.name); });

} // namespace
