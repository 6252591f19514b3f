#include "platform/x11/window_activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/x11/x11_atoms.h"

#ifdef HN_HAVE_XCB
#include <cstdlib>
#endif

namespace {

// The window asked for last: a window that is mapped later than a newer request gives way.
QPointer<QWidget> g_latest;
QPointer<QWidget> g_justAskedFor;

#ifdef HN_HAVE_XCB
// The server's present time, as it stamps the change of a property: the one way to learn it.
// Qt reads every event of its own connection, so the round trip goes over one of our own.
xcb_timestamp_t serverTime(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_window_t probe = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    // The server answers every change of a property; only a broken connection ends the wait.
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                           reinterpret_cast<xcb_property_notify_event_t *>(event)->window == probe;
        if (found)
            time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
        free(event);
        if (found)
            break;
    }
    xcb_destroy_window(c, probe);
    return time;
}

// Where the window manager reads the window's last user time: Qt keeps it on a window of its
// own that the top-level window names.
xcb_window_t userTimeWindow(xcb_connection_t *c, xcb_window_t window)
{
    const xcb_atom_t name = X11::atom(c, "_NET_WM_USER_TIME_WINDOW");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, name, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t result = window;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        result = *static_cast<xcb_window_t *>(xcb_get_property_value(reply));
    free(reply);
    return result;
}

// An activation request as a desktop program makes it, with a time that is later than anything
// the person did: it must win over the window that has the keyboard.
bool activateX11(QWidget *widget)
{
    if (!X11::qtConnection())
        return false;
    const QByteArray display = qgetenv("DISPLAY");
    xcb_connection_t *c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const auto window = xcb_window_t(widget->winId());
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t root = geometry->root;
    free(geometry);

    const xcb_timestamp_t now = serverTime(c, root);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, userTimeWindow(c, window),
                        X11::atom(c, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &now);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = X11::atom(c, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1; // an application asks
    message.data.data32[1] = now;
    QWindow *focus = QGuiApplication::focusWindow();
    message.data.data32[2] = focus ? uint32_t(focus->winId()) : 0;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // A round trip, so that the server has every request before the connection closes.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return true;
}
#endif

void activate(QWidget *window)
{
    window->raise();
#ifdef HN_HAVE_XCB
    if (activateX11(window))
        return;
#endif
    window->activateWindow();
}

// Waits for the window manager to map the window: it does not act on a request for a window it
// does not manage yet.
class ActivateWhenExposed : public QObject
{
public:
    ActivateWhenExposed(QWidget *widget, QWindow *window) : QObject(window), m_widget(widget)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            if (m_widget && g_latest == m_widget)
                activate(m_widget);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
};

} // namespace

QWidget *WindowActivation::justAskedFor()
{
    return g_justAskedFor;
}

void WindowActivation::bringToFront(QWidget *window)
{
    g_latest = window;
    if (!g_justAskedFor)
        QTimer::singleShot(0, qApp, [] { g_justAskedFor = nullptr; });
    g_justAskedFor = window;
    QWindow *handle = window->windowHandle();
    if (!handle || handle->isExposed()) {
        activate(window);
        return;
    }
    window->raise();
    for (QObject *child : handle->children())
        if (dynamic_cast<ActivateWhenExposed *>(child))
            return;
    new ActivateWhenExposed(window, handle);
}
