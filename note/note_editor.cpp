#include "note/note_editor.h"

#include "platform/text/background_layout.h"
#include "platform/text/rich_text_properties.h"
#include "platform/x11/window_cover.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Pages are laid out in the editor's own units, pixels at 96 dots per inch (15 twips each), and
// scaled to the device when drawn. Laying out on the device itself would scale Qt's frame
// margins but not the paragraph indents, so indents would shrink on a printer.
constexpr double layoutDpi = 96.0;

QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(layoutDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

double toLayout(std::int32_t twips)
{
    return twips / RichText::TwipsPerPixel;
}

std::int32_t pixelsToTwips(int pixels, int dpi)
{
    return static_cast<std::int32_t>(std::int64_t(pixels) * 1440 / std::max(dpi, 1));
}

// Edges and margins add as 32-bit words do, wrapping rather than overflowing.
std::int32_t add32(std::int32_t a, std::int64_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

namespace {

std::vector<const NoteEditor *> &editors()
{
    static std::vector<const NoteEditor *> all;
    return all;
}

// What the rest of a long text's layout changes on the screen is its scroll bar: the lines in
// view are laid out when they are painted. A note whose scroll bar lies under other notes has
// the rest laid out once the bar shows again; of a hundred notes that come up overlapping, most
// have it covered. Without a bar that may still come, the whole note has to be out of sight. A
// hidden note waits too, and so does one whose bars are turned off, until they are turned on.
BackgroundLayout::Hidden hiddenNotes()
{
    auto cover = std::make_shared<WindowCover>(WindowCover::now());
    return [cover](const QAbstractTextDocumentLayout *layout) {
        for (const NoteEditor *editor : editors()) {
            if (editor->document()->documentLayout() != layout)
                continue;
            // A hidden note is laid out once it is shown again; one without scroll bars shows
            // nothing of how far it is laid out.
            if (!editor->isVisible())
                return true;
            if (editor->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                editor->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                return true;
            const QScrollBar *bar = editor->verticalScrollBar();
            return cover->hides(bar->isVisible() ? static_cast<const QWidget *>(bar) : editor);
        }
        return false;
    };
}

} // namespace

NoteEditor::NoteEditor(QWidget *parent) : RichEdit(parent)
{
    // Many long notes come up at once; the rest of their layouts must not hold up the keys.
    if (editors().empty())
        BackgroundLayout::setReview(hiddenNotes);
    editors().push_back(this);
}

NoteEditor::~NoteEditor()
{
    std::erase(editors(), this);
}

int NoteEditor::textLength() const
{
    return std::max(0, document()->characterCount() - 1);
}

int NoteEditor::formatRange(RangeMode mode, FormatRange *record)
{
    if (!record) {
        m_pageLayout.reset();
        m_pageLayoutWidth = -1;
        return 0;
    }
    const TwipsRect m = m_margins.twips();
    TwipsRect &rc = record->target;
    const TwipsRect &page = record->page;
    const std::int32_t left = add32(page.left, m.left);
    const std::int32_t top = add32(page.top, m.top);
    const std::int32_t right = add32(page.right, -std::int64_t(m.right));
    const std::int32_t bottom = add32(page.bottom, -std::int64_t(m.bottom));
    if (rc.left < left)
        rc.left = left;
    if (rc.top < top)
        rc.top = top;
    if (rc.right > right)
        rc.right = right;
    if (rc.bottom > bottom)
        rc.bottom = bottom;
    return renderRange(mode, *record);
}

QTextDocument *NoteEditor::pageLayout(double widthPx)
{
    if (!m_pageLayout || m_pageLayoutWidth != widthPx || m_pageLayoutSource != document() ||
        m_pageLayoutRevision != document()->revision()) {
        m_pageLayout.reset(document()->clone());
        m_pageLayout->documentLayout()->setPaintDevice(layoutDevice());
        m_pageLayout->setDocumentMargin(0);
        m_pageLayout->setTextWidth(widthPx);
        m_pageLayoutWidth = widthPx;
        m_pageLayoutRevision = document()->revision();
        m_pageLayoutSource = document();
    }
    return m_pageLayout.get();
}

int NoteEditor::renderRange(RangeMode mode, const FormatRange &range)
{
    const int length = textLength();
    const int end = range.to < 0 ? length : std::min(range.to, length);
    const int start = std::clamp(range.from, 0, length);
    if (start >= end && length > 0)
        return start;

    const double width = std::max(1.0, toLayout(range.target.right - range.target.left));
    const double height = toLayout(range.target.bottom - range.target.top);
    QTextDocument *doc = pageLayout(width);
    doc->documentLayout()->documentSize(); // lays the whole text out

    // Whole lines from the one holding `start`, as many as the height takes, but at least one so
    // that a line taller than the page still moves printing on.
    PageLines page;
    page.firstBlock = doc->findBlock(start);
    const QTextLayout *first = page.firstBlock.layout();
    const QTextLine startLine = first->lineForTextPosition(start - page.firstBlock.position());
    page.firstLine = startLine.isValid() ? startLine.lineNumber() : 0;
    page.top = first->position().y() + (startLine.isValid() ? startLine.y() : 0.0);
    page.bottom = page.top;
    int next = end;
    bool any = false;
    int lineIndex = page.firstLine;
    for (QTextBlock block = page.firstBlock; block.isValid(); block = block.next(), lineIndex = 0) {
        const QTextLayout *layout = block.layout();
        bool full = false;
        for (; lineIndex < layout->lineCount(); ++lineIndex) {
            const QTextLine line = layout->lineAt(lineIndex);
            const int lineStart = block.position() + line.textStart();
            const double lineBottom = layout->position().y() + line.y() + line.height();
            if (lineStart >= end || (any && lineBottom - page.top > height + 1e-6)) {
                next = std::min(lineStart, end);
                full = true;
                break;
            }
            page.bottom = lineBottom;
            any = true;
        }
        if (full)
            break;
    }

    if (mode == RangeMode::Render && range.painter && range.painter->device())
        drawPage(*range.painter, range, doc, page);
    return next;
}

void NoteEditor::drawPage(QPainter &p, const FormatRange &range, QTextDocument *doc,
                          const PageLines &page) const
{
    const TwipsRect &rc = range.target;
    p.save();
    p.scale(p.device()->logicalDpiX() / layoutDpi, p.device()->logicalDpiY() / layoutDpi);
    p.translate(toLayout(rc.left), toLayout(rc.top) - page.top);
    // Across, the page is the limit: a bullet sits in front of its paragraph's text, and with a
    // large font it reaches out of the text area into the margin, as it does in the editor.
    const double pageLeft = toLayout(range.page.left - rc.left);
    const double pageWidth = toLayout(range.page.right - range.page.left);
    p.setClipRect(QRectF(pageLeft, page.top, pageWidth, page.bottom - page.top), Qt::IntersectClip);
    const QColor text = palette().color(QPalette::Text);

    // A paragraph that began on an earlier page: its lines on this page one by one, because the
    // layout would also draw the line just above the page, out of sight but into the page's text.
    double restTop = page.top;
    const QTextLayout *first = page.firstBlock.layout();
    if (page.firstLine > 0) {
        p.setPen(text);
        for (int i = page.firstLine; i < first->lineCount(); ++i) {
            const QTextLine line = first->lineAt(i);
            if (first->position().y() + line.y() + line.height() > page.bottom + 1e-6)
                break;
            line.draw(&p, first->position());
        }
        const QRectF box = doc->documentLayout()->blockBoundingRect(page.firstBlock);
        restTop = box.bottom();
    }

    // Lines and paragraphs that only touch the clip are drawn by the layout, so keep clear.
    const double clear = 0.25;
    if (page.bottom - restTop > 2 * clear) {
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(pageLeft, restTop + clear, pageWidth, page.bottom - restTop - 2 * clear);
        ctx.palette.setColor(QPalette::Text, text);
        doc->documentLayout()->draw(&p, ctx);
    }
    p.restore();
}

bool NoteEditor::print(QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    FormatRange range;
    range.painter = &painter;
    range.target = {0, 0, pixelsToTwips(printer.width(), printer.logicalDpiX()),
                    pixelsToTwips(printer.height(), printer.logicalDpiY())};
    range.page = range.target;

    const int length = textLength();
    bool pagesOk = true;
    formatRange(RangeMode::Measure, nullptr);
    for (int last = 0;;) {
        range.from = last;
        last = formatRange(RangeMode::Render, &range);
        if (last >= length || last <= range.from)
            break;
        if (!printer.newPage()) {
            pagesOk = false;
            break;
        }
    }
    formatRange(RangeMode::Measure, nullptr);
    return painter.end() && pagesOk;
}
