#pragma once

#include <QString>

// The system's exclamation sound and one open sound file at a time.
class Sound
{
public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
    // Opens the file, closing whatever was open; returns the error text, empty on success.
    virtual QString open(const QString &path) = 0;
    // Starts the open sound from its beginning without waiting; returns the error text.
    virtual QString play() = 0;
};

// Until a sound library is in place: the application bell, and no file ever plays.
class BellSound : public Sound
{
public:
    void beep() override;
    QString open(const QString &path) override;
    QString play() override;

private:
    QString m_path;
};
