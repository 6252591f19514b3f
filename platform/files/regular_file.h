#pragma once

#include <QByteArray>
#include <QString>

// Reading a file that must be an ordinary one: a FIFO or a device named by a person or planted in
// a folder would block the program or never end, and a folder cannot be read at all.
class RegularFile
{
public:
    // Reads the whole file at path, at most maxBytes of it (-1: no limit). False, with a text for
    // the person in error, when it is no regular file, cannot be read, or is larger than maxBytes.
    // Never waits for a writer.
    static bool read(const QString &path, qint64 maxBytes, QByteArray *data,
                     QString *error = nullptr);
    // As read(), for a file that must be the person's own, itself and not through a link: one
    // that someone else could have put or changed there is refused.
    static bool readOwn(const QString &path, qint64 maxBytes, QByteArray *data,
                        QString *error = nullptr);
};
