#pragma once

#include "platform/widgets/rich_edit.h"

#include <functional>

class DateTime;
class FontDialogService;
class QTextCharFormat;
class QWidget;

// The Font, Paragraph and Edit commands of a note's popup menu, acting on the note's editor.
//
// The style toggles take the check mark of their menu item, which the Font submenu has just set
// from fontChecks(): so each toggle reverses the style the editor reports for the selection, and
// the other three styles become what the editor reports, uniformly over the selection.
class NoteFormatter
{
public:
    enum class Style
    {
        Bold,
        Italic,
        Underline,
        StrikeOut
    };

    struct StyleSet
    {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool has(Style style) const;
        void set(Style style, bool on);
        bool operator==(const StyleSet &) const = default;
    };

    struct ParagraphChecks
    {
        bool leftBound = false;
        bool centered = false;
        bool rightBound = false;
        bool bullet = false;
        bool operator==(const ParagraphChecks &) const = default;
    };

    // Runs around a dialog: the notes kept on top step aside and come back.
    struct DialogBracket
    {
        std::function<void()> hideTopmostNotes;
        std::function<void()> showTopmostNotes;
    };

    explicit NoteFormatter(RichEdit &editor) : m_editor(editor) {}

    // Opening the Font submenu: the check marks of its four style items.
    StyleSet fontChecks() const;
    void toggleStyle(Style style, bool checked);
    // "Font Dialog ...": the selection's font, changed when the person confirms.
    void fontDialog(FontDialogService &dialogs, const DialogBracket &bracket);

    // Opening the Paragraph submenu: the check marks of its alignment and bullet items.
    ParagraphChecks paragraphChecks() const;
    void align(RichEdit::Alignment alignment);
    // "Bullet Paragraph": the bullet goes when the item was checked; otherwise it comes with a
    // hanging offset of exactly 10 points.
    void bulletParagraph(bool checked);

    // Edit items. Undo goes to the widget with the keyboard focus, which is normally the editor.
    static void undo(QWidget *focusWidget);
    void cut();
    void copy();
    void paste();
    void selectAll();
    // The selection becomes the short date, " - " and the long time.
    void insertDateTime(DateTime now);

private:
    StyleSet reportedStyles() const;
    void applyToSelection(const QTextCharFormat &merge, bool clearColor);

    RichEdit &m_editor;
};
