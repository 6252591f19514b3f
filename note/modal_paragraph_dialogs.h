#pragma once

#include "platform/paragraph_dialogs.h"

// The paragraph dialog, built for each request, owned by the request's owner and shown modally.
class ModalParagraphDialogs : public ParagraphDialogs
{
public:
    std::optional<ParaAttributes> formatParagraph(const Request &request,
                                                  const Preview &preview) override;
};
