/*
 * Builds one document holding a mix of character and paragraph formats by sending keystrokes and
 * formatter commands to an editor, then checks that it comes back equal through RTF bytes in
 * memory and through a note folder on disk. The comparison walks two editors in step, character by
 * character and then paragraph by paragraph, so it moves the selection in both. A second fixture
 * types a short note under an unusual default look, saves it, and gives the file to external
 * converters, searching their output for that look and for the complete text. Those tests are
 * skipped where the converter is not installed.
 */
#include "note/note_editor.h"
#include "note/note_formatter.h"
#include "platform/dialogs/font_chooser.h"
#include "platform/files/folder_files.h"
#include "platform/text/rich_text_properties.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"
#include "tests/support/fake_services.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using A = RichEdit::Alignment;
using N = RichEdit::Numbering;
using Style = NoteFormatter::Style;

// Answers every request with the one choice it was built with and ignores the choice offered to
// it, so the formatter's font command runs to its end without a window or a person.
class OneFontDialog : public FontDialogService
{
public:
    explicit OneFontDialog(FontChoice f) : font(std::move(f)) {}
    std::optional<FontChoice> choose(const FontChoice &) override { return font; }
    FontChoice font;
};

// An editor that shows a note's own document, as a note window does.
std::unique_ptr<NoteEditor> editorShowing(Note &note, const RichEdit::CharAttributes &look)
{
    // The editor is given the address of the note's document, not a copy, so what is typed here
    // lands in the note itself. The table holding the note has to stay alive while the editor is
    // in use; the tests declare the table first for that reason.
    auto editor = std::make_unique<NoteEditor>();
    editor->setDocument(&note.document());
    editor->setDefAttributes(look);
    return editor;
}

RichEdit::CharAttributes defaults()
{
    RichEdit::CharAttributes def;
    def.name = QStringLiteral("DejaVu Sans");
    def.size = 11;
    def.color = Qt::black;
    return def;
}

// Types text with a format chosen the way the person chooses it: by the commands.
class NoteBuilder
{
public:
    explicit NoteBuilder(RichEdit &e) : editor(e), formatter(e) {}

    void type(const QString &text) { QTest::keyClicks(&editor, text); }
    // Reads the style's present state from the formatter and passes it straight back with the
    // command. The same call therefore serves before and after a word: in buildEveryFormat the
    // first toggle of Bold precedes "bold, " and the second ends it.
    void toggle(Style style) { formatter.toggleStyle(style, formatter.fontChecks().has(style)); }
    void font(const FontChoice &f)
    {
        OneFontDialog dialog(f);
        formatter.fontDialog(dialog, {});
    }
    // Goes through the key handler like the typed text. The new paragraph carries on with the
    // paragraph format of the one before, which is why buildEveryFormat sets alignment, indents
    // and numbering back by hand.
    void newParagraph() { QTest::keyClick(&editor, Qt::Key_Return); }
    // Selects the last `count` characters typed.
    void selectBack(int count) { editor.setSelection(editor.selStart() - count, count); }
    // characterCount() includes the paragraph separator that ends the document, so the last caret
    // position is one less. An empty document counts 1 and gives position 0.
    void caretToEnd() { editor.setSelection(editor.document()->characterCount() - 1, 0); }

    RichEdit &editor;
    NoteFormatter formatter;
};

// Fonts, sizes, colours, the four styles, the three alignments, first-line, hanging and right
// indents, bullets with either offset, a tab and protected text.
void buildEveryFormat(RichEdit &editor)
{
    NoteBuilder b(editor);
    b.type(QStringLiteral("Default text, "));
    b.toggle(Style::Bold);
    b.type(QStringLiteral("bold, "));
    b.toggle(Style::Bold);
    b.toggle(Style::Italic);
    b.type(QStringLiteral("italic, "));
    b.toggle(Style::Italic);
    b.toggle(Style::Underline);
    b.type(QStringLiteral("underlined, "));
    b.toggle(Style::Underline);
    b.toggle(Style::StrikeOut);
    b.type(QStringLiteral("struck"));
    b.toggle(Style::StrikeOut);
    b.type(QStringLiteral("\tafter a tab"));
    // Paragraph commands act on the whole paragraph around the caret, so aligning after the typing
    // still centers the text from position 0.
    b.formatter.align(A::Center);

    b.newParagraph();
    b.formatter.align(A::Right);
    b.type(QStringLiteral("Big red serif"));
    // "Big red serif" is 13 characters long and "teal mono" below is 9. Changing either text means
    // changing its count, or the font lands on the wrong characters.
    b.selectBack(13);
    b.font({QStringLiteral("DejaVu Serif"), 24, QColor(255, 0, 0), true, true, false, false});
    // Drops the selection as well as moving the caret; with the 13 characters still selected, the
    // next typed key would replace them.
    b.caretToEnd();
    b.type(QStringLiteral(" and teal mono"));
    b.selectBack(9);
    // The four flags are the reverse of those in the first choice, so across the two calls each
    // flag is tried both on and off.
    b.font({QStringLiteral("DejaVu Sans Mono"), 8, QColor(0, 128, 128), false, false, true, true});
    b.caretToEnd();
    editor.setFirstIndent(30);
    editor.setRightIndent(15);

    b.newParagraph();
    b.formatter.align(A::Left);
    editor.setFirstIndent(0);
    editor.setRightIndent(0);
    b.type(QStringLiteral("A first bullet"));
    b.formatter.bulletParagraph(false);
    b.newParagraph();
    b.type(QStringLiteral("A bullet with a wide offset"));
    b.formatter.bulletParagraph(true);
    // Set after the bullet command so that the paragraph ends up as a bullet with offset 24
    // whatever the command left behind. The bullet before it keeps the command's own offset, which
    // theNoteIsBuiltAsIntended expects to be 10.
    editor.setLeftIndent(24);
    editor.setNumbering(N::Bullet);

    b.newParagraph();
    editor.setNumbering(N::None);
    editor.setFirstIndent(10);
    editor.setLeftIndent(20);
    b.type(QStringLiteral("A hanging paragraph that says so. "));
    // Starts from the attributes at the caret and changes one flag, so the protected words differ
    // from the sentence before them in protection alone. They come last, and nothing is typed
    // after them.
    RichEdit::CharAttributes guarded = editor.selAttributes();
    guarded.protect = true;
    editor.setSelAttributes(guarded);
    b.type(QStringLiteral("Protected words."));
}

// Compares text first, since every later step uses positions from the expected document in both
// editors. ASSERT_EQ leaves only this function when the texts differ; the calling test carries on
// with its next statement. Both editors end with a different selection than they came with.
void expectSameFormats(RichEdit &expected, RichEdit &actual)
{
    ASSERT_EQ(actual.document()->toPlainText().toStdString(),
              expected.document()->toPlainText().toStdString());
    const QString text = expected.document()->toPlainText();
    for (int i = 0; i < text.size(); ++i) {
        // Plain text has one character for each document position, so the index doubles as a
        // position. Paragraph breaks are passed over because they show no character whose look
        // could be compared.
        if (text.at(i) == QChar::ParagraphSeparator || text.at(i) == QLatin1Char('\n'))
            continue;
        expected.setSelection(i, 1);
        actual.setSelection(i, 1);
        const RichEdit::CharAttributes e = expected.selAttributes();
        const RichEdit::CharAttributes a = actual.selAttributes();
        const std::string where =
            "at " + std::to_string(i) + " '" + QString(text.at(i)).toStdString() + "'";
        EXPECT_EQ(a.name, e.name) << where;
        EXPECT_EQ(a.size, e.size) << where;
        EXPECT_EQ(a.color, e.color) << where;
        EXPECT_EQ(a.bold, e.bold) << where;
        EXPECT_EQ(a.italic, e.italic) << where;
        EXPECT_EQ(a.underline, e.underline) << where;
        EXPECT_EQ(a.strikeOut, e.strikeOut) << where;
        EXPECT_EQ(a.protect, e.protect) << where;
    }
    // A caret without a selection is enough to read paragraph attributes. Block starts are taken
    // from the expected document and hold for the other one because the texts were found equal.
    QTextBlock eb = expected.document()->firstBlock();
    for (int n = 0; eb.isValid(); eb = eb.next(), ++n) {
        expected.setSelection(eb.position(), 0);
        actual.setSelection(eb.position(), 0);
        const RichEdit::ParaAttributes e = expected.paraAttributes();
        const RichEdit::ParaAttributes a = actual.paraAttributes();
        EXPECT_EQ(a.alignment, e.alignment) << "paragraph " << n;
        EXPECT_EQ(a.numbering, e.numbering) << "paragraph " << n;
        EXPECT_EQ(a.firstIndent, e.firstIndent) << "paragraph " << n;
        EXPECT_EQ(a.leftIndent, e.leftIndent) << "paragraph " << n;
        EXPECT_EQ(a.rightIndent, e.rightIndent) << "paragraph " << n;
    }
}

class RoundTripTest : public ::testing::Test
{
protected:
    // The defaults must be in place before the first key is typed, because the text takes its look
    // from them. Each test gets a fresh fixture, so one may change the defaults of the original
    // without touching the others.
    void SetUp() override
    {
        original.setDefAttributes(defaults());
        buildEveryFormat(original);
    }
    NoteEditor original;
};

// Guards the builder: if a command silently did nothing, two equally plain documents would still
// compare equal and the round trips would prove little.
TEST_F(RoundTripTest, theNoteIsBuiltAsIntended)
{
    original.setSelection(0, 0);
    EXPECT_EQ(original.paraAttributes().alignment, A::Center);
    original.setSelection(original.document()->findBlockByNumber(3).position(), 0);
    EXPECT_EQ(original.paraAttributes().numbering, N::Bullet);
    EXPECT_EQ(original.paraAttributes().leftIndent, 24);
    original.setSelection(original.document()->findBlockByNumber(2).position(), 0);
    EXPECT_EQ(original.paraAttributes().leftIndent, 10);
    EXPECT_TRUE(original.document()->toPlainText().contains(QLatin1Char('\t')));
}

TEST_F(RoundTripTest, everyFormatSurvivesOurRtfWriterAndReader)
{
    NoteEditor copy;
    copy.setDefAttributes(defaults());
    copy.loadFromBytes(original.saveToRtf());
    expectSameFormats(original, copy);
    // And the text comes back as it was written, so saving again changes nothing.
    EXPECT_EQ(copy.saveToRtf(), original.saveToRtf());
}

TEST_F(RoundTripTest, everyFormatSurvivesTheNoteFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeClock clock;
    {
        // This scope destroys the editor, folder, table and state that wrote the note before the
        // reading half creates its own. Only the directory and the clock are shared, so the
        // formats can come from nowhere but the file.
        ProgramState state;
        NoteTable table;
        FolderFiles files(dir.path());
        NoteFolder folder(files, table, state, clock);
        const std::unique_ptr<NoteEditor> editor =
            editorShowing(table.note(table.append(clock.now())), defaults());
        editor->loadFromBytes(original.saveToRtf());
        state.loadingNotes = false;
        ASSERT_TRUE(folder.saveAll());
    }
    ProgramState state;
    NoteTable table;
    FolderFiles files(dir.path());
    NoteFolder folder(files, table, state, clock);
    NoteEditor defaultsOfTheNotes;
    defaultsOfTheNotes.setDefAttributes(defaults());
    std::vector<std::unique_ptr<NoteEditor>> editors;
    // The callback opens an editor on each note by its number, as the folder loads it, and the
    // vector keeps these editors alive for the comparison after loadAll returns.
    const NoteFolder::LoadResult r = folder.loadAll(*defaultsOfTheNotes.document(), [&](int n) {
        editors.push_back(editorShowing(table.note(n), defaults()));
    });
    ASSERT_EQ(r.loaded, 1) << r.error.toStdString();
    expectSameFormats(original, *editors.back());
}

// Text typed with the defaults follows a change of them while the note is open; read back from
// its file it has the look it was saved with, whatever the defaults are then.
TEST_F(RoundTripTest, typedTextFollowsNewDefaultsAndTextReadBackKeepsItsLook)
{
    NoteEditor copy;
    copy.setDefAttributes(defaults());
    copy.loadFromBytes(original.saveToRtf());
    RichEdit::CharAttributes changed = defaults();
    changed.name = QStringLiteral("DejaVu Sans Mono");
    changed.size = 16;
    changed.color = QColor(0, 0, 128);
    changed.italic = true;
    for (RichEdit *e : {static_cast<RichEdit *>(&original), static_cast<RichEdit *>(&copy)}) {
        e->setDefAttributes(changed);
        e->setSelection(1, 1); // "Default text"
        const RichEdit::CharAttributes plain = e->selAttributes();
        // The original was typed under the defaults and now reports DejaVu Sans Mono at 16; the
        // copy, loaded before the change, must still report DejaVu Sans at 11.
        const RichEdit::CharAttributes expected = e == &original ? changed : defaults();
        EXPECT_EQ(plain.name, expected.name);
        EXPECT_EQ(plain.size, expected.size);
        EXPECT_EQ(plain.color, expected.color);
        EXPECT_EQ(plain.italic, expected.italic);

        // Text given its font through the dialog is independent of the defaults, so here both
        // editors must give the same answer.
        const int serif = e->document()->findBlockByNumber(1).position();
        e->setSelection(serif + 1, 1); // "Big red serif"
        const RichEdit::CharAttributes own = e->selAttributes();
        EXPECT_EQ(own.name, QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(own.size, 24);
        EXPECT_EQ(own.color, QColor(255, 0, 0));
        EXPECT_TRUE(own.bold);
    }
}

// -- the note file in other programs ---------------------------------------------------------

// A note typed with the defaults and saved as its note file, as another program is given it.
class OtherReadersTest : public ::testing::Test
{
protected:
    static constexpr char Typed[] = "Hello there \u03b1beta";
    // The plain ASCII beginning of Typed. Converters may write the Greek letter as an entity, so
    // only this part can be relied on to find the text in markup.
    static constexpr char Words[] = "Hello there";

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        FakeClock clock;
        ProgramState state;
        NoteTable table;
        FolderFiles files(dir.path());
        NoteFolder folder(files, table, state, clock);
        // No format command is used on this text; its look exists only as the editor's defaults.
        // Another program knows nothing of those, so the saved file has to spell them out.
        RichEdit::CharAttributes look;
        look.name = QStringLiteral("Times New Roman");
        look.size = 20;
        look.color = QColor(255, 0, 0);
        look.bold = true;
        look.italic = true;
        const std::unique_ptr<NoteEditor> editor =
            editorShowing(table.note(table.append(clock.now())), look);
        QTest::keyClicks(editor.get(), QStringLiteral("Hello there "));
        editor->insertPlainText(QStringLiteral("\u03b1")); // as an input method gives it
        QTest::keyClicks(editor.get(), QStringLiteral("beta"));
        ASSERT_EQ(table.note(1).document().toPlainText(), QString::fromUtf8(Typed));
        state.loadingNotes = false;
        ASSERT_TRUE(folder.saveAll());
        // Word processors choose their reader by the name.
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("1.HQN")),
                                dir.filePath(QStringLiteral("note.rtf"))));
    }

    // What the program makes of note.rtf: its standard output, or the file it writes.
    QByteArray run(const QString &program, const QStringList &args, const QString &output = {})
    {
        // Runs inside the temporary directory, which lets the arguments name note.rtf without a
        // path. The checks are EXPECT because the ASSERT macros cannot be used in a function that
        // returns a value. The wait ends after two minutes.
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        if (output.isEmpty())
            return p.readAllStandardOutput();
        QFile f(dir.filePath(output));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << output.toStdString();
        return f.readAll();
    }

    // The markup in front of the typed words.
    static QByteArray before(const QByteArray &markup)
    {
        // If the words are missing, the index is -1: the expectation fails and the length is
        // raised to 0, so the caller searches an empty array.
        const qsizetype at = markup.indexOf(Words);
        EXPECT_GE(at, 0) << markup.toStdString();
        return markup.left(std::max<qsizetype>(at, 0));
    }

    static void expectAll(const QByteArray &markup, std::initializer_list<const char *> parts)
    {
        for (const char *p : parts)
            EXPECT_TRUE(markup.contains(p)) << p << " in " << markup.toStdString();
    }

    QTemporaryDir dir;
};

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body,
// before the program is run. The name must be a string literal, as it is joined to the message at
// compile time.
#define HN_REQUIRE_PROGRAM(name)                                                                   \
    if (QStandardPaths::findExecutable(QStringLiteral(name)).isEmpty())                            \
    GTEST_SKIP() << name " is not installed (scripts/packages.sh lists it)"

TEST_F(OtherReadersTest, libreOfficeShowsTheDefaultsTheTextWasTypedWith)
{
    HN_REQUIRE_PROGRAM("soffice");
    // A profile inside the temporary directory keeps the conversion apart from the user's own
    // LibreOffice settings and from an instance that is already running.
    const QByteArray fodt = run(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fodt"),
         QStringLiteral("note.rtf")},
        QStringLiteral("note.fodt"));
    const QByteArray lead = before(fodt);
    // The flat document keeps formatting in named styles, away from the text. The last style name
    // before the words is the one closest to them, and its definition is then looked up in the
    // whole document.
    const qsizetype nameAt = lead.lastIndexOf("text:style-name=\"");
    ASSERT_GE(nameAt, 0) << lead.toStdString();
    // 17 is the length of the attribute text searched for, up to and including its opening quote.
    // For text:style-name="T1" the slice starts at T and stops before the closing quote, giving
    // T1.
    const QByteArray name = lead.mid(nameAt + 17, lead.indexOf('"', nameAt + 17) - nameAt - 17);
    const QByteArray style = fodt.mid(fodt.indexOf("<style:style style:name=\"" + name + "\""));
    expectAll(style.left(style.indexOf("</style:style>")),
              {"style:font-name=\"Times New Roman\"", "fo:font-size=\"20pt\"",
               "fo:font-weight=\"bold\"", "fo:font-style=\"italic\"", "fo:color=\"#ff0000\""});
}

TEST_F(OtherReadersTest, abiWordShowsTheDefaultsTheTextWasTypedWith)
{
    HN_REQUIRE_PROGRAM("abiword");
    const QByteArray html = run(QStringLiteral("abiword"),
                                {QStringLiteral("--to=html"), QStringLiteral("-o"),
                                 QStringLiteral("note.html"), QStringLiteral("note.rtf")},
                                QStringLiteral("note.html"));
    const QByteArray lead = before(html);
    // Cuts away everything before the nearest span, so that a style belonging to earlier markup
    // cannot satisfy the check.
    expectAll(lead.mid(lead.lastIndexOf("<span")),
              {"font-family:'Times New Roman'", "font-size:20pt", "font-weight:bold",
               "font-style:italic", "color:#ff0000"});
}

TEST_F(OtherReadersTest, unrtfShowsTheDefaultsTheTextWasTypedWith)
{
    HN_REQUIRE_PROGRAM("unrtf");
    const QByteArray lead = before(
        run(QStringLiteral("unrtf"), {QStringLiteral("--html"), QStringLiteral("note.rtf")}));
    // The look is spread over several nested tags here, so everything from the body tag to the
    // words is searched.
    expectAll(lead.mid(lead.indexOf("<body>")),
              {"<font face=\"Times New Roman\">", "font-size:20pt", "<font color=\"#ff0000\">",
               "<b>", "<i>"});
}

// The fallback of a character beyond the code page once took the character after it along.
TEST_F(OtherReadersTest, pandocKeepsWhatFollowsACharacterBeyondTheCodePage)
{
    HN_REQUIRE_PROGRAM("pandoc");
    const QByteArray text = run(QStringLiteral("pandoc"),
                                {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                 QStringLiteral("plain"), QStringLiteral("note.rtf")});
    // Had the b been swallowed with the fallback, the text would end in "eta" after the Greek
    // letter and the search would fail.
    EXPECT_TRUE(text.contains(Typed)) << text.toStdString();
}

TEST_F(OtherReadersTest, unrtfKeepsWhatFollowsACharacterBeyondTheCodePage)
{
    HN_REQUIRE_PROGRAM("unrtf");
    const QByteArray html =
        run(QStringLiteral("unrtf"), {QStringLiteral("--html"), QStringLiteral("note.rtf")});
    EXPECT_TRUE(html.contains("Hello there &alpha;beta")) << html.toStdString();
}

} // namespace
