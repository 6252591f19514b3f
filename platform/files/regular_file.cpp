/*
 * Reads a whole file into memory through one descriptor: the file is opened first, and its type,
 * owner and size are then asked of that descriptor, so the answers hold for the very file whose
 * bytes are read. Both public methods run the same routine and differ only in the owner mode. The
 * caller's buffer is assigned only after the end is reached, so a failed read leaves it as it was.
 */
#include "platform/files/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

enum class Owner
{
    Anyone,
    OnlyThePerson
};

bool readFile(const QString &path, qint64 maxBytes, QByteArray *data, QString *error, Owner owner)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer; the type is known only once it is
    // open, since the name can change its meaning between a look and the open.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_CLOEXEC | (owner == Owner::OnlyThePerson ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        if (errno == ELOOP && owner == Owner::OnlyThePerson)
            return fail(error, QStringLiteral("A link, not a file"));
        return fail(error, systemError(errno));
    }
    // Closes the descriptor on every return below; the error texts are built from errno before
    // this destructor runs.
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return fail(error, systemError(errno));
    if (S_ISDIR(st.st_mode))
        return fail(error, QStringLiteral("Not a file but a folder"));
    if (!S_ISREG(st.st_mode))
        return fail(error, QStringLiteral("Not a regular file"));
    if (owner == Owner::OnlyThePerson && st.st_uid != ::getuid())
        return fail(error, QStringLiteral("A file of another user"));
    // The limit itself is allowed: with maxBytes 10, a size of 10 passes and 11 is refused before
    // memory is reserved.
    if (maxBytes >= 0 && st.st_size > maxBytes)
        return fail(error, QStringLiteral("The file is larger than %1 bytes").arg(maxBytes));

    QByteArray contents;
    // The size is only a hint here: a file that reports 0, as many under /proc do, is still read
    // until read() returns 0.
    contents.reserve(static_cast<qsizetype>(st.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(error, systemError(errno));
        }
        if (got == 0)
            break;
        contents.append(buffer, got);
        // A file that grows while it is read stops at the limit all the same.
        if (maxBytes >= 0 && contents.size() > maxBytes)
            return fail(error, QStringLiteral("The file is larger than %1 bytes").arg(maxBytes));
    }
    *data = std::move(contents);
    return true;
}

} // namespace

bool RegularFile::read(const QString &path, qint64 maxBytes, QByteArray *data, QString *error)
{
    return readFile(path, maxBytes, data, error, Owner::Anyone);
}

bool RegularFile::readOwn(const QString &path, qint64 maxBytes, QByteArray *data, QString *error)
{
    return readFile(path, maxBytes, data, error, Owner::OnlyThePerson);
}
