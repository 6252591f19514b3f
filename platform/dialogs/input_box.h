#pragma once

#include <QString>
#include <optional>

// A one-line question: a caption, a prompt above an edit prefilled with a value, OK and Cancel.
class InputBox
{
public:
    virtual ~InputBox() = default;
    // The text as the person left it on OK; nothing on Cancel, Esc or the close box.
    virtual std::optional<QString> ask(const QString &caption, const QString &prompt,
                                       const QString &value) = 0;
};

class QtInputBox : public InputBox
{
public:
    std::optional<QString> ask(const QString &caption, const QString &prompt,
                               const QString &value) override;
};
