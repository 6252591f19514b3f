/*
 * Builds rich text documents in memory, has RtfWriter turn them into RTF and checks the result in
 * two ways: against exact bytes, and by reading it back with RtfReader and comparing. newDocument
 * gives written and read documents the same default font, on which the expected bytes depend.
 * describe reduces a document to the look of its paragraphs and runs, so that formats stored
 * differently but shown alike compare equal. The later tests run over everyAttribute and the
 * corpus files, where a second write must repeat the first byte for byte.
 */
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/text/document_lines.h"
#include "platform/text/rich_text_properties.h"
#include "tests/support/rtf_corpus.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The font is fixed so that the expected bytes don't depend on the machine's own default. RTF
// counts sizes in half points, so these 11 points are the \fs22 in the tests below.
std::unique_ptr<QTextDocument> newDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 11));
    return doc;
}

// Reads into a document that starts with the same default font as the written one. What the RTF
// leaves unsaid then falls back to the same look on both sides of a comparison.
std::unique_ptr<QTextDocument> readBack(const QByteArray &rtf)
{
    auto doc = newDocument();
    RtfReader::read(rtf, doc.get());
    return doc;
}

// Sets the weight alone. Font, size and colour stay absent from the format, so such a run takes
// them from the document's defaults.
QTextCharFormat bold()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    return f;
}

// How the note editor shows a document, paragraph by paragraph: alignment, indents, list, and
// each run's look, its own properties or the document's defaults, with its text.
QStringList describe(const QTextDocument &doc)
{
    const QFont def = doc.defaultFont();
    // A document without a valid default colour counts as black, which is also the \cf1 entry the
    // writer gives such a document.
    const QColor defColour =
        RichText::defaultColour(doc).isValid() ? RichText::defaultColour(doc) : QColor(Qt::black);
    // Resolves each property to the run's own value if it has one, else to the document's default.
    // The writer spells defaults out, so a run without a size comes back with one: in an 11 point
    // document both must give size=11, or every round trip would seem to change the text.
    auto props = [&](const QTextCharFormat &f) {
        QStringList p;
        p << "font=" +
                 (RichText::hasExplicitFamily(f) ? RichText::explicitFamily(f) : def.family());
        p << QStringLiteral("size=%1").arg(
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : def.pointSizeF());
        p << "color=" +
                 (f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : defColour)
                     .name();
        // Any weight from DemiBold up counts as bold, since RTF's \b is only on or off.
        const bool bold =
            f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : def.bold();
        p << (bold ? "bold" : "notbold");
        p << ((f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : def.italic())
                  ? "italic"
                  : "notitalic");
        p << ((RichText::hasExplicitUnderline(f) ? f.fontUnderline() : def.underline())
                  ? "underline"
                  : "notunderline");
        p << ((f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : def.strikeOut())
                  ? "strike"
                  : "notstrike");
        // Protection, script and capitals are named only when they differ from plain text. A
        // property set to false, as in the "offs" run of everyAttribute, therefore describes like
        // one that is absent.
        if (f.boolProperty(RichText::Protected))
            p << "protect";
        if (f.verticalAlignment() != QTextCharFormat::AlignNormal)
            p << QStringLiteral("script=%1").arg(int(f.verticalAlignment()));
        if (f.fontCapitalization() != QFont::MixedCase)
            p << QStringLiteral("caps=%1").arg(int(f.fontCapitalization()));
        return p.join(',');
    };
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        const RichText::Indents in = RichText::indents(bf);
        // The mask leaves out vertical alignment bits. Qt's list styles are negative numbers,
        // ListDisc being -1, so 0 is free to mean no list.
        QString line = QStringLiteral("align=%1 indents=%2/%3/%4 list=%5 |")
                           .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                           .arg(in.firstTwips)
                           .arg(in.offsetTwips)
                           .arg(in.rightTwips)
                           .arg(b.textList() ? int(b.textList()->format().style()) : 0);
        // A block's length counts its separator, so 1 means no text. Such a block has no fragments
        // for the loop below, and its character format, the look that typing there would get, has
        // to be described here or its loss would go unnoticed.
        if (b.length() <= 1)
            line += "[" + props(b.charFormat()) + "]";
        // Fragments are split by format, not by look. Two neighbours that look alike but are
        // formatted differently give two entries, while after a round trip they may come back as
        // one, so neighbouring runs in everyAttribute should differ visibly.
        for (auto it = b.begin(); !it.atEnd(); ++it)
            line += "[" + props(it.fragment().charFormat()) + "]" + it.fragment().text();
        out << line;
    }
    return out;
}

// A note with every attribute the editor has, each where a writer could slip.
std::unique_ptr<QTextDocument> everyAttribute()
{
    auto doc = newDocument();
    QTextCursor c(doc.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    // Each run starts from an empty format and passes it explicitly, so nothing carries over from
    // the run before. The writer has to switch off what the previous run had on.
    auto run = [&c](const QString &text, auto &&set) {
        QTextCharFormat f;
        set(f);
        c.insertText(text, f);
    };
    run(u"plain "_qs, [](QTextCharFormat &) {});
    run(u"bold "_qs, [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); });
    run(u"italic "_qs, [](QTextCharFormat &f) { f.setFontItalic(true); });
    run(u"under "_qs, [](QTextCharFormat &f) { f.setFontUnderline(true); });
    run(u"strike "_qs, [](QTextCharFormat &f) { f.setFontStrikeOut(true); });
    run(u"locked "_qs, [](QTextCharFormat &f) { f.setProperty(RichText::Protected, true); });
    run(u"red "_qs, [](QTextCharFormat &f) { f.setForeground(QColor(255, 0, 0)); });
    run(u"green "_qs, [](QTextCharFormat &f) { f.setForeground(QColor(0, 128, 0)); });
    run(u"times "_qs, [](QTextCharFormat &f) {
        f.setFontFamilies({u"Times New Roman"_qs});
        f.setFontPointSize(14);
    });
    // Names the default family explicitly. Coming after Times New Roman, it must lead back to the
    // same look as text that names no family.
    run(u"arial "_qs, [](QTextCharFormat &f) { f.setFontFamilies({u"Arial"_qs}); });
    // A size that only half points can hold: 10.5 points is \fs21, and rounding to whole points
    // would lose it.
    run(u"half "_qs, [](QTextCharFormat &f) { f.setFontPointSize(10.5); });
    run(u"all "_qs, [](QTextCharFormat &f) {
        f.setFontFamilies({u"Courier New"_qs});
        f.setFontPointSize(9);
        f.setForeground(QColor(0, 0, 255));
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
        f.setFontStrikeOut(true);
        f.setProperty(RichText::Protected, true);
    });
    // Follows the run with everything switched on, and turns the styles off by explicit values
    // rather than by leaving them out. Both ways have to end in the same look.
    run(u"offs "_qs, [](QTextCharFormat &f) {
        f.setFontWeight(QFont::Normal);
        f.setFontItalic(false);
        f.setFontUnderline(false);
        f.setFontStrikeOut(false);
        f.setProperty(RichText::Protected, false);
    });
    run(u"2"_qs,
        [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    run(u"i"_qs,
        [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
    run(u"caps "_qs, [](QTextCharFormat &f) { f.setFontCapitalization(QFont::AllUppercase); });
    run(u"small caps "_qs, [](QTextCharFormat &f) { f.setFontCapitalization(QFont::SmallCaps); });
    // Gives ordinary text the family that the writer also uses for bullets, with a letter beyond
    // ASCII, so the text's use of Symbol must not be mixed up with that of the bullet list below.
    run(u"symbol é"_qs, [](QTextCharFormat &f) { f.setFontFamilies({u"Symbol"_qs}); });
    // Puts the hard characters in one run: RTF's own markup, letters inside and outside code page
    // 1252, a surrogate pair, a tab and a line separator, which breaks the line without ending the
    // paragraph.
    run(u"\\{} café € ж \U0001F4A9\tx\u2028y"_qs, [](QTextCharFormat &) {});

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // The three indents differ, so that a writer or reader that swapped two of them would be
    // caught by describe.
    RichText::setIndents(right, {360, 200, 100}, false);
    c.insertBlock(right, QTextCharFormat());
    c.insertText(u"right and indented"_qs);

    QTextBlockFormat item;
    RichText::setIndents(item, {0, 200, 0}, true);
    c.insertBlock(item, QTextCharFormat());
    // createList puts the current block into the new list. The next block is inserted with a
    // format that names no list, so it has to be added by hand or it would be an indented
    // paragraph without a bullet.
    QTextList *bullets = c.createList(QTextListFormat::ListDisc);
    c.insertText(u"first bullet"_qs);
    c.insertBlock(item, QTextCharFormat());
    bullets->add(c.block());
    c.insertText(u"second bullet"_qs, bold());

    c.insertBlock(item, QTextCharFormat());
    // The current block is in no list here, so this starts a separate one right after the bullets,
    // and the writer has to change list style between neighbouring paragraphs.
    QTextList *numbers = c.createList(QTextListFormat::ListDecimal);
    c.insertText(u"one"_qs);
    c.insertBlock(item, QTextCharFormat());
    numbers->add(c.block());
    c.insertText(u"two"_qs);

    c.insertBlock(QTextBlockFormat(), bold()); // an empty paragraph whose typing would be bold
    // Ends the bold paragraph and leaves a plain empty one before the last line, so the bold of an
    // empty paragraph must not run on into the next.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText(u"last"_qs);
    return doc;
}

// What the writer makes of the text, after the first run's font, size and colour.
QByteArray bodyOf(const QString &text)
{
    auto doc = newDocument();
    QTextCursor(doc.get()).insertText(text);
    const QByteArray rtf = RtfWriter::write(*doc);
    // The text is inserted without a format, so its first run has this prefix with the size of
    // newDocument's font. What is returned begins right after \cf1, including the space that ends
    // that control word when plain text follows: "a" gives " a", but "ж" starts with a backslash
    // and needs no space.
    const QByteArray first = "\\pard\\f0\\fs22\\cf1";
    const qsizetype from = rtf.indexOf(first) + first.size();
    // Searching from the end finds the paragraph mark that closes the document, so marks written
    // for the text itself would stay in the result.
    return rtf.mid(from, rtf.lastIndexOf("\\par\r\n") - from);
}

TEST(RtfWriter, writesTheShapeOfAClassicRichEditControl)
{
    auto doc = newDocument();
    QTextCursor(doc.get()).insertText(u"hello"_qs);
    EXPECT_EQ(RtfWriter::write(*doc),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 "
              "Arial;}}\r\n"
              "{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
              "\\viewkind4\\uc1\\pard\\f0\\fs22\\cf1 hello\\par\r\n"
              "}\r\n");
}

TEST(RtfWriter, tablesHoldTheDefaultFontFirstThenWhatTheTextUsesInOrder)
{
    auto doc = newDocument();
    QTextCursor c(doc.get());
    QTextCharFormat times;
    times.setFontFamilies({u"Times New Roman"_qs});
    QTextCharFormat courier;
    courier.setFontFamilies({u"Courier New"_qs});
    courier.setForeground(QColor(0, 0, 255));
    // Times New Roman is used twice but gets one table entry, numbered by its first use. Arial
    // keeps \f0 although no run here uses it, because \deff0 refers to it.
    c.insertText(u"a"_qs, times);
    c.insertText(u"b"_qs, courier);
    c.insertText(u"c"_qs, times);
    const QByteArray rtf = RtfWriter::write(*doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl"
                               "{\\f0\\fswiss\\fcharset0 Arial;}"
                               "{\\f1\\froman\\fcharset0 Times New Roman;}"
                               "{\\f2\\fmodern\\fcharset0 Courier New;}}\r\n"
                               "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"))
        << rtf.toStdString();
    // Only what changes between runs is written. The size is given once, b changes font and
    // colour, and c has to return to both \f1 and \cf1.
    EXPECT_TRUE(rtf.contains("\\pard\\f1\\fs22\\cf1 a\\f2\\cf2 b\\f1\\cf1 c\\par"))
        << rtf.toStdString();
}

// Text without a format of its own is written with the defaults it shows, so that another
// program, or this one after the defaults changed, shows it as it was.
TEST(RtfWriter, writesEveryRunsWholeLook)
{
    auto doc = newDocument();
    QFont def(QStringLiteral("Times New Roman"), 20);
    def.setItalic(true);
    def.setUnderline(true);
    doc->setDefaultFont(def);
    // The default colour is a property of the document, not of any run, yet it must take the first
    // place in the colour table as black does elsewhere.
    RichText::setDefaultColour(*doc, QColor(0, 0, 128));
    QTextCursor c(doc.get());
    c.insertText(u"a "_qs);
    c.insertText(u"b"_qs, bold());
    QTextCharFormat own;
    own.setFontItalic(false);
    own.setFontUnderline(false);
    own.setForeground(QColor(255, 0, 0));
    own.setFontPointSize(9);
    c.insertText(u" c"_qs, own);
    const QByteArray rtf = RtfWriter::write(*doc);
    EXPECT_TRUE(rtf.contains("{\\f0\\froman\\fcharset0 Times New Roman;}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green0\\blue0;}"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\pard\\f0\\fs40\\cf1\\i\\ul a \\b b\\fs18\\cf2\\b0\\i0\\ulnone  c"
                             "\\par\r\n"))
        << rtf.toStdString();
    // Resetting with \plain would hand the look to the reading program's defaults, so styles are
    // switched off one by one instead.
    EXPECT_FALSE(rtf.contains("\\plain"));
}

TEST(RtfWriter, escapesMarkupAndWritesCharactersByCodePage)
{
    const struct
    {
        QString text;
        QByteArray rtf;
    } cases[] = {
        {u"a\\b{c}"_qs, " a\\\\b\\{c\\}"},
        {u"café"_qs, " caf\\'e9"},
        {u"€ and ÿ"_qs, "\\'80 and \\'ff"},
        // Beyond the code page, the fallback is the nearest character of it, as an escape.
        {u"ж"_qs, "\\u1078\\'3f"},
        {u"ąŁ"_qs, "\\u261\\'61\\u321\\'3f"},
        {u"\uFB01x"_qs, "\\u-1279\\'66x"},
        {u"\U0001F4A9x"_qs, "\\u-10179\\'3f\\u-9047\\'3fx"},
        {u"a\tb"_qs, " a\\tab b"},
        {u"a\u2028b"_qs, " a\\line b"},
        {u"a\u00A0b"_qs, " a\\'a0b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(bodyOf(c.text), c.rtf);
    }
}

TEST(RtfWriter, bulletsAreWrittenTheClassicWay)
{
    auto doc = newDocument();
    QTextCursor c(doc.get());
    QTextBlockFormat item;
    RichText::setIndents(item, {0, 200, 0}, true);
    c.setBlockFormat(item);
    c.createList(QTextListFormat::ListDisc);
    c.insertText(u"a"_qs);
    // Without a format of its own the new block takes over the previous one's, list included, so b
    // becomes the second item.
    c.insertBlock();
    c.insertText(u"b"_qs);
    const QByteArray rtf = RtfWriter::write(*doc);
    EXPECT_TRUE(rtf.contains("{\\f1\\fnil\\fcharset2 Symbol;}")) << rtf.toStdString();
    // The first item carries the list definition, the second only its bullet text, and \pard isn't
    // repeated because the paragraph format stays the same. Indents of 0 and 200 become \li200
    // with \fi-200: the text stands at 200 twips and the first line starts 200 to its left, at 0.
    EXPECT_TRUE(rtf.contains("\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0"
                             "{\\pntxtb\\'B7}}\\fi-200\\li200\\f0\\fs22\\cf1 a\\par\r\n"
                             "{\\pntext\\f1\\'B7\\tab}b\\par\r\n"))
        << rtf.toStdString();
}

TEST(RtfWriter, lettersAndRomanNumeralsAreWrittenAsTheyShow)
{
    auto doc = newDocument();
    QTextCursor c(doc.get());
    c.createList(QTextListFormat::ListLowerAlpha);
    c.insertText(u"a"_qs);
    c.insertBlock();
    c.insertText(u"b"_qs);
    // A fresh block format leaves the letter list. With a plain insertBlock() the paragraph would
    // still belong to it when the Roman list is made.
    c.insertBlock(QTextBlockFormat());
    c.createList(QTextListFormat::ListUpperRoman);
    c.insertText(u"c"_qs);
    const QByteArray rtf = RtfWriter::write(*doc);
    // The label is written twice: as ready text for programs that ignore \pn, and as a numbering
    // kind, \pnlcltr or \pnucrm, from which the reader can rebuild the list.
    EXPECT_TRUE(rtf.contains(
        "{\\pntext\\f0 a.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pnlcltr"))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\pntext\\f0 b.\\tab}b")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(
        "{\\pntext\\f0 I.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pnucrm"))
        << rtf.toStdString();
    const auto back = readBack(rtf);
    // Block 1 is the second letter item, which has only its label text and no definition, so this
    // also checks that the list runs on to it. Block 2 is the first Roman item.
    EXPECT_EQ(back->findBlockByNumber(1).textList()->format().style(),
              QTextListFormat::ListLowerAlpha);
    EXPECT_EQ(back->findBlockByNumber(2).textList()->format().style(),
              QTextListFormat::ListUpperRoman);
    EXPECT_EQ(RtfWriter::write(*back), rtf);
}

TEST(RtfWriter, whatItWritesReadsBackIdentically)
{
    const auto original = everyAttribute();
    const QByteArray first = RtfWriter::write(*original);
    const auto back = readBack(first);
    // The look is compared as well as the bytes: a writer that dropped an attribute each time
    // would still repeat its own output exactly.
    EXPECT_EQ(describe(*back).join(u'\n').toStdString(),
              describe(*original).join(u'\n').toStdString());
    EXPECT_EQ(RtfWriter::write(*back), first);
}

TEST(RtfWriter, keepsTheNumberOfParagraphs)
{
    for (const QString &text : {u""_qs, u"a"_qs, u"a\n"_qs, u"a\n\n"_qs, u"\n"_qs, u"a\nb"_qs}) {
        SCOPED_TRACE(text.toStdString());
        auto doc = newDocument();
        doc->setPlainText(text);
        const QByteArray rtf = RtfWriter::write(*doc);
        // Each paragraph ends with its own mark, the last one too: "a\n" is two blocks and needs
        // two marks, and an empty text needs one. The reader in turn must not open another
        // paragraph after the final mark.
        EXPECT_EQ(rtf.count("\\par\r\n"), doc->blockCount());
        const auto back = readBack(rtf);
        EXPECT_EQ(back->blockCount(), doc->blockCount());
        EXPECT_EQ(back->toPlainText(), text);
    }
}

TEST(RtfWriter, anEmptyDocumentIsOneEmptyParagraph)
{
    const auto doc = newDocument();
    const QByteArray rtf = RtfWriter::write(*doc);
    // With no text after it, \cf1 is followed directly by \par. A delimiting space is not needed
    // before a backslash.
    EXPECT_TRUE(rtf.endsWith("\\viewkind4\\uc1\\pard\\f0\\fs22\\cf1\\par\r\n}\r\n"))
        << rtf.toStdString();
    const auto back = readBack(rtf);
    EXPECT_EQ(back->blockCount(), 1);
    EXPECT_TRUE(back->isEmpty());
}

// A saved note is its text cut after some line with the trailer added: written without editing
// a copy, it must be the bytes of the edited copy, wherever the cut falls (empty lines with a
// format of their own, lists, alignment, the corpus' files).
TEST(RtfWriter, aLineAppendedWithoutEditingIsWrittenAsTheEditedCopyWouldBe)
{
    // Holds functions rather than documents, because each cut needs a new copy to edit while the
    // untouched one goes to writeWithLastLine.
    std::vector<std::function<std::unique_ptr<QTextDocument>()>> makers{everyAttribute};
    for (const QString &path : RtfCorpus::sharedFiles() + RtfCorpus::fixtureFiles()) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are moved into the function, which outlives the file object of this loop turn.
        makers.push_back([rtf = f.readAll()] { return readBack(rtf); });
    }
    const QString line = u"{*   0   0 400 3002026122010000019000101010100000000 1*}"_qs;
    for (const auto &make : makers) {
        const auto doc = make();
        if (doc->isEmpty())
            continue;
        const int lines = doc->blockCount();
        // keep is the number of lines that stay, at least one. At most the last 13 cuts are tried:
        // 40 lines give 28 to 40, five lines give 1 to 5.
        for (int keep = std::max(1, lines - 12); keep <= lines; ++keep) {
            SCOPED_TRACE(QStringLiteral("%1 of %2 lines: %3")
                             .arg(keep)
                             .arg(lines)
                             .arg(doc->begin().text().left(30))
                             .toStdString());
            // The line goes in after line keep, then what follows it goes: a removal that
            // starts in a line with text leaves the lines before it as they were.
            const auto edited = make();
            // Block numbers count from 0, so the last line kept has number keep - 1.
            QTextCursor c(edited->findBlockByNumber(keep - 1));
            c.movePosition(QTextCursor::EndOfBlock);
            if (keep == 1 && c.block().length() <= 1) {
                c.insertText(line); // as DocumentLines::append into a document without text
            } else {
                c.insertBlock();
                // The new block inherits the format of the line before it. A trailer after a list
                // item must not become an item, and because the item's indents live in the block
                // format, that is reset too. Outside a list the inherited alignment stays, and
                // writeWithLastLine has to match it.
                if (QTextList *list = c.block().textList()) {
                    list->remove(c.block());
                    c.setBlockFormat(QTextBlockFormat());
                }
                c.insertText(line);
            }
            // When keep equals lines, nothing follows the trailer, the selection is empty and the
            // removal changes nothing.
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            EXPECT_EQ(RtfWriter::writeWithLastLine(*doc, keep, line).toStdString(),
                      RtfWriter::write(*edited).toStdString());
        }
    }
}

// Whatever a file held, once read our output is a fixed point: writing what we read of our own
// output gives the same bytes, with the same text.
TEST(RtfWriter, outputOfAnyFileIsStableThroughReadAndWrite)
{
    for (const QString &path : RtfCorpus::sharedFiles() + RtfCorpus::fixtureFiles()) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The comparison starts from what the reader made of the file, not from the file itself,
        // so anything the reader leaves out doesn't count as a difference here.
        const auto doc = readBack(f.readAll());
        const QByteArray once = RtfWriter::write(*doc);
        const auto again = readBack(once);
        EXPECT_EQ(again->toPlainText(), doc->toPlainText());
        // Equal bytes alone wouldn't show that the first write lost something, so text and look
        // are compared with the document as first read.
        EXPECT_EQ(describe(*again), describe(*doc));
        EXPECT_EQ(RtfWriter::write(*again), once);
    }
}

} // namespace
