#pragma once

#include "platform/text/para_attributes.h"

#include <functional>
#include <optional>

class QWidget;

// Asking the person how the selected paragraphs are to be aligned, bulleted and indented. Tests
// script the answers.
class ParagraphDialogService
{
public:
    // What the dialog sets, one at a time.
    enum class Field
    {
        Alignment,
        Numbering,
        FirstIndent,
        RightIndent
    };
    // Every field, in the order a cancelled dialog puts them back.
    static constexpr Field fields[] = {Field::Alignment, Field::Numbering, Field::FirstIndent,
                                       Field::RightIndent};
    struct Request
    {
        ParaAttributes paragraph; // of the paragraph at the selection start
        int indentLimit = 0;      // the largest indent offered, in points
        bool hints = true;
        QWidget *owner = nullptr;
    };
    // Called with what the dialog shows while it is open and which field of it has just been set:
    // each change as it is made, and all four back as they were when the person cancels.
    using Preview = std::function<void(Field changed, const ParaAttributes &shown)>;

    virtual ~ParagraphDialogService() = default;
    // The paragraph as the person kept it; nothing when they cancelled.
    virtual std::optional<ParaAttributes> formatParagraph(const Request &request,
                                                          const Preview &preview) = 0;
};
