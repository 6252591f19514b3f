#include "platform/files/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString notOurs(const QString &path)
{
    return QStringLiteral("%1 is in the way: it is a link, or not a folder of yours.")
        .arg(QDir::toNativeSeparators(path));
}

// Opens the folder itself, never what a link there leads to; -1 with errno set otherwise.
int openFolder(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The mode goes through the open folder, so that a link swapped in after the look is not followed.
bool restrictOpenFolder(const QString &path, QString *error)
{
    const int fd = openFolder(path);
    if (fd < 0) {
        const int code = errno;
        return fail(error, code == ELOOP || code == ENOTDIR
                               ? notOurs(path)
                               : QStringLiteral("The folder %1 cannot be opened: %2")
                                     .arg(QDir::toNativeSeparators(path), systemError(code)));
    }
    struct stat st
    {
    };
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
    if (!ok) {
        ::close(fd);
        return fail(error, notOurs(path));
    }
    if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(error, QStringLiteral("The folder %1 cannot be made private: %2")
                               .arg(QDir::toNativeSeparators(path), systemError(code)));
    }
    ::close(fd);
    return true;
}

// 0 when made, else the error number with the text in error.
int makeFolder(const QString &path, QString *error)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
        return 0;
    const int code = errno;
    fail(error, QStringLiteral("The folder %1 cannot be made: %2")
                    .arg(QDir::toNativeSeparators(path), systemError(code)));
    return code;
}

} // namespace

bool PrivateFolder::ensure(const QString &path, QString *error)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(clean).constData(), &st) != 0) {
        const int code = errno;
        if (code != ENOENT)
            return fail(error, QStringLiteral("The folder %1 cannot be made: %2")
                                   .arg(QDir::toNativeSeparators(clean), systemError(code)));
        const QString parent = QDir::cleanPath(clean + QStringLiteral("/.."));
        if (parent != clean && !QFileInfo::exists(parent)) {
            // Only the parents made here are made private; links on the way up are the person's
            // own choice of where their files live.
            QString missing = parent;
            QStringList chain;
            while (!QFileInfo::exists(missing) && !QFileInfo(missing).isSymLink()) {
                chain.prepend(missing);
                const QString up = QDir::cleanPath(missing + QStringLiteral("/.."));
                if (up == missing)
                    break;
                missing = up;
            }
            for (const QString &folder : std::as_const(chain))
                if (makeFolder(folder, error) != 0 && !QFileInfo(folder).isDir())
                    return false;
        }
        // Another start may make it at the same moment; the check below judges what is there.
        if (int made = makeFolder(clean, error); made != 0 && made != EEXIST)
            return false;
    }
    return restrictOpenFolder(clean, error);
}

bool PrivateFolder::create(const QString &path, QString *error)
{
    return makeFolder(path, error) == 0 && restrictOpenFolder(path, error);
}

bool PrivateFolder::isOwnFolder(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid();
}

bool PrivateFolder::restrictFile(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
                    ((st.st_mode & 07777) == 0600 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    return ok;
}
