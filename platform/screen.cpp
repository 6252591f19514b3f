#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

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
