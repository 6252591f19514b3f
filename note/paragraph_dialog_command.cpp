/*
 * Runs the paragraph dialog through a service and applies what it previews to the editor. run()
 * takes the paragraph before the dialog opens, sets each previewed field while it is open, and
 * afterwards sets only the fields in which the last preview differs from the result.
 */
#include "note/paragraph_dialog_command.h"

#include "platform/widgets/rich_edit.h"

namespace {

using Field = ParagraphDialogService::Field;

bool sameField(Field field, const ParaAttributes &a, const ParaAttributes &b)
{
    switch (field) {
    case Field::Alignment:
        return a.alignment == b.alignment;
    case Field::Numbering:
        return a.numbering == b.numbering;
    case Field::FirstIndent:
        return a.firstIndent == b.firstIndent;
    case Field::RightIndent:
        return a.rightIndent == b.rightIndent;
    }
    // A field not handled above counts as equal, so run() leaves it alone.
    return true;
}

} // namespace

bool ParagraphDialogCommand::run(bool hints, QWidget *owner)
{
    const ParagraphDialogService::Request asked = request(m_editor, hints, owner);
    ParaAttributes shown = asked.paragraph;
    const std::optional<ParaAttributes> kept = m_dialogs.formatParagraph(
        asked, [this, &shown](Field changed, const ParaAttributes &paragraph) {
            // This writes to a local of run(), so the callback may be called only until run()
            // returns.
            shown = paragraph;
            set(m_editor, changed, paragraph);
        });
    // The dialog previews as it goes, so this is needed only where the last thing it showed is
    // not what it returned.
    const ParaAttributes &wanted = kept ? *kept : asked.paragraph;
    // If no preview came and the kept paragraph differs only in its right indent, only that is
    // set.
    for (Field field : ParagraphDialogService::fields) {
        if (!sameField(field, wanted, shown))
            set(m_editor, field, wanted);
    }
    return kept.has_value();
}

ParagraphDialogService::Request ParagraphDialogCommand::request(const RichEdit &editor, bool hints,
                                                                QWidget *owner)
{
    // Integer division: an editor 400 pixels wide gives a limit of 133.
    return {editor.paraAttributes(), editor.width() / 3, hints, owner};
}

void ParagraphDialogCommand::set(RichEdit &editor, Field field, const ParaAttributes &paragraph)
{
    switch (field) {
    case Field::Alignment:
        editor.setAlignment(paragraph.alignment);
        break;
    case Field::Numbering:
        editor.setNumbering(paragraph.numbering);
        break;
    case Field::FirstIndent:
        editor.setFirstIndent(paragraph.firstIndent);
        break;
    case Field::RightIndent:
        editor.setRightIndent(paragraph.rightIndent);
        break;
    }
}
