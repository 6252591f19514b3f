#pragma once

#include "platform/colour_dialogs.h"

// The colour dialog, built for each request, owned by the application and shown modally.
class ModalColourDialogs : public ColourDialogs
{
public:
    std::optional<Colours> chooseColours(const Request &request, const Preview &preview) override;
};
