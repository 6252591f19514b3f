/*
 * Both kinds of disk are mounted in the constructor, which keeps the reason in m_error when a step
 * fails; the destructor unmounts a FAT image itself and leaves a tmpfs to its SmallDisk.
 */
#include "tests/support/floppy_disk.h"

#include "tests/support/small_disk.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/mount.h>

FloppyDisk::FloppyDisk(Format format, const QString &image, const QString &mountPoint)
    : m_mountPoint(mountPoint)
{
    if (format == Format::Tmpfs) {
        m_tmpfs = std::make_unique<SmallDisk>(mountPoint, 0, "size=1440k");
        m_error = m_tmpfs->mounted() ? QString() : QString::fromLocal8Bit(m_tmpfs->error());
        return;
    }
    QProcess make;
    // -C creates the image file, so none may exist at that path yet; 1440 counts blocks of 1024
    // bytes, 1,474,560 bytes in all.
    make.start(QStringLiteral("mkfs.vfat"), {QStringLiteral("-C"), image, QStringLiteral("1440")});
    // A program that cannot be started also makes waitForFinished return false.
    if (!make.waitForFinished(20000) || make.exitCode() != 0) {
        m_error = QStringLiteral("mkfs.vfat cannot make an image (is dosfstools installed?)");
        return;
    }
    QProcess mount;
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                 QStringLiteral("loop"), image, mountPoint});
    if (!mount.waitForFinished(20000) || mount.exitCode() != 0)
        m_error = QStringLiteral("cannot loop-mount a FAT image here: ") +
                  QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
    else
        m_fatMounted = true;
}

FloppyDisk::~FloppyDisk()
{
    // Set only after a successful mount, so a failed one leaves the folder alone.
    if (m_fatMounted && ::umount(QFile::encodeName(m_mountPoint).constData()) != 0)
        ADD_FAILURE() << "could not unmount the FAT image";
}
