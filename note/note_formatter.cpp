#include "note/note_formatter.h"

#include "platform/date_time.h"
#include "platform/font_chooser.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QWidget>

#include <cmath>
#include <vector>

bool NoteFormatter::StyleSet::has(Style style) const
{
    switch (style) {
    case Style::Bold:
        return bold;
    case Style::Italic:
        return italic;
    case Style::Underline:
        return underline;
    case Style::StrikeOut:
        return strikeOut;
    }
    return false;
}

void NoteFormatter::StyleSet::set(Style style, bool on)
{
    switch (style) {
    case Style::Bold:
        bold = on;
        break;
    case Style::Italic:
        italic = on;
        break;
    case Style::Underline:
        underline = on;
        break;
    case Style::StrikeOut:
        strikeOut = on;
        break;
    }
}

NoteFormatter::StyleSet NoteFormatter::reportedStyles() const
{
    const RichEdit::CharAttributes a = m_editor.selAttributes();
    return {a.bold, a.italic, a.underline, a.strikeOut};
}

NoteFormatter::StyleSet NoteFormatter::fontChecks() const
{
    return reportedStyles();
}

void NoteFormatter::toggleStyle(Style style, bool checked)
{
    StyleSet styles = reportedStyles();
    styles.set(style, !checked);
    QTextCharFormat f;
    f.setFontWeight(styles.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(styles.italic);
    f.setFontUnderline(styles.underline);
    f.setFontStrikeOut(styles.strikeOut);
    applyToSelection(f, false);
}

// Only the properties in `merge` change, so protection, and a name, size or colour that differ
// within the selection, stay as they were. An invalid colour gives the colour back to the
// defaults, which merging alone cannot do.
void NoteFormatter::applyToSelection(const QTextCharFormat &merge, bool clearColor)
{
    QTextCursor c = m_editor.textCursor();
    if (!c.hasSelection()) {
        QTextCharFormat f = m_editor.currentCharFormat();
        f.merge(merge);
        if (clearColor)
            f.clearProperty(QTextFormat::ForegroundBrush);
        m_editor.setCurrentCharFormat(f);
        return;
    }
    c.beginEditBlock();
    c.mergeCharFormat(merge);
    if (clearColor) {
        struct Range
        {
            int from;
            int to;
            QTextCharFormat format;
        };
        std::vector<Range> ranges;
        const int start = c.selectionStart();
        const int end = c.selectionEnd();
        QTextDocument *doc = m_editor.document();
        for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end;
             b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                const int from = std::max(frag.position(), start);
                const int to = std::min(frag.position() + frag.length(), end);
                if (from >= to)
                    continue;
                QTextCharFormat f = frag.charFormat();
                f.clearProperty(QTextFormat::ForegroundBrush);
                ranges.push_back({from, to, f});
            }
        }
        for (const Range &r : ranges) {
            QTextCursor rc(doc);
            rc.setPosition(r.from);
            rc.setPosition(r.to, QTextCursor::KeepAnchor);
            rc.setCharFormat(r.format);
        }
    }
    c.endEditBlock();
}

void NoteFormatter::fontDialog(FontDialogs &dialogs, const DialogBracket &bracket)
{
    const RichEdit::CharAttributes a = m_editor.selAttributes();
    FontChoice initial;
    initial.name = a.name;
    initial.size = int(std::lround(a.size));
    initial.color = a.color;
    initial.bold = a.bold;
    initial.italic = a.italic;
    initial.underline = a.underline;
    initial.strikeOut = a.strikeOut;

    if (bracket.hideTopmostNotes)
        bracket.hideTopmostNotes();
    const std::optional<FontChoice> chosen = dialogs.choose(initial);
    if (chosen) {
        QTextCharFormat f;
        f.setFontFamilies({chosen->name});
        f.setFontPointSize(chosen->size);
        if (chosen->color.isValid())
            f.setForeground(chosen->color);
        f.setFontWeight(chosen->bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(chosen->italic);
        f.setFontUnderline(chosen->underline);
        f.setFontStrikeOut(chosen->strikeOut);
        const bool updates = m_editor.updatesEnabled();
        m_editor.setUpdatesEnabled(false);
        applyToSelection(f, !chosen->color.isValid());
        m_editor.setUpdatesEnabled(updates);
    }
    if (bracket.showTopmostNotes)
        bracket.showTopmostNotes();
}

NoteFormatter::ParagraphChecks NoteFormatter::paragraphChecks() const
{
    const RichEdit::ParaAttributes p = m_editor.paraAttributes();
    return {p.alignment == RichEdit::Alignment::Left, p.alignment == RichEdit::Alignment::Center,
            p.alignment == RichEdit::Alignment::Right, p.numbering == RichEdit::Numbering::Bullet};
}

void NoteFormatter::align(RichEdit::Alignment alignment)
{
    m_editor.setAlignment(alignment);
}

void NoteFormatter::bulletParagraph(bool checked)
{
    m_editor.setNumbering(RichEdit::Numbering::None);
    if (!checked)
        m_editor.setNumbering(RichEdit::Numbering::Bullet);
}

void NoteFormatter::undo(QWidget *focusWidget)
{
    // Every Qt text widget has an undo slot; a widget without one cannot undo, so nothing happens.
    if (focusWidget && focusWidget->metaObject()->indexOfMethod("undo()") >= 0)
        QMetaObject::invokeMethod(focusWidget, "undo");
}

void NoteFormatter::cut()
{
    m_editor.cut();
}
void NoteFormatter::copy()
{
    m_editor.copy();
}
void NoteFormatter::paste()
{
    m_editor.paste();
}
void NoteFormatter::selectAll()
{
    m_editor.selectAll();
}

void NoteFormatter::insertDateTime(DateTime now)
{
    m_editor.insertPlainText(now.shortDate() + QStringLiteral(" - ") + now.longTime());
}
