#include "platform/x11/frame_extents.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "platform/x11/x11_atoms.h"

#include <algorithm>
#include <cstdlib>

namespace {

#ifdef HN_HAVE_XCB
// The four cardinals left, right, top, bottom, once the window manager has set them.
bool readExtents(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t extents,
                 QMargins *margins)
{
    xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool found = false;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        *margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        found = true;
    }
    free(reply);
    return found;
}

// Whether the window manager says it answers a request for a frame: KWin does not.
bool answersRequests(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t request)
{
    const xcb_atom_t supported = X11::atom(connection, "_NET_SUPPORTED");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 1024),
        nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto *begin = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const auto *end = begin + xcb_get_property_value_length(reply) / 4;
        found = std::find(begin, end, request) != end;
    }
    free(reply);
    return found;
}

// The frame of the window once the window manager has set it, in Qt's pixels.
QMargins awaitExtents(QWidget *window, xcb_connection_t *connection, xcb_atom_t extents,
                      int timeoutMs)
{
    // Each look is a round trip to the server.
    QDeadlineTimer deadline(timeoutMs);
    QMargins margins;
    const auto id = xcb_window_t(window->winId());
    while (!readExtents(connection, id, extents, &margins)) {
        if (deadline.hasExpired())
            return {};
        QThread::usleep(500);
    }
    // The window manager counts the screen's pixels; Qt's are larger under a scale factor.
    const qreal ratio = window->devicePixelRatio();
    if (ratio > 1)
        margins = QMargins(qRound(margins.left() / ratio), qRound(margins.top() / ratio),
                           qRound(margins.right() / ratio), qRound(margins.bottom() / ratio));
    return margins;
}
#endif

// A platform that draws the frames itself knows them as soon as the window exists.
QMargins ownFrame(QWidget *window)
{
    window->winId();
    const QWindow *handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

namespace FrameExtents {

QMargins request(QWidget *window, int timeoutMs)
{
#ifdef HN_HAVE_XCB
    xcb_connection_t *connection = X11::qtConnection();
    if (!connection)
        return ownFrame(window);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t request = X11::atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = X11::atom(connection, "_NET_FRAME_EXTENTS");
    if (!screen || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !answersRequests(connection, screen->root, request))
        return {};
    const auto id = xcb_window_t(window->winId());

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    // The answer is a property the window manager sets when it gets to it.
    return awaitExtents(window, connection, extents, timeoutMs);
#else
    Q_UNUSED(timeoutMs);
    return ownFrame(window);
#endif
}

QMargins ofMapped(QWidget *window, int timeoutMs)
{
#ifdef HN_HAVE_XCB
    xcb_connection_t *connection = X11::qtConnection();
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return {};
    const xcb_atom_t extents = X11::atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return {};
    return awaitExtents(window, connection, extents, timeoutMs);
#else
    Q_UNUSED(timeoutMs);
    return ownFrame(window);
#endif
}

} // namespace FrameExtents
