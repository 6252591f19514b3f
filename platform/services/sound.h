#pragma once

#include <QString>

// The system's exclamation sound and one open sound file at a time.
class Sound
{
public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
    // Opens the audio output unless it is open already; returns the error text, empty on
    // success. open() does this itself; a caller that must tell a missing output from a bad file
    // asks first.
    virtual QString openDevice() = 0;
    // Opens the file, closing whatever was open; returns the error text, empty on success. A
    // file that is not a sound is refused here.
    virtual QString open(const QString &path) = 0;
    // Starts the open sound from its beginning without waiting; returns the error text.
    virtual QString play() = 0;
};
