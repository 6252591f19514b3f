/*
 * Exercises the RichEdit widget from loading to saving: bytes come in as RTF or plain text, are
 * changed through selections, attributes and line calls, and go out again as RTF. Most tests share
 * a fixture that owns one editor and, after each test, destroys it and checks that no window is
 * left behind. The picture tests at the end use an editor with its clipboard functions made public
 * and look at the pictures inside the document. Positions throughout are document offsets in which
 * a paragraph mark counts as one character.
 */
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/text/rich_text_properties.h"
#include "platform/text/text_picture.h"
#include "platform/widgets/rich_edit.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <memory>

namespace {

class RichEditTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The editor has no parent and is itself a top-level widget, so it must go before the
        // check below. The reference edit is dangling from here on.
        m_owned.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // An empty note gives an empty list, not a list with one empty string.
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < edit.lineCount(); ++i)
            out << edit.line(i);
        return out;
    }

    // Selects the first occurrence of the text. Offsets in toPlainText match document positions
    // because each paragraph mark is one character in both. A failed ASSERT leaves just this
    // helper; the calling test goes on with its old selection.
    void select(const QString &text)
    {
        const int at = edit.document()->toPlainText().indexOf(text);
        ASSERT_GE(at, 0) << text.toStdString();
        edit.setSelection(at, int(text.size()));
    }

    // Must stay declared before edit, since members are initialised in order of declaration and
    // the reference binds to what this pointer holds.
    std::unique_ptr<RichEdit> m_owned = std::make_unique<RichEdit>();
    RichEdit &edit = *m_owned;
};

// Black Arial at the given size in points; the style flags keep the values CharAttributes starts
// with.
RichEdit::CharAttributes arial(double size)
{
    RichEdit::CharAttributes a;
    a.name = u"Arial"_qs;
    a.size = size;
    a.color = QColor(0, 0, 0);
    return a;
}

// -- loading -----------------------------------------------------------------------------

TEST_F(RichEditTest, loadsRtfAsRtfAndEverythingElseAsText)
{
    // RTF is recognised at the start, after blanks or a byte order mark at most. Text without a
    // mark is read as UTF-8 if it is valid and otherwise as Windows-1252, so the lone byte E9
    // becomes é and 80 becomes €. The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE,
    // so the longer one has to be tried first. A line end closes a line and does not open another:
    // "a\n\n" is "a" and one empty line.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"rtf", "{\\rtf1 a\\par b}", {"a", "b"}},
        {"rtf after blanks", " \r\n\t{\\rtf1 x}", {"x"}},
        {"rtf after a byte order mark", "\xEF\xBB\xBF{\\rtf1 x}", {"x"}},
        {"not quite rtf", "{\\rt", {"{\\rt"}},
        {"rtf later in the text", "/{\\rtf1 x}", {"/{\\rtf1 x}"}},
        {"crlf lines", "hello\r\nworld\r\n", {"hello", "world"}},
        {"every line end", "a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"final line end", "a\n\n", {"a", ""}},
        {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC", {u"café €"_qs}},
        {"utf-8 without its mark", "\xEF\xBB\xBFhi", {"hi"}},
        {"windows-1252", "caf\xE9 \x80", {u"café €"_qs}},
        {"utf-16 le with its mark",
         QByteArray::fromHex("fffe4700e9000d000a00ac20"),
         {u"Gé"_qs, u"€"_qs}},
        {"utf-16 be with its mark", QByteArray::fromHex("feff0047d83dde00"), {u"G\U0001F600"_qs}},
        {"utf-32 le with its mark", QByteArray::fromHex("fffe000047000000ac200000"), {u"G€"_qs}},
        {"utf-32 be with its mark", QByteArray::fromHex("0000feff00000047"), {u"G"_qs}},
        {"nothing", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same editor is used for all rows, so each load must replace what the one before it
        // left.
        edit.loadFromBytes(c.bytes);
        EXPECT_EQ(lines(), c.lines);
    }
}

TEST_F(RichEditTest, loadingLeavesNothingToUndoAndTheCaretAtTheStart)
{
    edit.setDefAttributes(arial(20));
    edit.insertPlainText(u"typed"_qs);
    // Makes sure there is something to undo; otherwise the checks after loading would prove
    // nothing.
    ASSERT_TRUE(edit.document()->isUndoAvailable());
    for (const QByteArray &bytes : {QByteArray("{\\rtf1 loaded}"), QByteArray("plain")}) {
        edit.loadFromBytes(bytes);
        EXPECT_FALSE(edit.document()->isUndoAvailable());
        EXPECT_FALSE(edit.document()->isModified());
        EXPECT_EQ(edit.selStart(), 0);
        EXPECT_EQ(edit.defAttributes().size, 20.0); // the defaults are the editor's, not the file's
    }
}

// Any byte sequence is text in Windows-1252, so no content makes the load fail.
TEST_F(RichEditTest, binaryBytesLoadAsText)
{
    // The length is given because the first byte is zero, and a plain C string would end there.
    EXPECT_NO_THROW(edit.loadFromBytes(QByteArray("\x00\xFF\xFE\x81 x", 6)));
    EXPECT_TRUE(edit.text().endsWith(u" x"_qs));
}

TEST_F(RichEditTest, plainTextFollowsTheDefaults)
{
    edit.loadFromBytes("plain");
    // Set after loading on purpose: text without attributes of its own must take up defaults that
    // change later.
    edit.setDefAttributes(arial(20));
    edit.setSelection(1, 1);
    EXPECT_EQ(edit.selAttributes().name, u"Arial"_qs);
    EXPECT_EQ(edit.selAttributes().size, 20.0);
    EXPECT_FALSE(edit.saveToRtf().contains("\\fs40 plain"));
}

// -- lines -------------------------------------------------------------------------------

TEST_F(RichEditTest, linesAreParagraphsAndTextJoinsThemWithCrLf)
{
    // The closing \par ends the third paragraph without starting a fourth. \line stays inside its
    // paragraph as U+2028, so it does not raise the line count.
    edit.loadFromBytes("{\\rtf1 one\\par\\par three\\line more\\par}");
    EXPECT_EQ(edit.lineCount(), 3);
    EXPECT_EQ(lines(), (QStringList{"one", "", u"three\u2028more"_qs}));
    EXPECT_EQ(edit.text(), u"one\r\n\r\nthree\u2028more"_qs);
    edit.loadFromBytes("");
    // A QTextDocument holds at least one block even when empty, so the count of zero is the
    // editor's own rule.
    EXPECT_EQ(edit.lineCount(), 0);
    EXPECT_EQ(edit.text(), QString());
}

// A paragraph normally goes together with the mark after it. The last one has none, so it takes
// the mark before it; otherwise an empty line would remain. An index past the end changes nothing.
TEST_F(RichEditTest, deleteLineTakesTheParagraphAndOneMark)
{
    const struct
    {
        const char *name;
        int index;
        QStringList lines;
    } cases[] = {
        {"first", 0, {"b", "c"}},
        {"middle", 1, {"a", "c"}},
        {"last takes the mark before it", 2, {"a", "b"}},
        {"beyond the end", 3, {"a", "b", "c"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        edit.loadFromBytes("a\nb\nc");
        edit.deleteLine(c.index);
        EXPECT_EQ(lines(), c.lines);
    }
    edit.loadFromBytes("only");
    // There is no mark to take along here, and the note must still end up with no lines.
    edit.deleteLine(0);
    EXPECT_EQ(edit.lineCount(), 0);
}

TEST_F(RichEditTest, appendLineTakesTheFormatOfTheEnd)
{
    edit.loadFromBytes("{\\rtf1 a\\par \\b b}");
    // The new line goes on in the bold that "b" ends with.
    edit.appendLine(u"trailer"_qs);
    EXPECT_EQ(lines(), (QStringList{"a", "b", "trailer"}));
    select(u"trailer"_qs);
    EXPECT_TRUE(edit.selAttributes().bold);
    edit.loadFromBytes("");
    // In an empty note the text becomes the first line, with no empty paragraph in front of it.
    edit.appendLine(u"first"_qs);
    EXPECT_EQ(lines(), QStringList{"first"});
}

TEST_F(RichEditTest, layoutLinesFollowTheWidthWhenWrapping)
{
    const QString words = u"word "_qs.repeated(60).trimmed();
    edit.loadFromBytes(("{\\rtf1 " + words.toLatin1() + "\\par short\\line break}"));
    edit.resize(200, 300);
    edit.show();
    // Waits for the window so that the width set above is the one the text is laid out in.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    const QStringList wrapped = edit.layoutLines();
    // The second paragraph accounts for two of the lines, so more than three means that the long
    // one really wrapped.
    ASSERT_GT(wrapped.size(), 3);
    // Spaces are removed on both sides, so the result does not depend on what becomes of the space
    // at a wrap.
    EXPECT_EQ(wrapped.mid(0, wrapped.size() - 2).join(QString()).remove(u' '),
              QString(words).remove(u' '));
    // The \line break splits its paragraph in the layout too, though lineCount would count it as
    // one.
    EXPECT_EQ(wrapped.mid(wrapped.size() - 2), (QStringList{"short", "break"}));

    edit.hide(); // a hidden note lays out at the width it has, never shown or not
    RichEdit hidden;
    hidden.resize(200, 300);
    hidden.loadFromBytes(edit.saveToRtf());
    EXPECT_EQ(hidden.layoutLines(), wrapped);

    edit.setWordWrap(false);
    EXPECT_FALSE(edit.wordWrap());
    EXPECT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);
    // Without wrapping each paragraph is one layout line, apart from the explicit break.
    EXPECT_EQ(edit.layoutLines(), (QStringList{words, "short", "break"}));
}

// A paragraph that is one enormous word, as 200,000 unclosed "{a" groups give, once took many
// seconds to wrap at start-up (the time it takes now is in bench/rtf_bench). It is laid out in
// one line and kept whole; text that can wrap, words or a script without spaces, still does.
TEST_F(RichEditTest, aParagraphOfOneEnormousWordIsNotWrappedButKeptWhole)
{
    // Each group opens, adds one letter and is never closed, so the text is 200,000 times "a"
    // without a place to break.
    QByteArray deep = "{\\rtf1 ";
    for (int i = 0; i < 200000; ++i)
        deep += "{a";
    edit.resize(400, 300);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.loadFromBytes(deep);
    EXPECT_EQ(edit.layoutLines(), QStringList{QString(200000, u'a')});
    // Reading the saved note into a separate document shows that the text itself was kept whole
    // and not just the line reported for it.
    QTextDocument back;
    RtfReader::read(edit.saveToRtf(), &back);
    EXPECT_EQ(back.toPlainText(), QString(200000, u'a'));

    // Han characters may be broken between any two, so this paragraph has to wrap although it
    // holds no space.
    const QString hanzi(9000, QChar(0x6F22));
    const QString words = u"word "_qs.repeated(2000).trimmed();
    edit.loadFromBytes((QString(9000, u'b') + u'\n' + hanzi + u'\n' + words).toUtf8());
    const QStringList lines = edit.layoutLines();
    ASSERT_GT(lines.size(), 20);
    EXPECT_EQ(lines.first(), QString(9000, u'b'));
    EXPECT_LT(lines.at(1).size(), 100);
    EXPECT_LT(lines.last().size(), 100);
}

// -- selection and character attributes --------------------------------------------------

TEST_F(RichEditTest, selectionOffsetsCountEachParagraphMarkOnce)
{
    edit.loadFromBytes("ab\ncd");
    // The offsets are a 0, b 1, the mark 2, c 3 and d 4, so this selects "cd".
    edit.setSelection(3, 2);
    EXPECT_EQ(edit.selStart(), 3);
    EXPECT_EQ(edit.selLength(), 2);
    EXPECT_EQ(edit.textCursor().selectedText(), u"cd"_qs);
    // The text ends at offset 5, so a length of 100 starting at 4 is cut to 1.
    edit.setSelection(4, 100);
    EXPECT_EQ(edit.selLength(), 1);
    // A start before the text is moved to 0.
    edit.setSelection(-5, 1);
    EXPECT_EQ(edit.selStart(), 0);
}

TEST_F(RichEditTest, selectionAttributesReportTheTextsOwn)
{
    edit.setDefAttributes(arial(10));
    // RTF counts font sizes in half points, so \fs40 is 20 points. The colour table opens with an
    // empty entry 0, which makes \cf1 the red one.
    edit.loadFromBytes("{\\rtf1{\\fonttbl{\\f0 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                       "plain \\f0\\fs40\\cf1\\b\\i\\ul\\strike\\protect all}");
    select(u"all"_qs);
    const RichEdit::CharAttributes all = edit.selAttributes();
    EXPECT_EQ(all.name, u"Courier New"_qs);
    EXPECT_EQ(all.size, 20.0);
    EXPECT_EQ(all.color, QColor(255, 0, 0));
    EXPECT_TRUE(all.bold && all.italic && all.underline && all.strikeOut && all.protect);

    select(u"plain"_qs); // what the file leaves out is RTF's default, not the editor's
    const RichEdit::CharAttributes plain = edit.selAttributes();
    EXPECT_EQ(plain.name, u"Arial"_qs);
    EXPECT_EQ(plain.size, 12.0);
    EXPECT_EQ(plain.color, QColor(Qt::black));
    EXPECT_FALSE(plain.bold || plain.italic || plain.underline || plain.strikeOut || plain.protect);

    // A caret after the first letter of "all", with nothing selected.
    edit.setSelection(edit.document()->toPlainText().indexOf(u"all"_qs) + 1, 0);
    EXPECT_EQ(edit.selAttributes().name, u"Courier New"_qs); // what typing there takes
}

TEST_F(RichEditTest, ownAttributesSurviveAChangeOfTheDefaults)
{
    edit.setDefAttributes(arial(10));
    edit.loadFromBytes("mine theirs");
    select(u"mine"_qs);
    RichEdit::CharAttributes mine;
    mine.name = u"Times New Roman"_qs;
    mine.size = 14;
    mine.color = QColor(0, 128, 0);
    mine.italic = true;
    // Sets every attribute on the selection, including those that are off.
    edit.setSelAttributes(mine);

    RichEdit::CharAttributes next = arial(18);
    next.name = u"Courier New"_qs;
    next.color = QColor(0, 0, 255);
    next.bold = true;
    edit.setDefAttributes(next);

    EXPECT_EQ(edit.defAttributes().name, u"Courier New"_qs);
    EXPECT_EQ(edit.defAttributes().size, 18.0);
    // The default colour is also the palette's text colour.
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(0, 0, 255));
    select(u"mine"_qs);
    const RichEdit::CharAttributes kept = edit.selAttributes();
    EXPECT_EQ(kept.name, u"Times New Roman"_qs);
    EXPECT_EQ(kept.size, 14.0);
    EXPECT_EQ(kept.color, QColor(0, 128, 0));
    EXPECT_TRUE(kept.italic);
    EXPECT_FALSE(kept.bold); // explicit, so the bold default does not reach it
    select(u"theirs"_qs);
    const RichEdit::CharAttributes followed = edit.selAttributes();
    EXPECT_EQ(followed.name, u"Courier New"_qs);
    EXPECT_TRUE(followed.bold);

    // Sizes are written in half points: 14 becomes \fs28 and 18 becomes \fs36. The default font
    // holds entry 0 although "mine" with its own font comes first in the text, while the colours
    // are numbered as the text uses them, green before blue.
    const QByteArray rtf = edit.saveToRtf();
    EXPECT_TRUE(rtf.contains("{\\f0\\fmodern\\fcharset0 Courier New;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}"))
        << rtf.toStdString();
    // Between the runs just the differences are written, bold on and italic off. Of the two spaces
    // before "theirs", the first ends the control word and the second belongs to the text.
    EXPECT_TRUE(rtf.contains("\\f1\\fs28\\cf1\\i mine\\f0\\fs36\\cf2\\b\\i0  theirs\\par"))
        << rtf.toStdString();
}

TEST_F(RichEditTest, attributesSetWithoutSelectionApplyToTypedText)
{
    edit.loadFromBytes("x");
    edit.setSelection(1, 0);
    RichEdit::CharAttributes a = arial(30);
    a.underline = true;
    // With no selection this changes the format for the next typing; "x" itself stays as it was.
    edit.setSelAttributes(a);
    EXPECT_TRUE(edit.selAttributes().underline);
    edit.insertPlainText(u"typed"_qs);
    select(u"typed"_qs);
    EXPECT_TRUE(edit.selAttributes().underline);
    EXPECT_EQ(edit.selAttributes().size, 30.0);
    select(u"x"_qs);
    EXPECT_FALSE(edit.selAttributes().underline);
}

// -- paragraph attributes ----------------------------------------------------------------

TEST_F(RichEditTest, paragraphCommandsActOnEveryParagraphTheSelectionTouches)
{
    edit.loadFromBytes("one\ntwo\nthree");
    // Offsets 1 to 6 cover "ne", the mark and "tw". Both paragraphs are changed as a whole, and
    // "three", which starts at 8, is not.
    edit.setSelection(1, 5); // from "one" into "two"
    edit.setAlignment(RichEdit::Alignment::Center);
    edit.setFirstIndent(20);
    edit.setLeftIndent(10);
    edit.setRightIndent(15);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QTextBlockFormat f = edit.document()->findBlockByNumber(i).blockFormat();
        EXPECT_EQ(f.alignment(), Qt::AlignHCenter);
        // The setters take points and the format keeps twips, 20 to a point: 20, 10 and 15 become
        // 400, 200 and 300. The left indent is an offset from the first line, so later lines start
        // at 400 + 200 = 600 twips, which is the 30 points of the left margin. The negative text
        // indent moves the first line back by those 200 twips.
        EXPECT_EQ(RichText::indents(f), (RichText::Indents{400, 200, 300}));
        EXPECT_DOUBLE_EQ(f.leftMargin(), 40.0); // 30 pt
        EXPECT_DOUBLE_EQ(f.textIndent(), -(200 / RichText::TwipsPerPixel));
    }
    const RichEdit::ParaAttributes p = edit.paraAttributes();
    EXPECT_EQ(p.alignment, RichEdit::Alignment::Center);
    EXPECT_EQ(p.firstIndent, 20);
    EXPECT_EQ(p.leftIndent, 10);
    EXPECT_EQ(p.rightIndent, 15);
    const QByteArray rtf = edit.saveToRtf();
    // The same sums in RTF terms: \li600 for the later lines and \fi-200 to bring the first one
    // back to 400.
    EXPECT_TRUE(rtf.contains("\\pard\\fi-200\\li600\\ri300\\qc\\f0\\fs")) << rtf.toStdString();
    // The second paragraph has the same format and repeats nothing; the third is plain again and
    // needs \pard to reset it.
    EXPECT_TRUE(rtf.contains(" one\\par\r\ntwo\\par\r\n\\pard three\\par")) << rtf.toStdString();

    // A caret inside "three" is enough for a paragraph command to act on it.
    edit.setSelection(9, 0);
    EXPECT_EQ(edit.paraAttributes().alignment, RichEdit::Alignment::Left);
    edit.setAlignment(RichEdit::Alignment::Right);
    EXPECT_EQ(edit.paraAttributes().alignment, RichEdit::Alignment::Right);

    edit.setSelection(0, 4); // "one" with its mark: the paragraph after it is not touched
    edit.setAlignment(RichEdit::Alignment::Left);
    EXPECT_EQ(edit.paraAttributes().alignment, RichEdit::Alignment::Left);
    // The start of "two", which must still be centred after the change to "one".
    edit.setSelection(4, 0);
    EXPECT_EQ(edit.paraAttributes().alignment, RichEdit::Alignment::Center);
}

// A bullet needs room to hang in, so it raises the offset to at least 10 points and leaves a
// larger one alone. Taking the numbering away sets the offset to 0 even if it was set by hand
// before.
TEST_F(RichEditTest, numberingSetsTheHangingOffsetAsTheClassicControlDoes)
{
    const struct
    {
        const char *name;
        int offsetBefore;
        RichEdit::Numbering numbering;
        int offsetAfter;
    } cases[] = {
        {"bullet raises a small offset", 4, RichEdit::Numbering::Bullet, 10},
        {"bullet keeps a larger offset", 15, RichEdit::Numbering::Bullet, 15},
        {"none clears the offset", 15, RichEdit::Numbering::None, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        edit.loadFromBytes("one\ntwo");
        edit.setSelection(0, 5);
        edit.setLeftIndent(c.offsetBefore);
        edit.setNumbering(c.numbering);
        const RichEdit::ParaAttributes p = edit.paraAttributes();
        EXPECT_EQ(p.numbering, c.numbering);
        EXPECT_EQ(p.leftIndent, c.offsetAfter);
        const QTextBlock second = edit.document()->findBlockByNumber(1);
        // Selected together, both paragraphs belong to one list, not to two lists of one item.
        // Without numbering both pointers are null and the comparison still holds.
        EXPECT_EQ(second.textList(), edit.document()->firstBlock().textList());
        EXPECT_EQ(RichText::indents(second.blockFormat()).offsetTwips, c.offsetAfter * 20);
    }
    edit.loadFromBytes("one\ntwo");
    edit.setSelection(0, 0);
    // Numbers the two paragraphs in separate steps, each with just a caret.
    edit.setNumbering(RichEdit::Numbering::Bullet);
    edit.setSelection(5, 0);
    edit.setNumbering(RichEdit::Numbering::Bullet); // joins the bullet above
    EXPECT_EQ(edit.document()->findBlockByNumber(1).textList(),
              edit.document()->firstBlock().textList());
    EXPECT_TRUE(edit.saveToRtf().contains("{\\pntext\\f1\\'B7\\tab}two\\par"));
}

// -- view ----------------------------------------------------------------------------------

TEST_F(RichEditTest, scrollBarsShowWhenTheTextNeedsThem)
{
    const struct
    {
        RichEdit::ScrollBars bars;
        Qt::ScrollBarPolicy vertical;
        Qt::ScrollBarPolicy horizontal;
    } cases[] = {
        {RichEdit::ScrollBars::None, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff},
        {RichEdit::ScrollBars::Vertical, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff},
        {RichEdit::ScrollBars::Horizontal, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded},
        {RichEdit::ScrollBars::Both, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded},
    };
    // Both policies are checked in each round, so a bar left over from the setting before would
    // show up.
    for (const auto &c : cases) {
        edit.setScrollBars(c.bars);
        EXPECT_EQ(edit.verticalScrollBarPolicy(), c.vertical);
        EXPECT_EQ(edit.horizontalScrollBarPolicy(), c.horizontal);
    }
}

TEST_F(RichEditTest, aShownSelectionKeepsItsHighlightWithoutFocus)
{
    // Hiding is what a new editor starts with.
    EXPECT_TRUE(edit.hideSelection());
    edit.setHideSelection(false);
    EXPECT_FALSE(edit.hideSelection());
    const QPalette shown = edit.palette();
    // Qt paints a widget in an inactive window from the Inactive colour group, so the highlight
    // stays visible when that group has the active colour.
    EXPECT_EQ(shown.color(QPalette::Inactive, QPalette::Highlight),
              shown.color(QPalette::Active, QPalette::Highlight));
    edit.setBackgroundColor(QColor(255, 255, 192));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 255, 192));
    // A change of background must not reset the highlight chosen before it.
    EXPECT_EQ(edit.palette().color(QPalette::Inactive, QPalette::Highlight),
              shown.color(QPalette::Active, QPalette::Highlight));
    edit.setHideSelection(true);
    // A selection is hidden by painting its highlight in the background colour, so this has to be
    // the colour set above.
    EXPECT_EQ(edit.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(255, 255, 192));
}

TEST_F(RichEditTest, savedRtfLoadsBackToTheSameNote)
{
    edit.setDefAttributes(arial(11));
    edit.loadFromBytes(
        "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\qc\\cf1 a\\par\\pard\\b b\\par}");
    const QByteArray saved = edit.saveToRtf();
    RichEdit other;
    // The same defaults as in the first editor, because text without its own attributes is saved
    // with them and the bytes could otherwise differ.
    other.setDefAttributes(arial(11));
    other.loadFromBytes(saved);
    // Saving, loading and saving again gives the same bytes, so repeated saves do not slowly
    // change a note.
    EXPECT_EQ(other.saveToRtf(), saved);
    EXPECT_EQ(other.text(), u"a\r\nb"_qs);
    EXPECT_EQ(other.paraAttributes().alignment, RichEdit::Alignment::Center);
}

} // namespace

namespace {

// The editor as the clipboard and a drop hand it what they carry.
class PastingEdit : public RichEdit
{
public:
    using RichEdit::canInsertFromMimeData;
    using RichEdit::createMimeDataFromSelection;
    using RichEdit::insertFromMimeData;
};

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Returns the formats in document order, one for each picture. Neighbouring pictures with equal
// formats can share one fragment, so the placeholder characters are counted and not the fragments.
std::vector<QTextImageFormat> picturesOf(const QTextDocument &doc)
{
    std::vector<QTextImageFormat> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (const QChar c : it.fragment().text())
                    if (c == QChar::ObjectReplacementCharacter)
                        out.push_back(it.fragment().charFormat().toImageFormat());
    return out;
}

QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    // QTextCursor wants a document it may change, though it is used here just for reading.
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    // A cursor reports the format of the character before it, so it is placed one past the
    // character asked for.
    c.setPosition(position + 1);
    return c.charFormat();
}

bool drawable(const QTextDocument &doc, const QTextImageFormat &f)
{
    // The picture's name must lead to an image among this document's own resources. Anything else
    // converts to a null QImage.
    return !qvariant_cast<QImage>(doc.resource(QTextDocument::ImageResource, QUrl(f.name())))
                .isNull();
}

} // namespace

TEST(RichEditPictures, anImagePastedOrPictureFilesDroppedBecomePartOfTheNote)
{
    PastingEdit edit;
    edit.insertPlainText(u"ab"_qs);
    // Puts the caret between "a" and "b", so the pictures have to land inside the text.
    edit.setSelection(1, 0);
    QMimeData image;
    image.setImageData(filled({5, 3}, Qt::green));
    ASSERT_TRUE(edit.canInsertFromMimeData(&image));
    edit.insertFromMimeData(&image);

    QTemporaryDir dir;
    const QString png = dir.filePath(u"a.png"_qs), jpeg = dir.filePath(u"b.jpg"_qs),
                  text = dir.filePath(u"c.txt"_qs);
    ASSERT_TRUE(filled({2, 2}, Qt::red).save(png));
    ASSERT_TRUE(filled({8, 8}, Qt::blue).save(jpeg, "JPEG"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("not a picture");
    // Closed so that its content is on disk before the path is dropped.
    t.close();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(png), QUrl::fromLocalFile(jpeg)});
    ASSERT_TRUE(edit.canInsertFromMimeData(&files));
    edit.insertFromMimeData(&files);

    // Each picture takes one character, U+FFFC, and the dropped files follow the pasted image in
    // the order of their URLs.
    EXPECT_EQ(edit.document()->toPlainText(), u"a\uFFFC\uFFFC\uFFFCb"_qs);
    const auto found = picturesOf(*edit.document());
    ASSERT_EQ(found.size(), 3u);
    // An image from the clipboard comes as pixels with no file behind it and is stored as PNG.
    EXPECT_EQ(TextPicture::kindOf(found[0]), TextPicture::Kind::Png);
    EXPECT_EQ(found[0].width(), 5);
    EXPECT_EQ(TextPicture::kindOf(found[1]), TextPicture::Kind::Png);
    EXPECT_EQ(TextPicture::kindOf(found[2]), TextPicture::Kind::Jpeg);
    QFile j(jpeg);
    ASSERT_TRUE(j.open(QIODevice::ReadOnly));
    // A dropped file keeps its own bytes and is not encoded again, which for JPEG would lose
    // quality.
    EXPECT_EQ(found[2].property(RichText::PictureData).toByteArray(), j.readAll());
    for (const auto &f : found)
        EXPECT_TRUE(drawable(*edit.document(), f));
    const QByteArray rtf = RtfWriter::write(*edit.document());
    EXPECT_EQ(rtf.count("{\\pict\\pngblip"), 2);
    EXPECT_EQ(rtf.count("{\\pict\\jpegblip"), 1);

    // A file that is no picture is dropped as the editor always took it: as its name.
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(png), QUrl::fromLocalFile(text)});
    edit.insertFromMimeData(&other);
    // One file that is no picture decides for the whole drop, so the PNG beside it is not inserted
    // as a picture either.
    EXPECT_EQ(picturesOf(*edit.document()).size(), 3u);

    // What is typed after a picture is text of the format before it.
    edit.moveCursor(QTextCursor::End);
    edit.insertFromMimeData(&image);
    edit.insertPlainText(u"typed"_qs);
    // The character count includes the final paragraph mark, so the last typed letter stands at
    // the count less two.
    const QTextCharFormat typed = formatAt(*edit.document(), edit.document()->characterCount() - 2);
    EXPECT_FALSE(typed.isImageFormat());
    // Picture data carried over to typed text would turn up as a property of ordinary letters.
    EXPECT_FALSE(typed.hasProperty(RichText::PictureData));
}

TEST(RichEditPictures, aPictureCopiedFromAnotherNoteIsDrawnAndSavedInThisOne)
{
    PastingEdit from, to;
    QMimeData image;
    image.setImageData(filled({4, 4}, Qt::yellow));
    from.insertFromMimeData(&image);
    from.selectAll();
    // createMimeDataFromSelection hands ownership to its caller, so the pointer frees it.
    const std::unique_ptr<QMimeData> copied(from.createMimeDataFromSelection());
    to.insertFromMimeData(copied.get());
    const auto found = picturesOf(*to.document());
    ASSERT_EQ(found.size(), 1u);
    // Resources belong to a single document, so the image has to travel with the copy and be
    // registered here as well.
    EXPECT_TRUE(drawable(*to.document(), found[0]));
    EXPECT_TRUE(RtfWriter::write(*to.document()).contains("{\\pict\\pngblip"));
}
