#include "note/note_formatter.h"
#include "note/zq_rich_edit.h"
#include "platform/folder_files.h"
#include "platform/font_chooser.h"
#include "platform/rich_text_properties.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/note_window_handle.h"
#include "tests/support/fake_services.h"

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

class OneFontDialog : public FontDialogs
{
public:
    explicit OneFontDialog(FontChoice f) : font(std::move(f)) {}
    std::optional<FontChoice> choose(const FontChoice &) override { return font; }
    FontChoice font;
};

// A note window reduced to its editor, for the note store.
class EditorNote : public NoteWindowHandle
{
public:
    int tag() const override { return m_tag; }
    void setTag(int tag) override { m_tag = tag; }
    QTextDocument *document() override { return editor.document(); }
    void adoptDocument(QTextDocument *doc) override
    {
        // The editor deletes a document of its own making when it takes another; one adopted
        // before is ours to delete.
        QTextDocument *old = editor.document();
        const bool adopted = old->parent() == &editor;
        doc->setDefaultFont(old->defaultFont());
        doc->setParent(&editor);
        editor.setDocument(doc);
        if (adopted)
            delete old;
    }
    QRect bounds() const override { return {10, 10, 400, 300}; }
    void setBounds(const QRect &) override {}
    int windowStateCode() const override { return Normal; }
    void setWindowStateCode(int) override {}
    void closeNote() override {}
    void showUpdateTime(DateTime) override {}

    TZQRichEdit editor;
    int m_tag = 0;
};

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
    void toggle(Style style) { formatter.toggleStyle(style, formatter.fontChecks().has(style)); }
    void font(const FontChoice &f)
    {
        OneFontDialog dialog(f);
        formatter.fontDialog(dialog, {});
    }
    void newParagraph() { QTest::keyClick(&editor, Qt::Key_Return); }
    // Selects the last `count` characters typed.
    void selectBack(int count) { editor.setSelection(editor.selStart() - count, count); }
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
    b.formatter.align(A::Center);

    b.newParagraph();
    b.formatter.align(A::Right);
    b.type(QStringLiteral("Big red serif"));
    b.selectBack(13);
    b.font({QStringLiteral("DejaVu Serif"), 24, QColor(255, 0, 0), true, true, false, false});
    b.caretToEnd();
    b.type(QStringLiteral(" and teal mono"));
    b.selectBack(9);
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
    editor.setLeftIndent(24);
    editor.setNumbering(N::Bullet);

    b.newParagraph();
    editor.setNumbering(N::None);
    editor.setFirstIndent(10);
    editor.setLeftIndent(20);
    b.type(QStringLiteral("A hanging paragraph that says so. "));
    RichEdit::CharAttributes guarded = editor.selAttributes();
    guarded.protect = true;
    editor.setSelAttributes(guarded);
    b.type(QStringLiteral("Protected words."));
}

void expectSameFormats(RichEdit &expected, RichEdit &actual)
{
    ASSERT_EQ(actual.document()->toPlainText().toStdString(),
              expected.document()->toPlainText().toStdString());
    const QString text = expected.document()->toPlainText();
    for (int i = 0; i < text.size(); ++i) {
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
    void SetUp() override
    {
        original.setDefAttributes(defaults());
        buildEveryFormat(original);
    }
    TZQRichEdit original;
};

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
    TZQRichEdit copy;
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
    std::vector<std::unique_ptr<EditorNote>> notes;
    {
        NoteTable table;
        FolderFiles files(dir.path());
        NoteFolder folder(files, table, clock);
        auto note = std::make_unique<EditorNote>();
        note->editor.setDefAttributes(defaults());
        note->editor.loadFromBytes(original.saveToRtf());
        table.append(note.get(), clock.now());
        table.loadingNotes = false;
        notes.push_back(std::move(note));
        ASSERT_TRUE(folder.saveAll());
    }
    NoteTable table;
    FolderFiles files(dir.path());
    NoteFolder folder(files, table, clock);
    const NoteFolder::LoadResult r = folder.loadAll([&](int) {
        notes.push_back(std::make_unique<EditorNote>());
        notes.back()->editor.setDefAttributes(defaults());
        return notes.back().get();
    });
    ASSERT_EQ(r.loaded, 1) << r.error.toStdString();
    expectSameFormats(original, notes.back()->editor);
}

// Text typed with the defaults follows a change of them while the note is open; read back from
// its file it has the look it was saved with, whatever the defaults are then.
TEST_F(RoundTripTest, typedTextFollowsNewDefaultsAndTextReadBackKeepsItsLook)
{
    TZQRichEdit copy;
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
        const RichEdit::CharAttributes expected = e == &original ? changed : defaults();
        EXPECT_EQ(plain.name, expected.name);
        EXPECT_EQ(plain.size, expected.size);
        EXPECT_EQ(plain.color, expected.color);
        EXPECT_EQ(plain.italic, expected.italic);

        const int serif = e->document()->findBlockByNumber(1).position();
        e->setSelection(serif + 1, 1); // "Big red serif"
        const RichEdit::CharAttributes own = e->selAttributes();
        EXPECT_EQ(own.name, QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(own.size, 24);
        EXPECT_EQ(own.color, QColor(255, 0, 0));
        EXPECT_TRUE(own.bold);
    }
}

} // namespace
