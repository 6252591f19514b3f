#pragma once

#include <QString>
#include <stdexcept>

// An error a handler does not catch: its text goes to the standard error box.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A failed read or write of a file or of the settings store.
class IoError : public AppError
{
public:
    using AppError::AppError;
};

// The text of any error for the standard error box.
inline QString errorText(const std::exception &e)
{
    if (const auto *app = dynamic_cast<const AppError *>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}
