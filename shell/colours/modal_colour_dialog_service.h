#pragma once

#include "platform/services/colour_dialog_service.h"

// The colour dialog, built for each request, owned by the application and shown modally.
class ModalColourDialogService : public ColourDialogService
{
public:
    std::optional<Colours> chooseColours(const Request &request, const Preview &preview) override;
};
