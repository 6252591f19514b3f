#pragma once

#include "platform/services/paragraph_dialog_service.h"

// The paragraph dialog, built for each request, owned by the request's owner and shown modally.
class ModalParagraphDialogService : public ParagraphDialogService
{
public:
    std::optional<ParaAttributes> formatParagraph(const Request &request,
                                                  const Preview &preview) override;
};
