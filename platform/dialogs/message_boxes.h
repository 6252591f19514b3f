#pragma once

#include <QString>

class QWidget;

// The program's modal messages: four kinds with fixed captions and icons, plus the standard error
// box (the error's text, the application title as caption, OK).
class MessageBoxes
{
public:
    enum class Kind
    {
        Information,
        Error,
        Confirmation,
        Warning
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesCancel,
        YesNoCancel
    };
    enum class Answer
    {
        Ok,
        Yes,
        No,
        Cancel
    };

    virtual ~MessageBoxes() = default;
    virtual Answer show(Kind kind, const QString &text, Buttons buttons) = 0;
    virtual void standardError(const QString &text) = 0;

    void information(const QString &text) { show(Kind::Information, text, Buttons::Ok); }
    void error(const QString &text) { show(Kind::Error, text, Buttons::Ok); }
};

class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(QString applicationTitle) : m_title(std::move(applicationTitle)) {}
    Answer show(Kind kind, const QString &text, Buttons buttons) override;
    void standardError(const QString &text) override;

private:
    QString m_title;
};
