#include "platform/files/copy_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr qint64 chunkSize = 8192;

QString failure(const QString &what, const QString &path, const QString &reason)
{
    return QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(path), reason);
}

bool sameFile(const QFile &open, const QString &path)
{
    struct stat a, b;
    return ::fstat(open.handle(), &a) == 0 &&
           ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Qt gives some failed writes to a full disk as "Unknown error", while the system said why:
// errno, cleared before the call, holds the reason when the call set one.
QString reasonOf(const QFileDevice &file, int error)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
}

} // namespace

CopyFileResult copyFileKeepingDate(const QString &source, const QString &destination,
                                   CopyReplacing replacing)
{
    CopyFileResult result;
    const QFileInfo target(destination);
    result.destination =
        target.isDir() ? QDir(target.absoluteFilePath()).filePath(QFileInfo(source).fileName())
                       : target.absoluteFilePath();

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = failure(QStringLiteral("Cannot open"), source, in.errorString());
        return result;
    }
    const QDateTime modified = in.fileTime(QFileDevice::FileModificationTime);

    if (replacing == CopyReplacing::RemovingFirst) {
        const QFileInfo existing(result.destination);
        if (existing.exists() || existing.isSymLink()) {
            // Removed, the source would still take its room on the disk while it is read, and
            // be gone if its copy did not fit.
            if (sameFile(in, result.destination))
                return result;
            QFile old(result.destination);
            errno = 0;
            if (!old.remove()) {
                result.error = failure(QStringLiteral("Cannot replace"), result.destination,
                                       reasonOf(old, errno));
                return result;
            }
        }
    }

    QSaveFile out(result.destination);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) {
        result.error =
            failure(QStringLiteral("Cannot create"), result.destination, reasonOf(out, errno));
        return result;
    }
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), chunkSize);
        if (got < 0) {
            result.error = failure(QStringLiteral("Cannot read"), source, in.errorString());
            return result; // out is discarded unwritten
        }
        errno = 0;
        if (got > 0 && out.write(buffer.constData(), got) != got) {
            result.error =
                failure(QStringLiteral("Cannot write"), result.destination, reasonOf(out, errno));
            return result;
        }
        if (got < chunkSize)
            break;
    }
    // The time goes onto the finished temporary copy, which the rename then puts in place.
    errno = 0;
    if (!out.flush()) {
        result.error =
            failure(QStringLiteral("Cannot write"), result.destination, reasonOf(out, errno));
        return result;
    }
    errno = 0;
    if (!out.setFileTime(modified, QFileDevice::FileModificationTime)) {
        result.error = failure(QStringLiteral("Cannot set the date of"), result.destination,
                               reasonOf(out, errno));
        return result;
    }
    // A program copied by the installer must stay executable, and a later copy must be able to
    // replace what this one wrote.
    // A disk without permissions of its own (FAT) refuses every change; what it gives all its
    // files is enough when the owner can read and write the copy and run what ran before.
    const QFileDevice::Permissions needed = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            (in.permissions() & QFileDevice::ExeOwner);
    if (!out.setPermissions(in.permissions() | needed) && (out.permissions() & needed) != needed) {
        result.error = failure(QStringLiteral("Cannot set the permissions of"), result.destination,
                               out.errorString());
        return result;
    }
    errno = 0;
    if (!out.commit()) {
        result.error =
            failure(QStringLiteral("Cannot write"), result.destination, reasonOf(out, errno));
        return result;
    }
    return result;
}
