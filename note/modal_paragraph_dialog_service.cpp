/*
 * Runs a paragraph dialog until it closes, then reads the attributes from it; any result other
 * than Accepted yields nullopt instead.
 */
#include "note/modal_paragraph_dialog_service.h"

#include "note/paragraph_dialog.h"
#include "platform/dialogs/modal_dialog.h"

std::optional<ParaAttributes> ModalParagraphDialogService::formatParagraph(const Request &request,
                                                                           const Preview &preview)
{
    ParagraphDialog dialog(request, preview, request.owner);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.paragraph();
}
