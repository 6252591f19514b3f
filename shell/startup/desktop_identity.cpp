/*
 * Serves the program's pictures from its built-in resources, as one icon or as raw file contents,
 * and sets the application's icon and desktop name.
 */
#include "shell/startup/desktop_identity.h"

#include "platform/x11/window_icon.h"

#include <QFile>
#include <QGuiApplication>

namespace DesktopIdentity {

namespace {

// Each size here needs a resource file named after it.
constexpr int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString pictureFile(int size)
{
    return QStringLiteral(":/icons/hnotes95-%1.png").arg(size);
}

} // namespace

QIcon icon()
{
    QIcon icon;
    for (int size : sizes)
        icon.addFile(pictureFile(size), QSize(size, size));
    return icon;
}

QMap<int, QByteArray> pictures()
{
    QMap<int, QByteArray> pictures;
    for (int size : sizes) {
        QFile file(pictureFile(size));
        // A picture that cannot be opened is left out, so callers may find fewer sizes.
        if (file.open(QIODevice::ReadOnly))
            pictures.insert(size, file.readAll());
    }
    return pictures;
}

void apply()
{
    WindowIcon::apply(icon());
    QGuiApplication::setDesktopFileName(id);
}

} // namespace DesktopIdentity
