#pragma once

#include <QString>

// Folders, and the files in them, that only their owner may enter or read. A folder of that name
// which is a symbolic link, or which belongs to someone else, is refused and left as it is: a link
// planted there would have the person's text written, and the mode changed, wherever it leads.
class PrivateFolder
{
public:
    // Makes the folder 0700, creating it when it is missing, and missing parents 0700 as the XDG
    // base directory rules ask (existing parents keep their modes). False with a text for the
    // person in error when the folder cannot be made or is a link or someone else's.
    [[nodiscard]] static bool ensure(const QString &path, QString *error = nullptr);
    // Makes a new folder 0700; false when anything of that name is there already.
    [[nodiscard]] static bool create(const QString &path, QString *error = nullptr);
    // Whether the path is a folder of the person's own, itself and not through a link.
    static bool isOwnFolder(const QString &path);
    // Makes a plain file of the person's own 0600; a link, or a file of someone else, is left as
    // it is and gives false.
    static bool restrictFile(const QString &path);
};
