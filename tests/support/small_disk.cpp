/*
 * Mounts a tmpfs over a folder for the life of the object and can fill it until little room is
 * left, so that tests can meet a full disk.
 */
#include "tests/support/small_disk.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(const QString &where, unsigned long flags, const char *options)
    : m_where(QFile::encodeName(where))
{
    if (::mount("tmpfs", m_where.constData(), "tmpfs", flags, options) == 0)
        m_mounted = true;
    else
        m_error = std::strerror(errno);
}

SmallDisk::~SmallDisk()
{
    if (m_mounted && ::umount(m_where.constData()) != 0)
        ADD_FAILURE() << "could not unmount " << m_where.constData();
}

bool SmallDisk::fillUpTo(const QString &path, qint64 spare)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    off_t size = 0;
    ssize_t written;
    while ((written = ::write(fd, block.constData(), block.size())) > 0)
        size += written;
    // errno is read before ftruncate can change it. tmpfs frees whole pages: with pages of 4096
    // bytes, cutting 10000 bytes off 1048576 frees 8192. max keeps a spare larger than the file
    // from giving a negative length.
    const bool ok = errno == ENOSPC && ::ftruncate(fd, std::max<off_t>(0, size - spare)) == 0;
    ::close(fd);
    return ok;
}
