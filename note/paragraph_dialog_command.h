#pragma once

#include "platform/services/paragraph_dialog_service.h"

class QWidget;
class RichEdit;

// "Paragraph Dialog ...": the dialog shows the paragraph at the selection start, and every change
// it previews is set on all the paragraphs the selection touches at once. Afterwards they hold
// what the person kept, or on Cancel what the first of them had.
class ParagraphDialogCommand
{
public:
    ParagraphDialogCommand(RichEdit &editor, ParagraphDialogService &dialogs)
        : m_editor(editor), m_dialogs(dialogs)
    {
    }

    // True when the person kept the changes.
    bool run(bool hints, QWidget *owner);

    // The paragraph at the selection start, with indents of up to a third of the editor's width
    // in pixels, taken as points.
    static ParagraphDialogService::Request request(const RichEdit &editor, bool hints,
                                                   QWidget *owner);
    // Sets one field of the paragraph on the selection.
    static void set(RichEdit &editor, ParagraphDialogService::Field field,
                    const ParaAttributes &paragraph);

private:
    RichEdit &m_editor;
    ParagraphDialogService &m_dialogs;
};
