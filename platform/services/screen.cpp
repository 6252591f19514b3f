#include "platform/services/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

QSize QtScreen::size() const
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {800, 600};
    QRect all = primary->virtualGeometry();
    // The size reaches from the desktop's origin to its far edges.
    return {all.right() + 1, all.bottom() + 1};
}

QSize QtScreen::desktopSize() const
{
    QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->virtualSize() : QSize(800, 600);
}

QRect QtScreen::placeWhole(const QRect &outer) const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty() || outer.isEmpty())
        return outer;
    // A window whose corner is on a monitor can be taken by its title bar; the program's own rule
    // brings one that crosses the desktop's far edges back when it is activated.
    if (std::any_of(screens.begin(), screens.end(),
                    [&](const QScreen *s) { return s->geometry().contains(outer.topLeft()); }))
        return outer;

    const QScreen *best = nullptr;
    qint64 bestArea = 0;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QScreen *s : screens) {
        const QRect common = s->geometry().intersected(outer);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        const QPoint d = s->geometry().center() - outer.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (area > bestArea || (bestArea == 0 && area == 0 && distance < bestDistance)) {
            best = s;
            bestArea = area;
            bestDistance = distance;
        }
    }
    const QRect area = best->availableGeometry();
    QRect placed(outer.topLeft(), outer.size().boundedTo(area.size()));
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() + 1 - placed.height()));
    return placed;
}
