#include "platform/x11/window_title.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/x11/x11_atoms.h"

namespace {

#ifdef HN_HAVE_XCB
// Qt writes the application's name in place of an empty title; the names are emptied again.
void clearX11Title(QWidget *window)
{
    xcb_connection_t *connection = X11::qtConnection();
    if (!connection)
        return;
    auto id = xcb_window_t(window->winId());
    xcb_atom_t netWmName = X11::atom(connection, "_NET_WM_NAME");
    xcb_atom_t utf8 = X11::atom(connection, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, "");
    xcb_flush(connection);
}
#endif

} // namespace

void WindowTitle::set(QWidget *window, const QString &title)
{
    window->setWindowTitle(title);
#ifdef HN_HAVE_XCB
    if (title.isEmpty() && window->testAttribute(Qt::WA_WState_Created))
        clearX11Title(window);
#endif
}
