#include "note/note_formatter.h"

#include "platform/dialogs/font_chooser.h"
#include "platform/text/date_time.h"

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
    // The values fill StyleSet by position, so their order must follow its fields.
    return {a.bold, a.italic, a.underline, a.strikeOut};
}

NoteFormatter::StyleSet NoteFormatter::fontChecks() const
{
    return reportedStyles();
}

void NoteFormatter::toggleStyle(Style style, bool checked)
{
    // All four styles are written back, not just the toggled one. With bold and italic reported
    // and Bold passed as checked, the merge sets normal weight, italic on, underline and strikeout
    // off.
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
    // The callback edits the format it is handed instead of supplying a finished one; that is what
    // lets properties absent from the merge survive.
    m_editor.changeSelFormats([&](QTextCharFormat f) {
        f.merge(merge);
        if (clearColor)
            f.clearProperty(QTextFormat::ForegroundBrush);
        return f;
    });
}

void NoteFormatter::fontDialog(FontDialogService &dialogs, const DialogBracket &bracket)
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
    // Numbering is cleared in both cases. A checked item ends there; an unchecked one then gets
    // its bullet on a paragraph without numbering.
    m_editor.setNumbering(RichEdit::Numbering::None);
    if (!checked)
        m_editor.setNumbering(RichEdit::Numbering::Bullet);
}

// The slot is looked up by name in the widget's meta-object, so this needs no list of text widget
// types. Without a focus widget it does nothing.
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
