/*
 * Extends QTextEdit with line access, selection by position, character and paragraph attributes,
 * and pictures on the clipboard. Attribute changes follow one pattern: find the runs or paragraphs
 * the selection touches, alter a copy of each one's format, and write it back inside an edit
 * block, so that untouched properties survive. Defaults live in the document's font and the
 * widget's palette, and fill in whatever a run does not set itself. Because the hidden selection
 * borrows the text and background colours, each change of those is followed by
 * applySelectionPalette.
 */
#include "platform/widgets/rich_edit.h"

#include "platform/files/app_error.h"
#include "platform/files/document_io.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/text/rich_text_properties.h"
#include "platform/text/text_picture.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>

#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int TwipsPerPoint = 20;
// 10 points, which is 200 twips: the least left offset a bullet paragraph is given.
constexpr int BulletOffsetTwips = 10 * TwipsPerPoint;

// The paragraphs a selection touches. A selection that ends at the very start of a paragraph
// (a whole line selected with its mark) does not touch that paragraph.
std::vector<QTextBlock> touchedBlocks(const QTextCursor &c)
{
    std::vector<QTextBlock> blocks;
    const QTextDocument *doc = c.document();
    QTextBlock b = doc->findBlock(c.selectionStart());
    QTextBlock last = doc->findBlock(c.selectionEnd());
    // With "ab" at 0 and "cd" at 3, a selection from 0 to 3 ends where "cd" starts, so just "ab"
    // is touched. Without a selection the cursor's own paragraph is the one returned.
    if (c.hasSelection() && last.position() == c.selectionEnd() && last != b)
        last = last.previous();
    for (; b.isValid(); b = b.next()) {
        blocks.push_back(b);
        if (b == last)
            break;
    }
    return blocks;
}

QTextListFormat bulletFormat()
{
    QTextListFormat f;
    f.setStyle(QTextListFormat::ListDisc);
    // The list adds no indent of its own; the offset of a bullet paragraph is set on the paragraph
    // by changeIndents.
    f.setIndent(0);
    return f;
}

} // namespace

RichEdit::RichEdit(QWidget *parent) : QTextEdit(parent)
{
    setWordWrap(true);
    applySelectionPalette();
    // Next to a picture the cursor would take on the picture's format, and typed text would
    // inherit it.
    connect(this, &QTextEdit::currentCharFormatChanged, this, &RichEdit::dropPictureFormat);
}

// -- loading and saving

// Loading replaces everything, so there is nothing to undo back to. Every byte sequence is either
// RTF or, failing that, Windows-1252 text, so the only load that fails is one that runs out of
// memory.
void RichEdit::loadFromBytes(const QByteArray &bytes)
{
    replaceContent([&](QTextDocument *doc) { DocumentIo::load(bytes, doc); });
}

void RichEdit::replaceContent(const std::function<void(QTextDocument *)> &fill)
{
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    try {
        // Switching undo off also empties the history, so nothing from the former content can be
        // brought back.
        doc->setUndoRedoEnabled(false);
        fill(doc);
    } catch (const std::bad_alloc &) {
        // The load may have stopped halfway, so the partial content is dropped before the error
        // goes up.
        doc->clear();
        doc->setUndoRedoEnabled(undo);
        throw AppError(QStringLiteral("Failed to Load Stream"));
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    // The cursor starts at the top, with no selection left over from the former text.
    setTextCursor(QTextCursor(doc));
}

QByteArray RichEdit::saveToRtf() const
{
    return RtfWriter::write(*document());
}

// -- lines

int RichEdit::lineCount() const
{
    const QTextDocument *doc = document();
    // Qt's empty document still has one paragraph, of length 1 for its mark. That counts as no
    // lines, while an empty paragraph among others does count.
    if (doc->blockCount() == 1 && doc->firstBlock().length() <= 1)
        return 0;
    return doc->blockCount();
}

QString RichEdit::line(int index) const
{
    // An index out of range finds an invalid block, whose text is empty.
    return document()->findBlockByNumber(index).text();
}

void RichEdit::deleteLine(int index)
{
    const QTextBlock b = document()->findBlockByNumber(index);
    if (!b.isValid())
        return;
    QTextCursor c(document());
    const int end = b.position() + b.length() - 1; // before its paragraph mark
    // A line with one after it goes together with its own mark. The last line has to take the mark
    // before it, or an empty line would stay: in "ab", "cd" the second is at 3, so 2 to 5 is
    // removed and "ab" remains. A sole line is just emptied.
    if (b.next().isValid()) {
        c.setPosition(b.position());
        c.setPosition(b.next().position(), QTextCursor::KeepAnchor);
    } else if (b.previous().isValid()) {
        c.setPosition(b.position() - 1);
        c.setPosition(end, QTextCursor::KeepAnchor);
    } else {
        c.setPosition(b.position());
        c.setPosition(end, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
}

void RichEdit::appendLine(const QString &text)
{
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    const QTextCharFormat format = c.charFormat();
    c.beginEditBlock();
    // In an empty document the text goes into the paragraph already there; a new one would leave a
    // blank line on top. The edit block makes paragraph and text a single undo step.
    if (lineCount() > 0)
        c.insertBlock();
    c.insertText(text, format);
    c.endEditBlock();
}

QString RichEdit::text() const
{
    QString out;
    if (lineCount() == 0)
        return out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // The break goes between paragraphs, so the last one has none after it. Line separators
        // inside a paragraph stay as they are.
        if (b != document()->begin())
            out += QLatin1String("\r\n");
        out += b.text();
    }
    return out;
}

namespace {

QStringList laidOutLines(const QTextDocument &doc)
{
    QStringList lines;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        (void)layout->blockBoundingRect(b); // lays the block out if it is not yet
        const QString text = b.text();
        const QTextLayout *tl = b.layout();
        // A block without laid-out lines can still hold line separators, and is split at those
        // alone.
        if (!tl || tl->lineCount() == 0) {
            lines.append(text.split(QChar::LineSeparator));
            continue;
        }
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine l = tl->lineAt(i);
            // A line ended by a separator includes it in its range, so it is taken off.
            QString s = text.mid(l.textStart(), l.textLength());
            if (s.endsWith(QChar::LineSeparator))
                s.chop(1);
            lines.append(s);
        }
    }
    return lines;
}

} // namespace

// A hidden editor keeps the layout of the last width it was shown at, or none; its lines are
// then those of a copy laid out at the width the editor has now, less a vertical bar when the
// text would need one.
QStringList RichEdit::layoutLines() const
{
    if (lineCount() == 0)
        return {};
    // A visible editor has a current layout, and without wrapping to the widget the widget's width
    // does not decide where lines break.
    if (isVisible() || lineWrapMode() != QTextEdit::WidgetWidth)
        return laidOutLines(*document());
    std::unique_ptr<QTextDocument> copy(document()->clone());
    // The margin and the text option both affect where lines break, so the copy gets the editor's
    // own.
    copy->setDocumentMargin(document()->documentMargin());
    copy->setDefaultTextOption(document()->defaultTextOption());
    const QRect area = contentsRect();
    copy->setTextWidth(area.width());
    // The first layout uses the full width, since whether a bar is needed depends on the resulting
    // height. If so, the text is laid out again: an area 300 wide with a bar of 15 leaves 285.
    // With the bar switched off the full width stands.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
        (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
         copy->size().height() > area.height())) {
        copy->setTextWidth(area.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    return laidOutLines(*copy);
}

// -- selection

int RichEdit::selStart() const
{
    return textCursor().selectionStart();
}

int RichEdit::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichEdit::setSelection(int start, int length)
{
    // characterCount includes the final paragraph mark, which a cursor cannot pass. "abc" counts
    // 4, so 3 is the last position, and a start of 2 with a length of 10 selects from 2 to 3. A
    // negative length selects nothing.
    const int last = document()->characterCount() - 1;
    const int from = std::clamp(start, 0, last);
    const int to = std::clamp(from + std::max(0, length), 0, last);
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// -- character attributes

RichEdit::CharAttributes RichEdit::attributesOf(const QTextCharFormat &f) const
{
    // Starts from the defaults and replaces just what the format sets itself, so text without a
    // font of its own is reported with the default one.
    CharAttributes a = defAttributes();
    const QString family = RichText::explicitFamily(f);
    if (!family.isEmpty())
        a.name = family;
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        a.size = f.fontPointSize();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        a.color = f.foreground().color();
    // Weights between normal and bold have to fall on one side: DemiBold and heavier count as
    // bold.
    if (f.hasProperty(QTextFormat::FontWeight))
        a.bold = f.fontWeight() >= QFont::DemiBold;
    if (f.hasProperty(QTextFormat::FontItalic))
        a.italic = f.fontItalic();
    // The underline style is looked at first; the older yes-or-no property matters only when no
    // style is set.
    if (f.hasProperty(QTextFormat::TextUnderlineStyle))
        a.underline = f.underlineStyle() != QTextCharFormat::NoUnderline;
    else if (f.hasProperty(QTextFormat::FontUnderline))
        a.underline = f.boolProperty(QTextFormat::FontUnderline);
    if (f.hasProperty(QTextFormat::FontStrikeOut))
        a.strikeOut = f.fontStrikeOut();
    // Protection has no default to fall back on: without the property it is false.
    a.protect = f.boolProperty(RichText::Protected);
    return a;
}

RichEdit::CharAttributes RichEdit::selAttributes() const
{
    const QTextCursor c = textCursor();
    // Without a selection the answer is the format the next typed character will get.
    if (!c.hasSelection())
        return attributesOf(currentCharFormat());
    QTextCursor at(document());
    const int start = c.selectionStart();
    // At the paragraph's own mark the position is not moved on, as that would step into the next
    // paragraph. In "ab" at 0, a start of 1 reads at 2 and so reports "b"; a start of 2 stays at
    // 2.
    const QTextBlock b = document()->findBlock(start);
    // A cursor reports the character before it; the one after the start is the first selected.
    at.setPosition(start < b.position() + b.length() - 1 ? start + 1 : start);
    return attributesOf(at.charFormat());
}

namespace {

QTextCharFormat withAttributes(QTextCharFormat f, const RichEdit::CharAttributes &a)
{
    // The name is written as a family list, so a single family left over from before must not stay
    // beside it.
    f.clearProperty(QTextFormat::FontFamily);
    if (a.name.isEmpty())
        f.clearProperty(QTextFormat::FontFamilies);
    else
        f.setFontFamilies({a.name});
    if (a.size > 0)
        f.setFontPointSize(a.size);
    else
        f.clearProperty(QTextFormat::FontPointSize);
    if (a.color.isValid())
        f.setForeground(a.color);
    else
        f.clearProperty(QTextFormat::ForegroundBrush);
    f.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(a.italic);
    // Cleared so that the style set next is the one statement about underlining.
    f.clearProperty(QTextFormat::FontUnderline);
    f.setUnderlineStyle(a.underline ? QTextCharFormat::SingleUnderline
                                    : QTextCharFormat::NoUnderline);
    f.setFontStrikeOut(a.strikeOut);
    f.setProperty(RichText::Protected, a.protect);
    return f;
}

} // namespace

// Every field becomes the text's own, so that later changes of the defaults leave it alone. An
// empty name, a size of 0 or an invalid colour give the property back to the defaults.
void RichEdit::setSelAttributes(const CharAttributes &attributes)
{
    changeSelFormats([&](const QTextCharFormat &f) { return withAttributes(f, attributes); });
}

void RichEdit::changeSelFormats(
    const std::function<QTextCharFormat(const QTextCharFormat &)> &change)
{
    QTextCursor c = textCursor();
    // With nothing selected no text changes; the new format waits for what is typed next.
    if (!c.hasSelection()) {
        setCurrentCharFormat(change(currentCharFormat()));
        return;
    }
    // Each run keeps what the change leaves alone, which merging one format over the whole
    // selection could not do for a property taken away.
    struct Range
    {
        int from;
        int to;
        QTextCharFormat format;
    };
    // The ranges are gathered before any is changed, because setting a format can split or join
    // the fragments the loop walks over.
    std::vector<Range> ranges;
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments are cut to the selection: one from 0 to 5 under a selection from 3 to 8
            // gives 3 to 5. Those outside it come out empty and are dropped.
            const int from = std::max(f.position(), start);
            const int to = std::min(f.position() + f.length(), end);
            if (from < to)
                ranges.push_back({from, to, change(f.charFormat())});
        }
        // A paragraph mark belongs to no fragment, so it needs a range of its own. Its format is
        // kept with the paragraph after it: for "ab" at 0 the mark is at 2, and its format is read
        // from the next block. The final mark has no next block and is left out.
        const int mark = b.position() + b.length() - 1;
        if (mark >= start && mark < end && b.next().isValid())
            ranges.push_back({mark, mark + 1, change(b.next().charFormat())});
    }
    // However many runs there are, one undo takes the whole change back.
    c.beginEditBlock();
    for (const Range &r : ranges) {
        QTextCursor rc(document());
        rc.setPosition(r.from);
        rc.setPosition(r.to, QTextCursor::KeepAnchor);
        rc.setCharFormat(r.format);
    }
    c.endEditBlock();
}

RichEdit::CharAttributes RichEdit::defAttributes() const
{
    const QFont f = document()->defaultFont();
    CharAttributes a;
    a.name = f.family();
    a.size = f.pointSizeF();
    a.color = palette().color(QPalette::Active, QPalette::Text);
    a.bold = f.bold();
    a.italic = f.italic();
    a.underline = f.underline();
    a.strikeOut = f.strikeOut();
    return a;
}

// The widget font follows too: QTextEdit hands it to the document on every font change.
void RichEdit::setDefAttributes(const CharAttributes &attributes)
{
    QFont f = document()->defaultFont();
    // An empty name or a size of 0 keeps the present default, while the four style flags are taken
    // over as given.
    if (!attributes.name.isEmpty())
        f.setFamilies({attributes.name});
    if (attributes.size > 0)
        f.setPointSizeF(attributes.size);
    f.setBold(attributes.bold);
    f.setItalic(attributes.italic);
    f.setUnderline(attributes.underline);
    f.setStrikeOut(attributes.strikeOut);
    // A new default font lays the whole text out again, even an equal one: the defaults are
    // applied to every note whenever any view setting changes, mostly unchanged.
    setFont(f);
    // The document is set directly just when it still differs after setFont, which spares a second
    // layout of the whole text.
    if (document()->defaultFont() != f)
        document()->setDefaultFont(f);

    QPalette p = palette();
    // An invalid colour means the application's normal text colour.
    const QColor text = attributes.color.isValid()
                            ? attributes.color
                            : QGuiApplication::palette().color(QPalette::Active, QPalette::Text);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Text, text);
    setPalette(p);
    // Must follow the palette change: a hidden selection is painted in the text colour set just
    // above.
    applySelectionPalette();
    RichText::setDefaultColour(*document(), text);
}

// -- paragraph attributes

RichEdit::ParaAttributes RichEdit::paraAttributes() const
{
    // Where several paragraphs are selected, the first one speaks for all.
    const QTextBlock b = document()->findBlock(textCursor().selectionStart());
    const QTextBlockFormat f = b.blockFormat();
    ParaAttributes a;
    if (f.alignment() & Qt::AlignHCenter)
        a.alignment = Alignment::Center;
    else if (f.alignment() & Qt::AlignRight)
        a.alignment = Alignment::Right;
    // Membership in a list of whatever style is reported as a bullet.
    a.numbering = b.textList() ? Numbering::Bullet : Numbering::None;
    const RichText::Indents in = RichText::indents(f);
    a.firstIndent = in.firstTwips / TwipsPerPoint;
    // Whole points are reported, so a fraction is lost: an offset of 250 twips reads as 12.
    a.leftIndent = in.offsetTwips / TwipsPerPoint;
    a.rightIndent = in.rightTwips / TwipsPerPoint;
    return a;
}

void RichEdit::setAlignment(Alignment alignment)
{
    Qt::Alignment a = Qt::AlignLeft;
    if (alignment == Alignment::Right)
        a = Qt::AlignRight;
    else if (alignment == Alignment::Center)
        a = Qt::AlignHCenter;
    QTextCursor c = textCursor();
    c.beginEditBlock();
    for (const QTextBlock &b : touchedBlocks(c)) {
        // Works on the paragraph's present format, so that its indents and list membership are
        // written back unchanged.
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(a);
        QTextCursor(b).setBlockFormat(f);
    }
    c.endEditBlock();
}

void RichEdit::changeIndents(const std::function<void(RichText::Indents &)> &change)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    for (const QTextBlock &b : touchedBlocks(c)) {
        QTextBlockFormat f = b.blockFormat();
        // The change gets the paragraph's present indents and alters what it wants; the rest
        // returns as it was. This lets the three setters and setNumbering share one loop.
        RichText::Indents in = RichText::indents(f);
        change(in);
        RichText::setIndents(f, in, b.textList() != nullptr);
        QTextCursor(b).setBlockFormat(f);
    }
    c.endEditBlock();
}

void RichEdit::setNumbering(Numbering numbering)
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    const std::vector<QTextBlock> blocks = touchedBlocks(c);
    if (numbering == Numbering::None) {
        for (const QTextBlock &b : blocks) {
            if (QTextList *list = b.textList()) {
                list->remove(b);
                // Read after the removal: a format taken earlier would still name the list and put
                // the paragraph back into it. Leaving a list can also add the list's indent to the
                // paragraph's, which is why that property is cleared.
                QTextBlockFormat f = b.blockFormat();
                f.clearProperty(QTextFormat::BlockIndent);
                QTextCursor(b).setBlockFormat(f);
            }
        }
    } else {
        // Join the bullets just above, so that neighbouring bullet paragraphs are one list.
        const QTextBlock above = blocks.front().previous();
        // A list of another style above is not joined, since the paragraph would then take on its
        // numbers or signs.
        QTextList *target = above.isValid() ? above.textList() : nullptr;
        if (target && target->format().style() != QTextListFormat::ListDisc)
            target = nullptr;
        for (const QTextBlock &b : blocks) {
            QTextList *current = b.textList();
            if (current && current == target)
                continue;
            // A paragraph in some other list leaves it before it joins the target.
            if (current)
                current->remove(b);
            // Without a list to join, the first paragraph creates one and the others follow: three
            // plain paragraphs end up in one list, not three.
            if (target)
                target->add(b);
            else
                target = QTextCursor(b).createList(bulletFormat());
        }
    }
    c.endEditBlock();
    // Runs after the lists are settled, because changeIndents tells RichText::setIndents whether
    // each paragraph is in a list. Bullets raise an offset of 0 to 200 twips but leave 300 alone;
    // taking them away resets the offset to 0.
    changeIndents([numbering](RichText::Indents &in) {
        if (numbering == Numbering::None)
            in.offsetTwips = 0;
        else
            in.offsetTwips = std::max(in.offsetTwips, BulletOffsetTwips);
    });
}

void RichEdit::setFirstIndent(int points)
{
    // Callers give points and the indents are kept in twips: 12 points become 240. The other two
    // setters convert the same way.
    changeIndents([points](RichText::Indents &in) { in.firstTwips = points * TwipsPerPoint; });
}

void RichEdit::setLeftIndent(int points)
{
    changeIndents([points](RichText::Indents &in) { in.offsetTwips = points * TwipsPerPoint; });
}

void RichEdit::setRightIndent(int points)
{
    changeIndents([points](RichText::Indents &in) { in.rightTwips = points * TwipsPerPoint; });
}

// -- view

bool RichEdit::wordWrap() const
{
    return m_wordWrap;
}

void RichEdit::setWordWrap(bool on)
{
    m_wordWrap = on;
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

// A bar that is on shows when the text needs it, as the classic control shows its bars.
void RichEdit::setScrollBars(ScrollBars bars)
{
    const bool vertical = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    const bool horizontal = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void RichEdit::setBackgroundColor(const QColor &color)
{
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, color);
    setPalette(p);
    // A hidden selection is painted in the background colour, so it has to take up the new one or
    // it would show as a patch of the old.
    applySelectionPalette();
}

void RichEdit::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    applySelectionPalette();
}

// The text control paints the selection with the Inactive group while it has no focus.
void RichEdit::applySelectionPalette()
{
    QPalette p = palette();
    if (m_hideSelection) {
        // Hiding gives the unfocused selection the same colours as ordinary text on its
        // background. Otherwise it gets the focused colours, so the selection looks the same with
        // and without focus.
        p.setBrush(QPalette::Inactive, QPalette::Highlight,
                   p.brush(QPalette::Active, QPalette::Base));
        p.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                   p.brush(QPalette::Active, QPalette::Text));
    } else {
        p.setBrush(QPalette::Inactive, QPalette::Highlight,
                   p.brush(QPalette::Active, QPalette::Highlight));
        p.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                   p.brush(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(p);
}

QStringList RichEdit::pictureFiles(const QMimeData *source)
{
    QStringList files;
    if (!source->hasUrls())
        return files;
    for (const QUrl &url : source->urls()) {
        const QFileInfo info(url.toLocalFile());
        // All or nothing: one entry that is not a local picture file within the size limit empties
        // the list, and the whole set is then handled as ordinary data.
        if (!url.isLocalFile() || !info.isFile() || info.size() > MaxPictureFile ||
            QImageReader::imageFormat(info.filePath()).isEmpty())
            return {};
        files << info.filePath();
    }
    return files;
}

bool RichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    // QTextEdit decides about the rest, so accepting pictures adds to what it takes and removes
    // nothing.
    return (!isReadOnly() && (source->hasImage() || !pictureFiles(source).isEmpty())) ||
           QTextEdit::canInsertFromMimeData(source);
}

namespace {

// Set by createMimeDataFromSelection and looked for first by insertFromMimeData, so pictures
// copied from one editor to another travel as RTF.
const QString NoteRtf = QStringLiteral("application/x-harlix-notes-rtf");

bool holdsPicture(const QTextDocument &doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return true;
    return false;
}

} // namespace

QMimeData *RichEdit::createMimeDataFromSelection() const
{
    QMimeData *qtData = QTextEdit::createMimeDataFromSelection();
    QTextDocument copy;
    copy.setDefaultFont(document()->defaultFont());
    // RtfWriter takes a whole document, so the selection is put into one of its own.
    QTextCursor(&copy).insertFragment(textCursor().selection());
    if (!holdsPicture(copy))
        return qtData;
    // Qt's own data lists only the formats it makes itself, so they are copied into one that
    // can hold ours too.
    const std::unique_ptr<QMimeData> own(qtData);
    auto *all = new QMimeData;
    for (const QString &format : own->formats())
        all->setData(format, own->data(format));
    const QByteArray rtf = RtfWriter::write(copy);
    all->setData(NoteRtf, rtf);
    // The same bytes under the common name, for programs that do not know the private one.
    all->setData(QStringLiteral("text/rtf"), rtf);
    return all;
}

void RichEdit::dropPictureFormat(const QTextCharFormat &format)
{
    if (!format.isImageFormat() && !format.hasProperty(RichText::PictureKind))
        return;
    if (textCursor().hasSelection())
        return; // the format would go to the selection
    QTextCharFormat text = format;
    // Everything that makes it a picture is removed, while font, colour and the like stay for the
    // text to come.
    for (const int p :
         {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
          int(QTextFormat::ImageHeight), int(RichText::PictureKind), int(RichText::PictureData),
          int(RichText::PictureSource)})
        text.clearProperty(p);
    // This can emit currentCharFormatChanged and lead back here; the cleaned format then fails the
    // first test, which ends the round.
    setCurrentCharFormat(text);
}

void RichEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    QTextCursor c = textCursor();
    // Comes before the other formats, which may be present in the same data but are not written by
    // RtfWriter.
    if (source->hasFormat(NoteRtf)) {
        QTextDocument copy;
        copy.setDefaultFont(document()->defaultFont());
        DocumentIo::load(source->data(NoteRtf), &copy);
        // The insertion replaces the selection, so its start is where the new content begins; the
        // cursor ends up behind it. Those two positions bound the stretch adoptPictures is given.
        const int from = c.selectionStart();
        c.insertFragment(QTextDocumentFragment(&copy));
        setTextCursor(c);
        TextPicture::adoptPictures(document(), from, c.position());
        return;
    }
    const QStringList files = pictureFiles(source);
    // Text comes first: a word processor puts a picture of the copied text beside it.
    if (files.isEmpty() && (!source->hasImage() || source->hasHtml() || source->hasText())) {
        const int from = c.selectionStart();
        QTextEdit::insertFromMimeData(source);
        TextPicture::adoptPictures(document(), from, textCursor().position());
        return;
    }
    std::vector<QTextImageFormat> pictures;
    if (files.isEmpty()) {
        pictures.push_back(
            TextPicture::fromImage(document(), qvariant_cast<QImage>(source->imageData())));
    }
    for (const QString &path : files) {
        QFile f(path);
        // A file that cannot be opened is passed over, and the others still go in.
        if (f.open(QIODevice::ReadOnly))
            pictures.push_back(TextPicture::fromFile(document(), f.readAll()));
    }
    // Taken before the pictures and put back after them, so that typing goes on in the text's
    // format. The edit block makes several pictures one undo step.
    const QTextCharFormat text = c.charFormat();
    c.beginEditBlock();
    for (const QTextImageFormat &picture : pictures)
        if (!picture.name().isEmpty())
            c.insertImage(picture);
    c.endEditBlock();
    c.setCharFormat(text);
    setTextCursor(c);
}

void RichEdit::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    // The selection is painted from another palette group once focus changes, so the view is
    // repainted to show or hide it at once.
    viewport()->update();
}

void RichEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    viewport()->update();
}
