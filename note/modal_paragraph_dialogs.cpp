/*
 * Runs a paragraph dialog that lives only for the call, and returns its attributes, or nullopt
 * when it ends in anything but Accepted.
 */
#include "note/modal_paragraph_dialogs.h"

#include "note/paragraph_dialog.h"
#include "platform/modal_dialog.h"

std::optional<ParaAttributes> ModalParagraphDialogs::formatParagraph(const Request &request,
                                                                     const Preview &preview)
{
    ParagraphDialog dialog(request, preview, request.owner);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.paragraph();
}
