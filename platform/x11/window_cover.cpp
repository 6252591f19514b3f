#include "platform/x11/window_cover.h"

#include "platform/x11/x11_atoms.h"

#include <QRegion>

#include <algorithm>
#include <cstdlib>

namespace {

std::vector<QWidget *> stackedWindows()
{
    std::vector<QWidget *> stack;
#ifdef HN_HAVE_XCB
    xcb_connection_t *connection = X11::qtConnection();
    if (!connection)
        return stack;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t stacking = X11::atom(connection, "_NET_CLIENT_LIST_STACKING");
    if (!screen || stacking == XCB_ATOM_NONE)
        return stack;
    // A few thousand windows at most on any desktop.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, screen->root, stacking, XCB_ATOM_WINDOW, 0, 16384);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply && reply->format == 32) {
        const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count; ++i)
            if (QWidget *window = QWidget::find(WId(ids[i])); window && window->isWindow())
                stack.push_back(window);
    }
    free(reply);
#endif
    return stack;
}

} // namespace

WindowCover WindowCover::now()
{
    return WindowCover(stackedWindows());
}

WindowCover::WindowCover(std::vector<QWidget *> bottomToTop)
    : m_stack(bottomToTop.begin(), bottomToTop.end())
{
}

bool WindowCover::hides(const QWidget *widget) const
{
    if (!widget || !widget->isVisible())
        return false;
    const QWidget *window = widget->window();
    const auto own =
        std::find_if(m_stack.begin(), m_stack.end(),
                     [window](const QPointer<QWidget> &w) { return w.data() == window; });
    if (own == m_stack.end())
        return false;
    std::vector<QRect> above;
    for (auto it = own + 1; it != m_stack.end(); ++it)
        if (*it && (*it)->isVisible() && !(*it)->isMinimized())
            above.push_back((*it)->frameGeometry());
    return covered(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()), above);
}

bool WindowCover::covered(const QRect &part, const std::vector<QRect> &above)
{
    QRegion shown(part);
    for (const QRect &r : above)
        shown -= r;
    return shown.isEmpty();
}
