/*
 * Builds a colour dialog for one request, runs it modally and returns its colours if accepted;
 * otherwise the result is empty.
 */
#include "shell/modal_colour_dialogs.h"

#include "platform/modal_dialog.h"
#include "shell/colour_dialog.h"

std::optional<ColourDialogs::Colours> ModalColourDialogs::chooseColours(const Request &request,
                                                                        const Preview &preview)
{
    ColourDialog dialog(request, preview);
    if (ModalDialog::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.colours();
}
