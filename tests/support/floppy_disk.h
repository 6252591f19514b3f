#pragma once

#include <QString>

#include <memory>

class SmallDisk;

// A 1.44 MB disk mounted at a folder: a FAT12 image on a loop device, as a real floppy is
// formatted, or a small tmpfs of the same size where this machine cannot mount FAT. Mounting
// needs privileges; error() says why the disk is not there.
class FloppyDisk
{
public:
    enum class Format
    {
        Fat,
        Tmpfs
    };

    // image: where the FAT image file goes.
    FloppyDisk(Format format, const QString &image, const QString &mountPoint);
    ~FloppyDisk();
    FloppyDisk(const FloppyDisk &) = delete;
    FloppyDisk &operator=(const FloppyDisk &) = delete;

    QString error() const { return m_error; } // empty while mounted

    static const char *name(Format format) { return format == Format::Fat ? "Fat" : "Tmpfs"; }

private:
    QString m_mountPoint;
    QString m_error;
    std::unique_ptr<SmallDisk> m_tmpfs;
    bool m_fatMounted = false;
};
