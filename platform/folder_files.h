#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

// Files directly inside one folder, named as Windows names them: without regard to case. An
// operation on a name acts on an existing file whose name matches ignoring case; a new file takes
// the spelling given.
class FolderFiles
{
public:
    // folder: an existing directory; a trailing separator is optional.
    explicit FolderFiles(QString folder);
    virtual ~FolderFiles() = default;

    QString folder() const { return m_folder; } // ends with a separator
    // The full path of the existing file matching name ignoring case, else folder + name.
    QString path(const QString &name) const;
    bool exists(const QString &name) const;
    qint64 size(const QString &name) const; // -1 when missing

    // Fails for a read-only file, as on Windows: clear read-only first.
    bool remove(const QString &name);
    // Fails when from is missing or an entry named to exists under any spelling; never replaces
    // an existing file, even when another process creates it at the same moment.
    bool moveNoReplace(const QString &from, const QString &to);

    // Read-only is the absence of the owner's write permission.
    bool isReadOnly(const QString &name) const;
    bool setReadOnly(const QString &name, bool readOnly);
    // Clears read-only (and so makes the file writable by its owner again).
    bool setArchiveOnly(const QString &name) { return setReadOnly(name, false); }

    // Reads the whole file; false on any error.
    bool read(const QString &name, QByteArray *data, QString *error = nullptr) const;
    // Writes a complete new file and only then replaces the old one (same folder, flushed, then
    // renamed over it), so a failure leaves the previous copy as it was. On failure returns false
    // and sets error to a text for the person. A read-only file is not replaced.
    virtual bool write(const QString &name, const QByteArray &data, QString *error = nullptr);

    // Whether the folder itself can be written: creates and removes the directory probeName
    // inside it. An existing directory of that name counts as not writable.
    bool probeWritable(const QString &probeName) const;

protected:
    // Puts data into the temporary file that write() then commits; a subclass can fail here to
    // show what a failed write leaves behind.
    virtual bool writeContents(QIODevice &file, const QByteArray &data);

private:
    // The full path of the entry (of any kind) matching name ignoring case.
    std::optional<QString> existingEntry(const QString &name) const;

    QString m_folder;
};
