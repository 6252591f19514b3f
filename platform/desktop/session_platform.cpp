/*
 * Gathers the session's environment and decides from it which Qt platform to ask for. Only
 * current() reads the environment, so the result of choose() depends on nothing but its argument.
 */
#include "platform/desktop/session_platform.h"

#include <QtGlobal>

namespace SessionPlatform {

Session current()
{
    return {qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"),
            qgetenv("QT_QPA_PLATFORM")};
}

Choice choose(const Session &session)
{
    const bool wayland = session.sessionType == "wayland" || !session.waylandDisplay.isEmpty();
    // A platform already chosen wins even in a Wayland session, and the empty Choice brings no
    // message.
    if (!session.chosen.isEmpty() || !wayland)
        return {};
    if (!session.x11Display.isEmpty())
        return {"xcb", QStringLiteral("hnotes95: running through Xwayland (X11), since Wayland "
                                      "lets no program put its notes back at their places")};
    return {"wayland", QStringLiteral("hnotes95: no X display (Xwayland) in this Wayland session: "
                                      "the notes come up where the compositor puts them")};
}

} // namespace SessionPlatform
