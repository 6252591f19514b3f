#pragma once

#include "note/page_margins.h"
#include "platform/widgets/rich_edit.h"

#include <QTextBlock>

#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

// The note editor: the rich-edit control, which also lays printed pages out inside margins.
//
// formatRange is the editor's page formatting request: it lays out the text from `from` for the
// width of the target rectangle and, when asked to render, draws the lines that fit into it on
// the painter. Before that the target is clipped to the page rectangle less the margins; the
// clip is written into the caller's record, so a record reused for page after page stays clipped.
class NoteEditor : public RichEdit
{
    Q_OBJECT
public:
    struct FormatRange
    {
        QPainter *painter = nullptr; // draws here when rendering; its device gives the resolution
        TwipsRect target;            // where the text goes, in twips from the painter's origin
        TwipsRect page;              // the whole page, in twips from the painter's origin
        int from = 0;                // first character of the range
        int to = -1;                 // end of the range, exclusive; -1: end of the text
    };

    // Whether a page formatting request draws the lines that fit or only finds where they end.
    enum class RangeMode
    {
        Measure,
        Render,
    };

    explicit NoteEditor(QWidget *parent = nullptr);
    ~NoteEditor() override;

    PageMargins &margins() { return m_margins; }
    const PageMargins &margins() const { return m_margins; }
    void setMargins(const PageMargins &margins) { m_margins = margins; }

    // Returns the first character that did not fit (the text length when everything did). A null
    // record releases the cached layout and returns 0; it is passed on untouched.
    int formatRange(RangeMode mode, FormatRange *record);

    // Prints the whole text, one page formatting request per page, with target and page both the
    // printable area of the page. False when the printer cannot be opened or a page not begun.
    bool print(QPrinter &printer);

    // Characters in the text, paragraph marks counted, the last paragraph's mark not.
    int textLength() const;

private:
    // The lines of one page in the page layout, in its pixels.
    struct PageLines
    {
        QTextBlock firstBlock;
        int firstLine = 0;
        double top = 0;
        double bottom = 0;
    };

    int renderRange(RangeMode mode, const FormatRange &range);
    void drawPage(QPainter &p, const FormatRange &range, QTextDocument *doc,
                  const PageLines &page) const;
    QTextDocument *pageLayout(double widthPx);

    PageMargins m_margins;
    // The text laid out for the width of the last rendered rectangle, until a null request or
    // until the text changes.
    std::unique_ptr<QTextDocument> m_pageLayout;
    const QTextDocument *m_pageLayoutSource = nullptr;
    double m_pageLayoutWidth = -1;
    int m_pageLayoutRevision = -1;
};
