#include "platform/x11/window_icon.h"

#include "platform/x11/x11_atoms.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPlatformSurfaceEvent>
#include <QWindow>

WindowIcon::WindowIcon(QVector<quint32> data, QObject *parent)
    : QObject(parent), m_data(std::move(data))
{
}

QVector<quint32> WindowIcon::iconData(const QIcon &icon)
{
    QVector<quint32> data;
    for (const QSize &size : icon.availableSizes()) {
        const QPixmap pixmap = icon.pixmap(size);
        if (pixmap.isNull())
            continue;
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        data.append(quint32(image.width()));
        data.append(quint32(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            data.append(QVector<quint32>(line, line + image.width()));
        }
    }
    return data;
}

void WindowIcon::apply(const QIcon &icon)
{
#ifdef HN_HAVE_XCB
    xcb_connection_t *connection = X11::qtConnection();
    if (connection && !icon.isNull() && icon.availableSizes().size() > 0) {
        QVector<quint32> data = iconData(icon);
        // A request past the server's longest is refused; Qt then sets none either.
        if (!data.isEmpty() && quint64(data.size()) <= xcb_get_maximum_request_length(connection)) {
            auto *given = new WindowIcon(std::move(data), qApp);
            qApp->installEventFilter(given);
            return;
        }
    }
#endif
    QGuiApplication::setWindowIcon(icon);
}

bool WindowIcon::eventFilter(QObject *watched, QEvent *event)
{
#ifdef HN_HAVE_XCB
    if (!watched->isWindowType())
        return false;
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        m_given.remove(watched);
        return false;
    }
    // Qt clears the property while it makes the window, with no icon of the application's own:
    // the first Show comes after that and before the window is mapped.
    if (event->type() != QEvent::Show || m_given.contains(watched))
        return false;
    auto *window = static_cast<QWindow *>(watched);
    xcb_connection_t *connection = X11::qtConnection();
    if (!window->isTopLevel() || !window->handle() || !connection)
        return false;
    const xcb_atom_t property = X11::atom(connection, "_NET_WM_ICON");
    if (property == XCB_ATOM_NONE)
        return false;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), property,
                        XCB_ATOM_CARDINAL, 32, uint32_t(m_data.size()), m_data.constData());
    m_given.insert(watched);
#else
    Q_UNUSED(watched);
    Q_UNUSED(event);
#endif
    return false;
}
