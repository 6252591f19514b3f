/*
 * Reads and sets a window's place directly with the X server, converting between its pixels and
 * Qt's by the device pixel ratio. Without an X connection or a created window, both functions fall
 * back to Qt's own geometry calls.
 */
#include "platform/x11/native_geometry.h"

#include <QWidget>
#include <QWindow>

#include "platform/x11/x11_atoms.h"

#ifdef HN_HAVE_XCB
#include <cstdlib>
#endif

namespace NativeGeometry {

QRect inside(const QWidget *window)
{
#ifdef HN_HAVE_XCB
    xcb_connection_t *c = X11::qtConnection();
    const QWindow *handle = window->windowHandle();
    if (c && handle && window->testAttribute(Qt::WA_WState_Created)) {
        const auto id = xcb_window_t(window->winId());
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        // Translates the window's own origin to root coordinates, which holds even when a window
        // manager's frame is its parent.
        xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, id, screen->root, 0, 0), nullptr);
        if (reply) {
            // Qt counts in pixels of its own, which a scale factor makes larger than the screen's.
            const qreal ratio = handle->devicePixelRatio();
            // At a ratio of 2, a server position of 300 becomes 150. Only the position is asked
            // for; the size is Qt's.
            const QPoint at(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio));
            free(reply);
            return {at, window->size()};
        }
    }
#endif
    return window->geometry();
}

void request(QWidget *window, const QRect &inside)
{
#ifdef HN_HAVE_XCB
    xcb_connection_t *c = X11::qtConnection();
    const QWindow *handle = window->windowHandle();
    if (c && handle && window->testAttribute(Qt::WA_WState_Created)) {
        const qreal ratio = handle->devicePixelRatio();
        const auto id = xcb_window_t(window->winId());
        // The values must follow the order of the mask bits: x, y, width, height. A negative x or
        // y survives the cast, as the server reads it as signed.
        const uint32_t values[] = {
            uint32_t(qRound(inside.x() * ratio)), uint32_t(qRound(inside.y() * ratio)),
            uint32_t(qRound(inside.width() * ratio)), uint32_t(qRound(inside.height() * ratio))};
        xcb_configure_window(c, id,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(c);
        // Leaves out setGeometry, which serves only as the fallback.
        return;
    }
#endif
    window->setGeometry(inside);
}

} // namespace NativeGeometry
