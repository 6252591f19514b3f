#pragma once

// The few X11 calls the program makes beside Qt: window-manager hints Qt has no API for. Where
// the program is built without xcb, HN_HAVE_XCB stays undefined and callers fall back to Qt.

#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define HN_HAVE_XCB 1

namespace X11 {

// Qt's own connection to the X server; null on any other platform.
xcb_connection_t *qtConnection();
// The atom of that name, interned if need be; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t atom(xcb_connection_t *connection, const char *name);

} // namespace X11
#endif
