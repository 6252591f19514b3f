/*
 * Feeds RTF byte strings and files from disk to RtfReader and compares what comes out with the
 * expected text, formats, lists and pictures. read() fills a fresh QTextDocument, and small
 * helpers then reduce it to comparable values: paragraphs() and text() for content, formatOf() for
 * the look of a run, listKinds() for list markers, pictures() for images. Many tests walk a table
 * of named rows and put the name in a SCOPED_TRACE, so a failure tells which row broke. The
 * picture tests also send documents through RtfWriter and read them back, and the corpus tests go
 * through the RichEdit widget and RtfReader::scan().
 */
#include "platform/rtf/counting_builder.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/text/rich_text_properties.h"
#include "platform/text/text_picture.h"
#include "platform/widgets/rich_edit.h"
#include "tests/support/rtf_corpus.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The caller owns the document. In calls such as text(*read(rtf)) it lives until the end of the
// full expression, which is enough for results that are copied out. Blocks and lists point into
// the document, so a test that looks at those keeps the pointer in a variable.
std::unique_ptr<QTextDocument> read(const QByteArray &rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    RtfReader::read(rtf, doc.get());
    return doc;
}

// The document's paragraphs; an empty document has none, as the note editor counts lines.
QStringList paragraphs(const QTextDocument &doc)
{
    QStringList out;
    // A QTextDocument holds at least one block, and a block's length counts its paragraph
    // separator, so an empty document is a single block of length 1. A document with two empty
    // paragraphs has blockCount 2 and gives two empty strings.
    if (doc.blockCount() == 1 && doc.firstBlock().length() <= 1)
        return out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// Paragraphs joined by '\n', each as the document holds it (toPlainText would turn no-break
// spaces and line separators into plain ones).
QString text(const QTextDocument &doc)
{
    return paragraphs(doc).join(u'\n');
}

// Gives the format of the run that covers a document position. A position on a paragraph
// separator, or in an empty block, lies in no fragment and gives a default format without
// properties, so a later hasProperty check on it fails.
QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    const QTextBlock b = doc.findBlock(position);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.contains(position))
            return f.charFormat();
    }
    return {};
}

// Looks up the format of the first place where the words occur, so test documents need words that
// do not occur earlier as part of others: "Centred" is used below to find a red line, not "red".
// Matching is case sensitive, which lets one document hold both "B" and "b".
QTextCharFormat formatOf(const QTextDocument &doc, const QString &text)
{
    // An index into toPlainText() serves as a document position because both count one character
    // for each paragraph separator and for each special character that toPlainText() replaces.
    const int at = doc.toPlainText().indexOf(text);
    EXPECT_GE(at, 0) << text.toStdString();
    // EXPECT_GE records a failure but does not stop, so a missing word (-1) is turned into
    // position 0 and the rest of the test still runs.
    return formatAt(doc, std::max(at, 0));
}

// A file that cannot be opened gives an empty array, so for a missing fixture the failure appears
// in the caller's comparison of the text and not here.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString fixture(const char *name)
{
    // HN_FIXTURES_DIR has to be a string literal supplied by the build, since it is joined to
    // "/rtf/" by literal concatenation before QStringLiteral sees it.
    return QStringLiteral(HN_FIXTURES_DIR "/rtf/") + QLatin1String(name);
}

// -- paragraphs and the paragraph mark at the end -----------------------------------------

struct LineCase
{
    const char *name;
    QByteArray rtf;
    QStringList lines;
};

// \par ends a paragraph and does not open one, so the reader may create the next block only when
// something follows. "a\par" gives one line, while "a\par\par" gives two, the second one empty.
TEST(RtfReader, theMarkThatEndsTheLastParagraphOpensNoEmptyLine)
{
    // The rows without content expect an empty list, which paragraphs() gives for a single empty
    // block. CR and LF after a mark, and blanks before the closing brace, must not count as
    // content, or the file would gain a line. A page break splits a paragraph, but right after
    // \par it adds nothing. In the table row, \cell gives a tab between cells, the last tab before
    // \row is dropped, and \row ends the line: "x\ty", then "z".
    const LineCase cases[] = {
        {"one paragraph", "{\\rtf1 a\\par }", {"a"}},
        {"then an empty one", "{\\rtf1 a\\par\\par }", {"a", ""}},
        {"no mark at all", "{\\rtf1 a}", {"a"}},
        {"classic line ends", "{\\rtf1 a\\par\r\nb\\par\r\n}\r\n", {"a", "b"}},
        {"only a mark: an empty document", "{\\rtf1 \\pard\\par }", {}},
        {"nothing", "{\\rtf1 }", {}},
        {"blanks after the last mark", "{\\rtf1 a\\par\n  }", {"a"}},
        {"backslash line break", "{\\rtf1 a\\\nb}", {"a", "b"}},
        {"page break after a mark", "{\\rtf1 a\\par\\page b\\par}", {"a", "b"}},
        {"page break inside text", "{\\rtf1 a\\page b}", {"a", "b"}},
        {"table row", "{\\rtf1 \\intbl x\\cell y\\cell\\row z}", {"x\ty", "z"}},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paragraphs(*read(c.rtf)), c.lines);
    }
}

TEST(RtfReader, markupLineEndsAreNotTextButTabsAndBreaksAre)
{
    // The CR LF between "one" and "two" vanishes without leaving a space. \tab and a raw tab byte
    // both become '\t', and \line becomes U+2028, which keeps the text in one paragraph.
    const auto doc = read("{\\rtf1 one\r\ntwo\\tab three\tfour\\line five}");
    EXPECT_EQ(paragraphs(*doc), QStringList{u"onetwo\tthree\tfour\u2028five"_qs});
}

// -- characters --------------------------------------------------------------------------

struct TextCase
{
    const char *name;
    QByteArray rtf;
    QString text;
};

TEST(RtfReader, decodesCharactersByCodePageAndUnicode)
{
    const TextCase cases[] = {
        {"1252 by default", "{\\rtf1 caf\\'e9 \\'80}", u"café €"_qs},
        {"document code page", "{\\rtf1\\ansi\\ansicpg1250 \\'b9\\'e8}", u"ąč"_qs},
        {"font charset wins over the document",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset238 A;}{\\f1\\fcharset0 B;}}"
         "\\f0\\'e8\\f1\\'e8}",
         u"čè"_qs},
        {"cpg wins over charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1251 A;}}\\f0\\'e4}",
         u"д"_qs},
        {"undefined font falls back to the document", "{\\rtf1\\ansicpg1251 \\f7\\'e4}", u"д"_qs},
        {"mac", "{\\rtf1\\mac \\'8e}", u"é"_qs},
        {"pc", "{\\rtf1\\pc \\'82}", u"é"_qs},
        {"shift-jis pairs", "{\\rtf1\\ansicpg932 \\'82\\'a0\\'82\\'a2}", u"あい"_qs},
        {"shift-jis with a literal trail byte", "{\\rtf1\\ansicpg932 \\'83N}", u"ク"_qs},
        {"utf-8 code page",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset128\\cpg65001 A;}}\\f0\\'e4\\'b8\\'ad}", u"中"_qs},
        {"unicode with fallback", "{\\rtf1\\uc1 \\u8364?x}", u"€x"_qs},
        {"fallback of two", "{\\rtf1\\uc2 \\u8364\\'80\\'80x}", u"€x"_qs},
        {"no fallback", "{\\rtf1\\uc0 \\u8364 x}", u"€x"_qs},
        {"fallback stops at a group end", "{\\rtf1\\uc3 {\\u8364}x}", u"€x"_qs},
        {"uc is scoped", "{\\rtf1{\\uc0 \\u65}\\u66?}", u"AB"_qs},
        {"negative values", "{\\rtf1 \\u-3913?}", u"\u2022"_qs},
        {"values above 32767", "{\\rtf1 \\u61623?}", u"\u2022"_qs},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-9047?}", u"\U0001F4A9"_qs},
        {"pair across a uc change", "{\\rtf1\\uc1\\u-10179?\\uc0\\u-9047 x}", u"\U0001F4A9x"_qs},
        {"lone high half", "{\\rtf1 \\u-10179?x}", u"\uFFFDx"_qs},
        {"lone low half", "{\\rtf1 \\u-9047?x}", u"\uFFFDx"_qs},
        {"symbol font bullet", "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1\\'b7}",
         u"\u2022"_qs},
        {"invalid hex is skipped with its two characters", "{\\rtf1 x\\'zzy}", u"xy"_qs},
        {"half a hex escape as the fallback of a unicode", "{\\rtf1 x\\u345\\'3?x}",
         u"x\u0159x"_qs},
        {"a brace ends a short hex escape", "{\\rtf1 {x\\'4}y}", u"xy"_qs},
        {"control symbols", "{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}", u"a\u00A0b\u00ADc\u2011d{}\\"_qs},
        {"named characters",
         "{\\rtf1 \\lquote\\rquote\\ldblquote\\rdblquote\\emdash\\endash\\bullet}", u"‘’“”—–•"_qs},
        {"raw high bytes", "{\\rtf1\\ansi caf\xe9}", u"café"_qs},
        {"nul and controls are not text",
         QByteArray("{\\rtf1 a\0b\x01"
                    "c}",
                    13),
         u"abc"_qs},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        // text() and not toPlainText() is compared, since the expected strings contain U+00A0,
        // which toPlainText() would turn into an ordinary space.
        EXPECT_EQ(text(*read(c.rtf)), c.text);
    }
}

// Checks which groups add to the text. Skipped groups must still be parsed for nesting and binary
// data, or the reader would lose its place and drop or show text after them.
TEST(RtfReader, keepsTextAndSkipsWhatIsNotText)
{
    const TextCase cases[] = {
        {"info and stylesheet", "{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}body}",
         u"body"_qs},
        {"headers", "{\\rtf1{\\header H}{\\footerl F}body}", u"body"_qs},
        {"object", "{\\rtf1 a{\\object{\\objdata 0102}{\\result r}}b}", u"ab"_qs},
        {"footnotes in brackets at the end of their paragraph",
         "{\\rtf1 word{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} The {\\i note}\\par"
         " more.} and{\\footnote two} on.\\par next}",
         u"word and on. [The note more.] [two]\nnext"_qs},
        {"the fallback of nested tables",
         "{\\rtf1 a\\cell{\\*\\nesttableprops\\nestrow}{\\nonesttables \\par fallback}b}",
         u"a\tb"_qs},
        {"unknown ignorable", "{\\rtf1 a{\\*\\whatever {\\b x}y}b}", u"ab"_qs},
        {"field result kept, instruction dropped",
         "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt{\\ul link}}}}", u"link"_qs},
        {"binary with braces", "{\\rtf1 a\\bin3 }{\\b}", u"ab"_qs},
        {"binary inside a skipped group", "{\\rtf1 a{\\*\\shp\\bin4 }}}}}b}", u"ab"_qs},
        {"negative binary length", "{\\rtf1 a\\bin-5 b}", u"ab"_qs},
        {"unicode copy of an upr group", "{\\rtf1 {\\upr{A}{\\*\\ud{U}}}}", u"U"_qs},
        {"hidden text", "{\\rtf1 a{\\v hidden}\\v x\\v0 b}", u"ab"_qs},
        {"list markers are drawn, not text", "{\\rtf1 {\\pntext\\f1\\'b7\\tab}item}", u"item"_qs},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(*read(c.rtf)), c.text);
    }
}

// Damaged files still give the text that can be told apart from markup. No row expects an error,
// because the reader has a document to show in each case.
TEST(RtfReader, acceptsMalformedFiles)
{
    // The outermost group decides where the document ends: closing braces beyond it and text after
    // it are ignored, and so is text before "{\rtf1". Input with no header at all is read as if it
    // were the inside of a document. A font table left open must not swallow the body, so "x"
    // after \pard shows, while the font name in the later group does not. The control word of 100
    // letters must be dropped whole, along with the space that ends it.
    const TextCase cases[] = {
        {"missing final brace", "{\\rtf1 a\\par b", u"a\nb"_qs},
        {"extra closing braces", "{\\rtf1 a}}}", u"a"_qs},
        {"text after the end", "{\\rtf1 a}trailing", u"a"_qs},
        {"text before the header", "\xEF\xBB\xBFjunk \r\n{\\rtf1 a}", u"a"_qs},
        {"fragment without header", "plain {\\b bold} text", u"plain bold text"_qs},
        {"font table that never closes",
         "{\\rtf1{\\fonttbl{\\f0 Verdana;} \\pard x\\par } {\\f1\\fnil Verdana;}}", u"x"_qs},
        {"font table without inner groups",
         "{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1 Times;}\\f1 x}", u"x"_qs},
        {"long control word", "{\\rtf1 a\\" + QByteArray(100, 'q') + " b}", u"ab"_qs},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(*read(c.rtf)), c.text);
    }
}

// Hostile input must finish, and in time proportional to its size (ctest's timeout catches a
// hang; speed itself is measured in bench/).
TEST(RtfReader, hostileInputLoadsWithoutCrashing)
{
    // Large enough that one level of recursion for each open brace could exhaust the stack, or
    // that repeated work over the open groups would show as a timeout.
    const int n = 100000;
    // Two rows are picked by index after the loop, 0 for deep nesting and 6 for the huge font
    // size, so new rows belong at the end or those indexes must change too.
    const struct
    {
        const char *name;
        QByteArray rtf;
    } cases[] = {
        {"deep nesting", "{\\rtf1 " + QByteArray(n, '{') + "x" + QByteArray(n, '}') + "}"},
        {"deep nesting never closed", "{\\rtf1 " + QByteArray(n, '{') + "x"},
        {"deep ignorable nesting", "{\\rtf1 " + QByteArray("{\\*").repeated(n) + "x}"},
        {"deep destinations", "{\\rtf1 " + QByteArray("{\\pntext ").repeated(n) + "x}"},
        {"huge bin", "{\\rtf1 a\\bin999999999999 b}"},
        {"huge unicode", "{\\rtf1 \\u99999999999 \\u2147483647 \\u-2147483648 x}"},
        {"huge font size", "{\\rtf1 \\fs999999999 x\\fs-5 y}"},
        {"huge skip count", "{\\rtf1 \\uc999999999\\u65 " + QByteArray(1000, 'x') + "}"},
        {"huge indents", "{\\rtf1 \\fi-999999999\\li999999999\\ri999999999 x}"},
        {"huge colour and font numbers", "{\\rtf1 \\cf999999999\\f999999999 x}"},
        {"colour table replaced under a colour",
         "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;\\red4\\green5\\blue6;}\\cf2{\\colortbl;}x}"},
        {"long parameter", "{\\rtf1 \\fs" + QByteArray(10000, '9') + " x}"},
        {"many paragraphs", "{\\rtf1 " + QByteArray("\\par").repeated(n) + "}"},
        {"many lists",
         "{\\rtf1 " + QByteArray("{\\pntext x}\\par\\pard\\par").repeated(1000) + "}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto doc = read(c.rtf);
        // For most rows it is enough that reading returns with a usable document. A QTextDocument
        // has at least one block, so this holds even when no text was found.
        EXPECT_GE(doc->blockCount(), 1);
    }
    // Text inside 100000 groups is still text, so depth may not be handled by dropping the
    // content.
    EXPECT_EQ(text(*read(cases[0].rtf)), u"x"_qs);
    const QTextCharFormat f = formatOf(*read(cases[6].rtf), u"x"_qs);
    // \fs counts half points, so 999999999 would be about 500 million points. The reader limits it
    // to 1638 points.
    EXPECT_EQ(f.fontPointSize(), 1638.0);
}

// -- formats -----------------------------------------------------------------------------

// Loaded text keeps its look when the editor's defaults change, so every run carries all of it:
// what the file says, else RTF's defaults (the \deff font, \defchp's size or 12 points, black).
TEST(RtfReader, givesEveryRunItsWholeLook)
{
    // The size after \fs without a number is 12 points again, and \fs30 is 15 points because the
    // unit is half a point. \cf0 goes back to black, \plain goes back to the \deff font, and \f9,
    // which the font table lacks, falls back to it as well, hence Arial for "undefined".
    const auto doc = read("{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;}"
                          "plain \\f1 mono\\plain  back \\fs {twelve}\\fs30\\cf1 red\\cf0 auto"
                          "\\f9 undefined}");
    const QTextCharFormat plain = formatOf(*doc, u"plain"_qs);
    EXPECT_EQ(RichText::explicitFamily(plain), u"Arial"_qs);
    EXPECT_EQ(plain.fontPointSize(), 12.0);
    EXPECT_EQ(plain.foreground().color(), QColor(Qt::black));
    // Values alone would not show the difference between "not bold" and "nothing said about bold",
    // since the getters give a default for a missing property. Asking hasProperty makes sure that
    // each of these is written into the run.
    for (int property : {int(QTextFormat::FontWeight), int(QTextFormat::FontItalic),
                         int(QTextFormat::TextUnderlineStyle), int(QTextFormat::FontStrikeOut)})
        EXPECT_TRUE(plain.hasProperty(property)) << property;
    EXPECT_FALSE(plain.fontWeight() >= QFont::DemiBold || plain.fontItalic() ||
                 plain.fontUnderline() || plain.fontStrikeOut());
    EXPECT_EQ(RichText::explicitFamily(formatOf(*doc, u"mono"_qs)), u"Courier New"_qs);
    EXPECT_EQ(RichText::explicitFamily(formatOf(*doc, u"back"_qs)), u"Arial"_qs);
    EXPECT_EQ(formatOf(*doc, u"twelve"_qs).fontPointSize(), 12.0);
    const QTextCharFormat red = formatOf(*doc, u"red"_qs);
    EXPECT_EQ(red.fontPointSize(), 15.0);
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(*doc, u"auto"_qs).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(RichText::explicitFamily(formatOf(*doc, u"undefined"_qs)), u"Arial"_qs);

    // Without a font table the text takes the document's font, as it showed when loaded.
    auto bare = std::make_unique<QTextDocument>();
    // The 9 points set here must not reach the text, because \defchp says \fs22, which is 11
    // points. Only the family comes from the document.
    bare->setDefaultFont(QFont(u"DejaVu Serif"_qs, 9));
    RtfReader::read("{\\rtf1{\\*\\defchp\\fs22}bare\\par}", bare.get());
    EXPECT_EQ(RichText::explicitFamily(formatOf(*bare, u"bare"_qs)), u"DejaVu Serif"_qs);
    EXPECT_EQ(formatOf(*bare, u"bare"_qs).fontPointSize(), 11.0);
    // A file without text says how what is typed into it looks.
    RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0\\fs40\\b}", bare.get());
    EXPECT_EQ(RichText::explicitFamily(bare->firstBlock().charFormat()), u"Courier New"_qs);
    EXPECT_EQ(bare->firstBlock().charFormat().fontPointSize(), 20.0);
}

TEST(RtfReader, readsCharacterStyles)
{
    const auto doc = read("{\\rtf1 \\b B\\b0 b\\i I\\i0 i\\ul U\\ulnone u\\uldb W\\ul0 w"
                          "\\strike S\\strike0 s\\protect P\\protect0 p"
                          "x{\\super SUP}{\\sub SUB}\\up6 UP\\up0 {\\dn4 DN}\\super L\\nosupersub m"
                          "{\\caps CAPS}{\\scaps SMALL}\\caps K\\caps0 k}");
    // The value is a QVariant because some properties are numbers and some are booleans. Both
    // sides are compared through toInt(), where true is 1 and false is 0.
    const struct
    {
        const char *text;
        int property;
        QVariant value;
    } cases[] = {
        {"B", QTextFormat::FontWeight, int(QFont::Bold)},
        {"b", QTextFormat::FontWeight, int(QFont::Normal)},
        {"I", QTextFormat::FontItalic, true},
        {"i", QTextFormat::FontItalic, false},
        {"U", QTextFormat::TextUnderlineStyle, int(QTextCharFormat::SingleUnderline)},
        {"u", QTextFormat::TextUnderlineStyle, int(QTextCharFormat::NoUnderline)},
        {"W", QTextFormat::TextUnderlineStyle, int(QTextCharFormat::SingleUnderline)},
        {"w", QTextFormat::TextUnderlineStyle, int(QTextCharFormat::NoUnderline)},
        {"S", QTextFormat::FontStrikeOut, true},
        {"s", QTextFormat::FontStrikeOut, false},
        {"P", RichText::Protected, true},
        {"p", RichText::Protected, false},
        {"SUP", QTextFormat::TextVerticalAlignment, int(QTextCharFormat::AlignSuperScript)},
        {"SUB", QTextFormat::TextVerticalAlignment, int(QTextCharFormat::AlignSubScript)},
        {"UP", QTextFormat::TextVerticalAlignment, int(QTextCharFormat::AlignSuperScript)},
        {"DN", QTextFormat::TextVerticalAlignment, int(QTextCharFormat::AlignSubScript)},
        {"L", QTextFormat::TextVerticalAlignment, int(QTextCharFormat::AlignSuperScript)},
        {"CAPS", QTextFormat::FontCapitalization, int(QFont::AllUppercase)},
        {"SMALL", QTextFormat::FontCapitalization, int(QFont::SmallCaps)},
        {"K", QTextFormat::FontCapitalization, int(QFont::AllUppercase)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QTextCharFormat f = formatOf(*doc, QString::fromLatin1(c.text));
        // A missing property would convert to 0 and so pass for false or NoUnderline. This check
        // has to come first, and as an ASSERT it ends the test at the first row that fails it.
        ASSERT_TRUE(f.hasProperty(c.property));
        EXPECT_EQ(f.property(c.property).toInt(), c.value.toInt());
    }
    // Text the file never protects or unprotects says nothing about it, unlike "\protect0".
    EXPECT_FALSE(formatOf(*doc, u"B"_qs).hasProperty(RichText::Protected));
    // The letters come before the first change or right after a reset (\nosupersub, \caps0). The
    // getters give AlignNormal and MixedCase for a missing property too, so here it does not
    // matter whether the reader writes the normal value or leaves it out.
    for (const QString &normal : {u"x"_qs, u"m"_qs, u"k"_qs}) {
        EXPECT_EQ(formatOf(*doc, normal).verticalAlignment(), QTextCharFormat::AlignNormal);
        EXPECT_EQ(formatOf(*doc, normal).fontCapitalization(), QFont::MixedCase);
    }
}

TEST(RtfReader, groupsScopeFormattingAndPlainResetsIt)
{
    // "out" checks that bold ends with its group although no \b0 was written. "p" and "q" check
    // the reverse: \plain inside a group clears the italics there, and the closing brace brings
    // them back.
    const auto doc = read("{\\rtf1 {\\b in}out \\i{\\plain p}q}");
    EXPECT_EQ(formatOf(*doc, u"in"_qs).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(*doc, u"out"_qs).fontWeight(), QFont::Normal);
    EXPECT_FALSE(formatOf(*doc, u"p"_qs).fontItalic());
    EXPECT_TRUE(formatOf(*doc, u"q"_qs).fontItalic());
}

// RTF gives the left indent and, relative to it, the first line. RichText::Indents instead starts
// with the first line's own position, followed by the offset of the other lines from it and the
// right indent.
TEST(RtfReader, readsParagraphAlignmentAndIndentsInTwips)
{
    const auto doc = read("{\\rtf1 \\qc c\\par\\qr r\\par\\qj j\\par\\pard l\\par"
                          "\\fi-360\\li720\\ri240 hang\\par\\pard\\fi300 first\\par}");
    const QStringList expected = {"c", "r", "j", "l", "hang", "first"};
    // The checks below go by block number, so the test stops here if the paragraphs are not the
    // expected six.
    ASSERT_EQ(paragraphs(*doc), expected);
    EXPECT_EQ(doc->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
    // Justified text is shown left aligned. The mask keeps only the horizontal bits of the
    // alignment for the comparison.
    EXPECT_EQ(doc->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    const QTextBlockFormat hang = doc->findBlockByNumber(4).blockFormat();
    EXPECT_EQ(RichText::indents(hang), (RichText::Indents{360, 360, 240}));
    EXPECT_DOUBLE_EQ(hang.leftMargin(), 48.0); // 720 twips = 36 pt = 48 px
    // One pixel is 15 twips here, so the first line's -360 twips are -24 pixels and the right
    // indent of 240 is 16.
    EXPECT_DOUBLE_EQ(hang.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(hang.rightMargin(), 16.0);
    EXPECT_EQ(RichText::indents(doc->findBlockByNumber(5).blockFormat()),
              (RichText::Indents{300, -300, 0}));
}

struct ListCase
{
    const char *name;
    QByteArray rtf;
    QStringList items; // "*" bullet, "1" numbered, "-" no list
};

// Reduces each paragraph to one mark in the notation of ListCase. A list style other than ListDisc
// counts as numbered, so this does not tell letters from digits; the test of numbering styles
// compares the style itself.
QStringList listKinds(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.textList())
            out << "-";
        else
            out << (b.textList()->format().style() == QTextListFormat::ListDisc ? "*" : "1");
    }
    return out;
}

TEST(RtfReader, readsBulletsAndNumberingInEveryForm)
{
    // \ls in the text does not name a list directly: \ls1 goes through the override table to
    // \listid7, whose level has \levelnfc23 and is a bullet, and \ls2 goes to \listid8 with
    // \levelnfc0, which is numbered.
    const QByteArray wordTables =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}}"
        "\\listid7}{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid8}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}{\\listoverride\\listid8\\ls2}}";
    // The forms differ in how long a marker lasts. A classic \pn group or an \ls holds until
    // \pard, whereas a \listtext without any \ls marks just its own paragraph, so "c" is plain
    // there even though no \pard comes before it. In the last row \pard stands inside the
    // \listtext group, and the list must be judged by the \ls outside it, or both items would lose
    // their bullet.
    const ListCase cases[] = {
        {"classic bullets carry on until pard",
         "{\\rtf1\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
         "\\fi-200\\li200 a\\par{\\pntext\\f1\\'B7\\tab}b\\par\\pard c\\par}",
         {"*", "*", "-"}},
        {"classic numbers",
         "{\\rtf1\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec"
         "{\\pntxta.}}a\\par{\\pntext\\f0 2.\\tab}b\\par}",
         {"1", "1"}},
        {"word list table",
         "{\\rtf1" + wordTables +
             "{\\listtext\\pard\\plain \\'b7\\tab}\\ls1 a\\par"
             "{\\listtext\\pard\\plain 1.\\tab}\\ls2 b\\par\\pard c\\par}",
         {"*", "1", "-"}},
        {"listtext alone",
         "{\\rtf1{\\listtext \\'b7\\tab}a\\par{\\listtext 1.\\tab}b\\par c\\par}",
         {"*", "1", "-"}},
        {"pard plain inside listtext keeps the paragraph's list",
         "{\\rtf1" + wordTables +
             "\\ls1{\\listtext\\pard\\plain x\\tab}a\\par"
             "{\\listtext\\pard\\plain x\\tab}b\\par}",
         {"*", "*"}},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto doc = read(c.rtf);
        EXPECT_EQ(listKinds(*doc), c.items);
    }
}

// Each list as the file shows it: its numbering style, its start, and paragraphs that continue an
// item without a number of their own.
TEST(RtfReader, numberedListsShowTheStyleAndNumbersOfTheFile)
{
    // \ls1 leads to lower case letters that start at 1 and \ls2 to decimal numbers that start at
    // 7, so one set of tables covers both a list that Qt can draw and one whose start does not
    // fit.
    const QByteArray wordTables =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'02\\'00.;}}"
        "\\listid1}{\\list{\\listlevel\\levelnfc0\\levelstartat7{\\leveltext\\'02\\'00.;}}"
        "\\listid2}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}"
        "{\\listoverride\\listid2\\ls2}}";
    // A list that starts at 1 becomes a real QTextList with its marker left out of the text. One
    // with another start is kept as plain paragraphs with the number and a tab in front, and where
    // the file has no marker text the reader makes it: a start of 3 in lower case roman gives
    // "iii." and then "iv.". The fourth row is used again by index after the loop.
    const struct
    {
        const char *name;
        QByteArray rtf;
        QStringList shown; // each paragraph: list style and its text
    } cases[] = {
        {"classic letters and roman numerals",
         "{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pnstart1\\pnlcltr{\\pntxta.}}a\\par b\\par"
         "\\pard{\\*\\pn\\pnlvlbody\\pnstart1\\pnucrm{\\pntxta.}}c\\par}",
         {"5 a", "5 b", "8 c"}},
        {"classic start",
         "{\\rtf1\\pard{\\pntext 7.\\tab}{\\*\\pn\\pnlvlbody\\pnstart7\\pndec{\\pntxta.}}seven\\par"
         "{\\pntext 8.\\tab}eight\\par\\pard after\\par}",
         {"0 7.\tseven", "0 8.\teight", "0 after"}},
        {"a start without the marker text",
         "{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pnstart3\\pnlcrm}x\\par y\\par}",
         {"0 iii.\tx", "0 iv.\ty"}},
        {"word letters, a continuation, and a start",
         "{\\rtf1" + wordTables +
             "{\\listtext a.\\tab}\\ls1 one\\par\\ls1 more of one\\par{\\listtext b.\\tab}\\ls1 "
             "two\\par"
             "\\pard{\\listtext 7.\\tab}\\ls2 seven\\par}",
         {"5 one", "0 more of one", "5 two", "0 7.\tseven"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto doc = read(c.rtf);
        QStringList shown;
        // Qt's list styles are negative numbers, so the sign is turned: ListLowerAlpha (-5) shows
        // as 5 and ListUpperRoman (-8) as 8. 0 stands for a paragraph outside any list.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            shown << QString::number(b.textList() ? -int(b.textList()->format().style()) : 0) +
                         u' ' + b.text();
        // The rows are joined into one standard string so that a failure prints readable text for
        // both sides.
        EXPECT_EQ(shown.join(u'|').toStdString(), c.shown.join(u'|').toStdString());
    }
    // The two items of the letters are one list around the paragraph that continues the first.
    const auto doc = read(cases[3].rtf);
    // textList() gives the list object a block belongs to, and equal pointers mean one list. If
    // "two" began a list of its own, its letter would be "a" again.
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), doc->findBlockByNumber(2).textList());
}

// A paragraph outside the list ends it, so "d" after the plain "c" gets a new list, although "a"
// and "b" share theirs without repeating the \pn group.
TEST(RtfReader, consecutiveBulletsShareOneList)
{
    const auto doc =
        read("{\\rtf1{\\*\\pn\\pnlvlblt}a\\par b\\par\\pard c\\par{\\*\\pn\\pnlvlblt}d}");
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), doc->findBlockByNumber(1).textList());
    EXPECT_NE(doc->findBlockByNumber(3).textList(), nullptr);
    // Both checks on "d" are needed: without the one for nullptr above, a paragraph with no list
    // at all would also differ from the first list.
    EXPECT_NE(doc->findBlockByNumber(3).textList(), doc->findBlockByNumber(0).textList());
}

// -- files of our own and of other programs ----------------------------------------------

TEST(RtfReader, readsAClassicRichEditNote)
{
    const auto doc = read(readFile(fixture("wordpad_note.rtf")));
    const QStringList expected = {
        u"Shopping list for Monday"_qs,
        u"Centred red underlined"_qs,
        u"gone and locked"_qs,
        u"milk"_qs,
        u"bread"_qs,
        u"Indented café € and a\u2028break\ttab"_qs,
    };
    // Later checks address paragraphs 1 to 5 by number, so a different count or order ends the
    // test here.
    ASSERT_EQ(paragraphs(*doc), expected);
    EXPECT_EQ(RichText::explicitFamily(formatOf(*doc, u"Shopping"_qs)), u"Arial"_qs);
    EXPECT_EQ(formatOf(*doc, u"Shopping"_qs).fontPointSize(), 10.0);
    EXPECT_EQ(formatOf(*doc, u"list"_qs).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(*doc, u"Monday"_qs).fontItalic());
    const QTextCharFormat red = formatOf(*doc, u"Centred"_qs);
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(red.fontUnderline());
    EXPECT_TRUE(formatOf(*doc, u"gone"_qs).fontStrikeOut());
    EXPECT_TRUE(formatOf(*doc, u"locked"_qs).boolProperty(RichText::Protected));
    // boolProperty gives false for a missing property as well as for an explicit false, so this
    // accepts both ways of saying that the word is not protected.
    EXPECT_FALSE(formatOf(*doc, u"and"_qs).boolProperty(RichText::Protected));
    EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(doc->findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(listKinds(*doc), (QStringList{"-", "-", "-", "*", "*", "-"}));
    EXPECT_EQ(RichText::indents(doc->findBlockByNumber(3).blockFormat()),
              (RichText::Indents{0, 200, 0}));
    // The first line stands at 1080 twips and the others 360 to the left of it, at 720. The right
    // indent of 1440 twips is one inch.
    EXPECT_EQ(RichText::indents(doc->findBlockByNumber(5).blockFormat()),
              (RichText::Indents{1080, -360, 1440}));
    const QTextCharFormat last = formatOf(*doc, u"Indented"_qs);
    EXPECT_EQ(RichText::explicitFamily(last), u"Times New Roman"_qs);
    EXPECT_EQ(last.fontPointSize(), 14.0);
    EXPECT_EQ(last.foreground().color(), QColor(0, 128, 0));
}

// Made from one HTML or Markdown page by LibreOffice, AbiWord and pandoc (see SOURCES.md).
TEST(RtfReader, readsWhatOtherWordProcessorsWrite)
{
    // These checks hold for all three programs. What only two of the files are expected to share,
    // such as the font, the colours and the alignment, is checked in the loop after this one.
    for (const char *name :
         {"libreoffice_formatted.rtf", "abiword_formatted.rtf", "pandoc_formatted.rtf"}) {
        SCOPED_TRACE(name);
        const auto doc = read(readFile(fixture(name)));
        const QString all = text(*doc);
        EXPECT_TRUE(all.startsWith(u"Plain start bold words then italic words"_qs));
        EXPECT_TRUE(all.contains(u"Accents: café naïve Ærø – “quoted” €5"_qs));
        EXPECT_EQ(formatOf(*doc, u"bold words"_qs).fontWeight(), QFont::Bold);
        EXPECT_TRUE(formatOf(*doc, u"italic words"_qs).fontItalic());
        EXPECT_TRUE(formatOf(*doc, u"struck words"_qs).fontStrikeOut());
        // Fails only if the word between the bold and the italic run is itself italic. It passes
        // both when the property is missing and when it is set to false.
        EXPECT_FALSE(formatOf(*doc, u"then"_qs).hasProperty(QTextFormat::FontItalic) &&
                     formatOf(*doc, u"then"_qs).fontItalic());
    }
    for (const char *name : {"libreoffice_formatted.rtf", "abiword_formatted.rtf"}) {
        SCOPED_TRACE(name);
        const auto doc = read(readFile(fixture(name)));
        EXPECT_TRUE(formatOf(*doc, u"underlined words"_qs).fontUnderline());
        EXPECT_EQ(RichText::explicitFamily(formatOf(*doc, u"Plain start"_qs)), u"Courier New"_qs);
        EXPECT_EQ(formatOf(*doc, u"Plain start"_qs).fontPointSize(), 14.0);
        EXPECT_EQ(formatOf(*doc, u"Red text"_qs).foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(formatOf(*doc, u"blue text"_qs).foreground().color(), QColor(0, 0, 255));
        // The aligned paragraphs are found by their words and not by number, since the index in
        // toPlainText() is also the position that findBlock() takes.
        EXPECT_EQ(
            doc->findBlock(doc->toPlainText().indexOf(u"Centred"_qs)).blockFormat().alignment(),
            Qt::AlignHCenter);
        EXPECT_EQ(
            doc->findBlock(doc->toPlainText().indexOf(u"Right line"_qs)).blockFormat().alignment(),
            Qt::AlignRight);
        const QStringList kinds = listKinds(*doc);
        // The two bullets and two numbered items are the paragraphs with indexes 4 to 7, so an
        // extra or a lost line before them fails this check too.
        EXPECT_EQ(kinds.mid(4, 4), (QStringList{"*", "*", "1", "1"}));
    }
    const auto pandoc = read(readFile(fixture("pandoc_formatted.rtf")));
    EXPECT_EQ(RichText::explicitFamily(formatOf(*pandoc, u"code"_qs)), u"Courier"_qs);
    EXPECT_TRUE(text(*pandoc).contains(u"a line\u2028break inside."_qs));
}

// Every file of the shared corpus loads through the note editor (RTF, or plain text for the
// ones that are not RTF) with text in it; for many we know words it must show.
TEST(RtfReader, loadsEveryCorpusFileWithItsText)
{
    const QStringList paths = RtfCorpus::sharedFiles();
    // The corpus is optional, so a clone without it reports the test as skipped. If it is there,
    // the counts at the end require it to be complete enough.
    if (paths.isEmpty())
        GTEST_SKIP() << "no shared corpus beside this clone";
    // The key is the bare file name. The words are matched as substrings of the shown text, and
    // they are picked to cover code pages, Unicode escapes, table cells, line breaks and list
    // items.
    const QHash<QString, QStringList> known = {
        {"libreoffice__bin-skipping.rtf", {"text"}},
        {"libreoffice__default-values.rtf", {"fontSize25", "textUp3pt"}},
        {"libreoffice__fdo58646line.rtf", {u"foo\u2028bar"_qs}},
        {"libreoffice__fdo85889-mac.rtf", {u"ÒÚÛ"_qs}},
        {"libreoffice__fdo85889-pc.rtf", {u"±≥≤"_qs}},
        {"rtfjs__HOMEAUDIOMETER.rtf", {"Audiometer Main Screen Help", "Pull-down menu"}},
        {"rtfjs__hyperlink.rtf", {"a hyperlink to this project"}},
        {"rtfjs__implicit-par.rtf", {"LINE2 - BANANA"}},
        {"rtfjs__pile-of-poo.rtf", {u"Iñtërnâtiônàlizætiøn☃💩"_qs}},
        {"rtfjs__sample.rtf", {"This is a test RTF", "Item 4", "And here we’re on the next page."}},
        {"rtfjs__simple5.rtf", {"And this paragraph is left aligned again."}},
        {"rtfjs__simplepict.rtf", {"First a PNG:"}},
        {"rtfparserkit__test10001Encoding.rtf", {u"お読みください"_qs}},
        {"rtfparserkit__test10007Encoding.rtf", {u"Комманда разработчиков"_qs}},
        {"rtfparserkit__test874Encoding.rtf", {"Some test text"}},
        {"rtfparserkit__test950Encoding.rtf", {u"Copyright © 2004-2013"_qs}},
        {"rtfparserkit__testGreekEncoding.rtf", {u"Unicode €Ω"_qs}},
        {"rtfparserkit__testJapaneseJisEncodingTwoFonts.rtf", {u"中國"_qs}},
        {"rtfparserkit__testJapaneseUtf8Encoding.rtf", {u"中國"_qs}},
        {"rtfparserkit__testMultiByteHex.rtf", {u"お元気ですか？"_qs}},
        {"rtfparserkit__testSpecialChars.rtf", {"Emdash: —", "Endash: –"}},
        {"rtfparserkit__testUnicode.rtf", {"Johann Strauß", u"Česká republika"_qs, u"中国"_qs}},
        {"rtfparserkit__testUpr.rtf", {"End User License Agreement"}},
        {"rtfpipe__Issue23.rtf", {u"就诊时间"_qs}},
        {"rtfpipe__Issue49.rtf", {"5% Auf Patronen"}},
        {"rtfpipe__List.rtf", {"Bullet 2", "List 2"}},
        {"rtfpipe__ListWord.rtf", {"Bullet 2", "List 2"}},
        {"rtfpipe__RtfParserTest_0.rtf", {u"Hello world in {RTF}…"_qs}},
        {"rtfpipe__RtfParserTest_4.rtf", {u"バージョンアップ注文書"_qs}},
        {"rtfpipe__RtfParserTest_fail_3.rtf", {u"Hello world in {RTF}…"_qs}},
        {"rtfpipe__RtfParserTest_fail_5.rtf", {"foobar"}},
        {"rtfpipe__Test01.rtf", {"Hellou RTF World", u"Unicode: [Γ]"_qs, "visible."}},
        {"rtfpipe__minimal.rtf", {"foobar"}},
        {"striprtf__ansicpg1250.rtf", {u"Proszę o zapoznanie się"_qs}},
        {"striprtf__bytes.rtf", {u"УХВАЛА"_qs}},
        {"striprtf__french.rtf", {u"a 10'000  b."_qs}},
        {"striprtf__hyperlink.rtf", {"google.com"}},
        {"striprtf__issue_38.rtf", {"cell 1\tcell 2\tcell 3"}},
        {"striprtf__nbsp.rtf", {u"non\u00A0breaking\u00A0spaces"_qs}},
        {"striprtf__unicode.rtf", {u"柔道"_qs}},
        {"tika__testRTF-ms932.rtf", {u"こんにちは"_qs, u"テスト"_qs}},
        {"tika__testRTFHexEscapeInsideWord.rtf", {u"ESPÍRITO SANTO"_qs}},
        {"tika__testRTFInvalidUnicode.rtf", {u"Unpaired hi \uFFFD here"_qs}},
        {"tika__testRTFListLibreOffice.rtf", {"A short unordered list:", "third"}},
        {"tika__testRTFUmlautSpaces2.rtf", {u"Übersicht"_qs}},
        {"tika__testRTFWordPadCzechCharacters.rtf", {u"Článek týdne"_qs, u"Izajáš"_qs}},
    };
    // Files that hold nothing but an empty line or a picture.
    const QStringList textless = {"rtfpipe__RtfParserTest_fail_4.rtf", "rtfjs__simplepngbin.rtf"};
    int withWords = 0;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = readFile(path);
        // A new editor for each file keeps the text and formats of one file from influencing the
        // next.
        RichEdit edit;
        edit.loadFromBytes(bytes);
        const QString shown = edit.text();
        if (!textless.contains(name)) {
            EXPECT_FALSE(shown.trimmed().isEmpty());
        }
        // A file that is not in the table gives an empty list here, so it is checked only for
        // having some text.
        for (const QString &word : known.value(name)) {
            EXPECT_TRUE(shown.contains(word)) << word.toStdString();
            // Counts words and not files, so a file with three known words adds three.
            ++withWords;
        }
    }
    // The loop above passes silently for files that are not there, and renamed files would match
    // no entry in the table. These two lower limits turn such a loss into a failure.
    EXPECT_GE(paths.size(), 107);
    EXPECT_GE(withWords, 60);
}

// The parsing alone, as the fuzzer runs it, takes the branches the reading takes: the same
// paragraphs, with the characters of the markup, from every file we have.
TEST(RtfReader, parsingAloneCountsWhatTheDocumentGets)
{
    // The fixtures are added to the list, so without the shared corpus the test still has those to
    // compare.
    for (const QString &path : RtfCorpus::sharedFiles() + RtfCorpus::fixtureFiles()) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = readFile(path);
        const auto doc = read(bytes);
        qsizetype characters = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            characters += b.text().size();
        const RtfReader::Counts counts = RtfReader::scan(bytes);
        // Block counts must be equal, which also covers a file without text: its document still
        // has one block, and the scan must report one paragraph for it.
        EXPECT_EQ(counts.paragraphs, doc->blockCount());
        // The document adds the numbers of a list it keeps as text.
        EXPECT_LE(counts.characters, characters);
    }
}

} // namespace

namespace {

// Makes a small picture in one colour and returns it as an encoded file. The bytes are made at run
// time by Qt's own image plugins, so a test can compare what the reader stores with exactly what
// went in.
QByteArray encoded(QSize size, QColor colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The pictures of a document in order, with the size they are shown at.
std::vector<QTextImageFormat> pictures(const QTextDocument &doc)
{
    // Goes fragment by fragment, and Qt joins neighbouring characters of the same format into one
    // fragment. Two equal pictures side by side would count once, so the tests keep a letter
    // between theirs.
    std::vector<QTextImageFormat> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                out.push_back(it.fragment().charFormat().toImageFormat());
    return out;
}

} // namespace

TEST(RtfReader, showsPngAndJpegPicturesAtTheirSizeAndKeepsOtherKindsAsTheyWere)
{
    const QByteArray png = encoded({3, 2}, Qt::red, "PNG");
    const QByteArray jpeg = encoded({4, 4}, Qt::blue, "JPEG");
    // The nested group inside the picture is there to check that the markup comes back complete,
    // since the whole string is searched for in the written file.
    const QByteArray wmf = "{\\pict\\wmetafile8\\picw2540\\pich1270 010009000003{\\*\\blipuid 00}}";
    // The first picture is in hex and the second in raw bytes after \bin, whose length has to
    // match because the data may contain braces. The second also comes twice, as \shppict and as
    // the \nonshppict copy for older readers. Only the first of these may be shown, which is why
    // three pictures are expected and not four.
    const QByteArray rtf =
        "{\\rtf1\\ansi a{\\pict\\pngblip\\picw3\\pich2\\picwgoal600\\pichgoal300\r\n" +
        png.toHex() + "\r\n}b{\\*\\shppict{\\pict\\jpegblip\\picscalex50\\picscaley200\\bin" +
        QByteArray::number(jpeg.size()) + " " + jpeg +
        "}}{\\nonshppict{\\pict\\wmetafile8 0102}}c" + wmf + "\\par}";
    const auto doc = read(rtf);
    // Each picture takes one character, U+FFFC, in the text, so the string also checks where the
    // pictures stand among the letters.
    EXPECT_EQ(text(*doc), u"a\uFFFCb\uFFFCc\uFFFC"_qs);
    const auto found = pictures(*doc);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(TextPicture::kindOf(found[0]), TextPicture::Kind::Png);
    // The goal size is in twips and goes before the 3 by 2 pixels of the image: 600 / 15 = 40 and
    // 300 / 15 = 20.
    EXPECT_EQ(QSizeF(found[0].width(), found[0].height()), QSizeF(40, 20));
    EXPECT_EQ(found[0].property(RichText::PictureData).toByteArray(), png);
    EXPECT_EQ(TextPicture::kindOf(found[1]), TextPicture::Kind::Jpeg);
    // There is no goal size, so the 4 by 4 pixels are scaled by 50 and 200 percent, to 2 by 8.
    EXPECT_EQ(QSizeF(found[1].width(), found[1].height()), QSizeF(2, 8));
    EXPECT_EQ(found[1].property(RichText::PictureData).toByteArray(), jpeg);
    EXPECT_EQ(TextPicture::kindOf(found[2]), TextPicture::Kind::Other);
    // The metafile also has no goal size, and its \picw and \pich count hundredths of a
    // millimetre: 2540 is 25.4 mm, one inch or 96 pixels, and 1270 is half of that.
    EXPECT_EQ(QSizeF(found[2].width(), found[2].height()), QSizeF(96, 48));
    for (const QTextImageFormat &f : found) {
        // The image format holds only a name, and the picture to draw is a resource of the
        // document under that name. The kind that is not decoded needs one as well, or nothing
        // would be drawn in its place.
        const QVariant shown = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
        EXPECT_FALSE(qvariant_cast<QImage>(shown).isNull()) << f.name().toStdString();
    }

    // Written back, they read as they were; the other kind comes back as its markup.
    const QByteArray written = RtfWriter::write(*doc);
    EXPECT_TRUE(written.contains(wmf)) << written.toStdString();
    // The hex data is written in lines of 128 digits, which is 64 bytes.
    EXPECT_TRUE(written.contains("{\\pict\\pngblip\\picw3\\pich2\\picwgoal600\\pichgoal300\r\n" +
                                 png.toHex().left(128) + "\r\n"))
        << written.toStdString();
    // The scaling is not written as such but goes into the goal size: 2 pixels are 30 twips and 8
    // pixels are 120, while \picw and \pich keep the 4 by 4 pixels of the image.
    EXPECT_TRUE(written.contains("{\\pict\\jpegblip\\picw4\\pich4\\picwgoal30\\pichgoal120"));
    const auto back = read(written);
    const auto again = pictures(*back);
    ASSERT_EQ(again.size(), 3u);
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].width(), found[i].width());
        EXPECT_EQ(again[i].height(), found[i].height());
        EXPECT_EQ(again[i].property(RichText::PictureData),
                  found[i].property(RichText::PictureData));
        EXPECT_EQ(again[i].property(RichText::PictureSource),
                  found[i].property(RichText::PictureSource));
    }
    // Writing what was read back gives the same bytes, so saving a note again and again does not
    // change its pictures step by step.
    EXPECT_EQ(RtfWriter::write(*back), written);
}

TEST(RtfReader, aBrokenPictureIsABoxAndNothingElseIsLost)
{
    // The rows are a picture with too little data and an empty group inside, one with absurd goal
    // sizes, one whose \bin length runs past the end of the file, and one in hidden text. The
    // third has no letter after the picture because the binary data takes all that is left, the
    // closing brace included.
    for (const QByteArray &rtf :
         {QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47{}}b}"),
          QByteArray("{\\rtf1 a{\\pict\\jpegblip\\picwgoal99999999\\pichgoal-5 ffd8ff00}b}"),
          QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin99999 \x89PNG}"),
          QByteArray("{\\rtf1 a{\\v{\\pict\\pngblip 00}}b}")}) {
        SCOPED_TRACE(rtf.toStdString());
        const auto doc = read(rtf);
        EXPECT_TRUE(text(*doc).startsWith(u'a'));
        // Data that cannot be decoded is treated as the other kind, even though the markup says
        // PNG or JPEG. If a row yields no picture, the loop does not run and only the text and the
        // writing are checked.
        for (const QTextImageFormat &f : pictures(*doc)) {
            EXPECT_EQ(TextPicture::kindOf(f), TextPicture::Kind::Other);
            // The goal width of 99999999 twips would be more than six million pixels and is
            // limited to MaxSide. The negative goal height must still give at least one pixel, so
            // that the box can be seen.
            EXPECT_LE(f.width(), TextPicture::MaxSide);
            EXPECT_GE(f.height(), 1);
        }
        const QByteArray written = RtfWriter::write(*doc);
        // The input itself is not expected to come back unchanged. What the writer makes of it
        // must be stable, though: reading that and writing it again gives the same bytes.
        EXPECT_EQ(RtfWriter::write(*read(written)), written);
    }
}
