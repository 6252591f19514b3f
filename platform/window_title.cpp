/*
 * Sets a window's title and, on X11, keeps an empty one empty by overwriting two name properties
 * after Qt has written them.
 */
#include "platform/window_title.h"

#include <QGuiApplication>
#include <QWidget>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define HN_HAVE_XCB 1
#endif

namespace {

#ifdef HN_HAVE_XCB
// Waits for the server's reply, which the caller of xcb must free. The 0 lets the server create a
// missing atom, so XCB_ATOM_NONE comes back only when there is no reply.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

// Qt writes the application's name in place of an empty title; the names are emptied again.
void clearX11Title(QWidget *window)
{
    // Null when Qt runs on another platform, such as Wayland.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    auto id = xcb_window_t(window->winId());
    xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, "");
    // xcb only queues the changes until a flush.
    xcb_flush(connection);
}
#endif

} // namespace

void WindowTitle::set(QWidget *window, const QString &title)
{
    window->setWindowTitle(title);
#ifdef HN_HAVE_XCB
    // The order matters, since setWindowTitle writes the substitute name. The test keeps winId
    // from creating a native window early.
    if (title.isEmpty() && window->testAttribute(Qt::WA_WState_Created))
        clearX11Title(window);
#endif
}
