#pragma once

#include <QByteArrayList>
#include <QString>

// A removable drive stands for a mount point: it is ready while something is mounted there.
namespace DriveState {

// The mount points a mount table ("/proc/self/mountinfo") lists, unescaped, in its order.
QByteArrayList mountPoints(const QByteArray &mountInfo);
// Whether a file system is mounted exactly at path (after resolving symbolic links).
bool mounted(const QString &path);
// The bytes a person may still write at path, or -1 when the system cannot tell.
qint64 freeBytes(const QString &path);

} // namespace DriveState
