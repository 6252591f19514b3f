/*
 * Builds one icon from eight embedded PNG sizes, 16 to 256 pixels, and gives it and the desktop
 * file name to the application.
 */
#include "shell/desktop_identity.h"

#include <QGuiApplication>

namespace DesktopIdentity {

QIcon icon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hnotes95-%1.png").arg(size), QSize(size, size));
    return icon;
}

void apply()
{
    QGuiApplication::setWindowIcon(icon());
    QGuiApplication::setDesktopFileName(id);
}

} // namespace DesktopIdentity
