/*
 * Passes the start to Qt's detached launch and returns its result.
 */
#include "platform/desktop/launcher.h"

#include <QProcess>

bool ProcessLauncher::start(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}
