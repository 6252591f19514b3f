#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

// Files directly inside one folder, named as Windows names them: without regard to case. An
// operation on a name acts on an existing file whose name matches ignoring case; a new file takes
// the spelling given.
class FolderFiles
{
public:
    enum class Kind
    {
        Missing,
        File,
        Folder,
        Other
    };

    // While one lives, a look-up that needs the folder's listing lists it only once; the
    // changes made through this object are kept in that listing, others are not seen. Meant for
    // one operation over many names (renumbering, loading, saving every note). Nests.
    class Listing
    {
    public:
        explicit Listing(FolderFiles &files);
        ~Listing();
        Listing(const Listing &) = delete;
        Listing &operator=(const Listing &) = delete;

    private:
        FolderFiles &m_files;
    };

    // While one lives, write() leaves the folder unsynced after its rename, and the folder is
    // synced once when the last one ends: a save of many files pays for one folder sync instead
    // of one a file. Each file's data is synced as ever; only the new names wait, and until they
    // last the old copies do. Meant for one operation that reports success only once it ends
    // (saving every note). Nests.
    class BatchedSync
    {
    public:
        explicit BatchedSync(FolderFiles &files);
        ~BatchedSync();
        BatchedSync(const BatchedSync &) = delete;
        BatchedSync &operator=(const BatchedSync &) = delete;

    private:
        FolderFiles &m_files;
    };

    // The mode of the files write() makes: as the person's umask says, or 0600 whatever it says
    // and whatever the replaced file had (for files that hold what nobody else may read).
    enum class Access
    {
        AsUmask,
        OwnerOnly
    };

    // folder: an existing directory; a trailing separator is optional.
    explicit FolderFiles(QString folder, Access access = Access::AsUmask);
    virtual ~FolderFiles() = default;

    QString folder() const { return m_folder; } // ends with a separator
    // The full path of the existing file matching name ignoring case, else folder + name.
    QString path(const QString &name) const;
    // A regular file, or a symbolic link to one.
    bool exists(const QString &name) const;
    // What the entry matching name is; a symbolic link counts as what it leads to, a dangling
    // one as Other.
    Kind kind(const QString &name) const;
    qint64 size(const QString &name) const; // -1 when missing
    // The names of every entry in the folder, from the listing while one lives.
    QStringList entries() const;

    // Fails for a read-only file, as on Windows: clear read-only first.
    [[nodiscard]] bool remove(const QString &name);
    // Fails when from is missing or an entry named to exists under any spelling; never replaces
    // an existing file, even when another process creates it at the same moment.
    [[nodiscard]] bool moveNoReplace(const QString &from, const QString &to);

    // Read-only is the absence of the owner's write permission. A symbolic link has none of its
    // own: it is never read-only, and setting read-only on it changes nothing outside the folder.
    bool isReadOnly(const QString &name) const;
    [[nodiscard]] bool setReadOnly(const QString &name, bool readOnly);
    // Clears read-only (and so makes the file writable by its owner again).
    [[nodiscard]] bool setArchiveOnly(const QString &name) { return setReadOnly(name, false); }

    // Reads the whole regular file; false on any error, and never waits on a FIFO or device.
    [[nodiscard]] bool read(const QString &name, QByteArray *data, QString *error = nullptr) const;
    // Writes a complete new file and only then replaces the old one: a temporary file beside it
    // ("name.XXXXXX", six letters and digits) is written without buffering, every write checked,
    // synced to the disk and renamed over the old one, so a failure leaves the previous copy as it
    // was. The file takes the spelling given: an existing one spelled otherwise is first renamed to
    // it. A symbolic link is replaced itself, never written through. On failure returns false and
    // sets error to a text for the person. A read-only file is not replaced.
    [[nodiscard]] virtual bool write(const QString &name, const QByteArray &data,
                                     QString *error = nullptr);

    // Removes what write() leaves behind when the program is killed during it: the temporaries
    // of the names for which isOwnName holds. Names a person may have given copies are kept.
    void removeStaleTemporaries(const std::function<bool(const QString &name)> &isOwnName);

    // Whether the folder itself can be written: creates and removes the directory probeName
    // inside it. An existing directory of that name counts as not writable.
    [[nodiscard]] bool probeWritable(const QString &probeName) const;

protected:
    // Puts data into the temporary file that write() then commits; a subclass can fail here to
    // show what a failed write leaves behind.
    virtual bool writeContents(QIODevice &file, const QByteArray &data);
    // Called before every change this object makes on the disk; a subclass can stop the program
    // here to show what a kill at that moment leaves behind.
    virtual void checkpoint() {}
    // Every entry of the folder.
    virtual QStringList listEntries() const;
    // Makes the names of the files renamed into the folder last a power cut.
    virtual void syncFolder();

private:
    // The full path of the entry (of any kind) matching name ignoring case.
    std::optional<QString> existingEntry(const QString &name) const;
    void ensureListing() const;
    void forget(const QString &entry) const;
    void remember(const QString &entry) const;

    QString m_folder;
    Access m_access = Access::AsUmask;
    int m_listingDepth = 0;
    int m_batchDepth = 0;
    bool m_syncPending = false; // a rename of the batch is not yet synced
    // While a Listing lives: the folder's entries by their case-folded names, once listed.
    mutable std::optional<QHash<QString, QStringList>> m_listing;
};
