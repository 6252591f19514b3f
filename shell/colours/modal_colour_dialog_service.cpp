/*
 * Runs a fresh colour dialog for one request and returns its colours when accepted, or nothing on
 * any other result.
 */
#include "shell/colours/modal_colour_dialog_service.h"

#include "platform/dialogs/modal_dialog.h"
#include "shell/colours/colour_dialog.h"

std::optional<ColourDialogService::Colours>
ModalColourDialogService::chooseColours(const Request &request, const Preview &preview)
{
    ColourDialog dialog(request, preview);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.colours();
}
