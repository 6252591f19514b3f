#pragma once

#include <QByteArray>
#include <QString>

// A small file system of our own mounted over a folder; mounting needs privileges, so tests
// skip without them.
class SmallDisk
{
public:
    SmallDisk(const QString &where, unsigned long flags, const char *options);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    const char *error() const { return m_error; }

    // Takes all of the file system but about `spare` bytes with the file at path.
    static bool fillUpTo(const QString &path, qint64 spare);

private:
    QByteArray m_where;
    bool m_mounted = false;
    const char *m_error = "";
};
