#pragma once

#include <QByteArray>
#include <QString>

// Which of Qt's platforms the program asks for in the session it starts in. Notes go back to
// their stored places, which Wayland lets no program do: in a Wayland session the program runs
// through Xwayland whenever an X display is there, and says why in one line; without one it runs
// on Wayland itself, where the compositor places every window. A platform the person chose
// (QT_QPA_PLATFORM) is left alone.
namespace SessionPlatform {

struct Session
{
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray x11Display;     // DISPLAY
    QByteArray chosen;         // QT_QPA_PLATFORM
};

struct Choice
{
    QByteArray platform; // empty: Qt's own choice
    QString why;         // the line for standard error; empty when there is nothing to say
};

Session current();
Choice choose(const Session &session);

} // namespace SessionPlatform
