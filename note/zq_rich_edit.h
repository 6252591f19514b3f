#pragma once

#include "platform/rich_edit.h"

// The note editor: the rich-edit control, which also lays printed pages out inside margins.
class TZQRichEdit : public RichEdit
{
    Q_OBJECT
public:
    explicit TZQRichEdit(QWidget *parent = nullptr) : RichEdit(parent) {}
};
