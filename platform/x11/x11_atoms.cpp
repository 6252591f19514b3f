#include "platform/x11/x11_atoms.h"

#ifdef HN_HAVE_XCB
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <map>
#include <string>

namespace X11 {

xcb_connection_t *qtConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // An atom stays what it is while the server runs, and each asking is a round trip: a window
    // that clears its title asks for two, and start-up may bring a hundred such windows. Only
    // Qt's connection, which lasts as long as the program, keeps what it learned.
    static std::map<std::string, xcb_atom_t> known;
    const bool keep = connection == qtConnection();
    if (keep) {
        if (auto it = known.find(name); it != known.end())
            return it->second;
    }
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    // A server that did not answer is asked again next time.
    if (keep && result != XCB_ATOM_NONE)
        known.emplace(name, result);
    return result;
}

} // namespace X11
#endif
