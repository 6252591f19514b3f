#include "platform/files/drive_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>

namespace {

// The mount table writes blanks, tabs, newlines and backslashes in a path as octal escapes.
QByteArray unescapeMountPath(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool ok = false;
        const int code =
            field[i] == '\\' && i + 3 < field.size() ? field.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok) {
            out.append(static_cast<char>(code));
            i += 3;
        } else {
            out.append(field[i]);
        }
    }
    return out;
}

} // namespace

bool DriveState::mounted(const QString &path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty())
        return false; // missing: nothing can be mounted there
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    // The file reports no size: it is read to its end.
    return table.open(QIODevice::ReadOnly) &&
           mountPoints(table.readAll()).contains(QFile::encodeName(wanted));
}

QByteArrayList DriveState::mountPoints(const QByteArray &mountInfo)
{
    QByteArrayList points;
    // Each line: id, parent id, major:minor, root, mount point, ...
    for (const QByteArray &line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4)
            points << unescapeMountPath(fields[4]);
    }
    return points;
}

qint64 DriveState::freeBytes(const QString &path)
{
    struct statvfs info;
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}
