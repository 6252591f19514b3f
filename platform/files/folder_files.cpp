#include "platform/files/folder_files.h"

#include "platform/files/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Also true for a dangling symbolic link: a name that is taken, even if it leads nowhere.
bool entryExists(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(encoded(path).constData(), &st) == 0;
}

bool isSymLink(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(encoded(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A rename that fails rather than replace an existing target, even when another process
// creates the target at the same moment.
bool renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
#if defined(Q_OS_LINUX)
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    // Only a file system (or kernel) without the flag falls back; any other error is final.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
#endif
    // link() refuses an existing target just as atomically.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    if (::unlink(source.constData()) != 0) {
        // Take the new name back; should that fail as well the file keeps both names and
        // nothing is lost.
        if (::unlink(target.constData()) != 0)
            qWarning("Could not undo the link %s", target.constData());
        return false;
    }
    return true;
}

// The name of a temporary file of write(): the final name, a dot and six letters or digits.
// Ours always mix capitals, small letters and digits, which a name a person gives a copy
// ("3.HQN.backup", "3.HQN.OLD123") seldom does; only such names are taken for ours.
const QRegularExpression &temporaryName()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(.+)\\.(?=[A-Za-z0-9]{0,5}[A-Z])(?=[A-Za-z0-9]{0,5}[a-z])(?=[A-Za-z0-9]{0,5}[0-9])"
        "[A-Za-z0-9]{6}$"));
    return pattern;
}

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    while (true) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        if (temporaryName().match(QStringLiteral("x.") + suffix).hasMatch())
            return suffix;
    }
}

} // namespace

FolderFiles::Listing::Listing(FolderFiles &files) : m_files(files)
{
    ++m_files.m_listingDepth;
}

FolderFiles::Listing::~Listing()
{
    if (--m_files.m_listingDepth == 0)
        m_files.m_listing.reset();
}

FolderFiles::BatchedSync::BatchedSync(FolderFiles &files) : m_files(files)
{
    ++m_files.m_batchDepth;
}

FolderFiles::BatchedSync::~BatchedSync()
{
    if (--m_files.m_batchDepth == 0 && m_files.m_syncPending) {
        m_files.m_syncPending = false;
        m_files.syncFolder();
    }
}

FolderFiles::FolderFiles(QString folder, Access access)
    : m_folder(std::move(folder)), m_access(access)
{
    if (!m_folder.endsWith(QLatin1Char('/')) && !m_folder.endsWith(QLatin1Char('\\')))
        m_folder += QLatin1Char('/');
}

QStringList FolderFiles::listEntries() const
{
    // Only the names are wanted: reading the folder without a look at each entry is what keeps
    // a folder of many thousand files quick.
    QStringList entries;
    DIR *dir = ::opendir(encoded(m_folder).constData());
    if (!dir)
        return entries;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            entries << QFile::decodeName(entry->d_name);
    }
    ::closedir(dir);
    return entries;
}

std::optional<QString> FolderFiles::existingEntry(const QString &name) const
{
    const QString exact = m_folder + name;
    if (entryExists(exact))
        return exact;
    // All capitals is the smallest spelling of an ASCII name, and the one this program writes,
    // so a hit spares listing the folder.
    const QString capitals = m_folder + name.toUpper();
    if (capitals != exact && entryExists(capitals))
        return capitals;

    // Of several spellings the smallest wins, so that the choice does not depend on the
    // order in which the directory lists them.
    QString match;
    if (m_listingDepth > 0) {
        ensureListing();
        for (const QString &entry : m_listing->value(name.toCaseFolded()))
            if ((match.isNull() || entry < match) && entryExists(m_folder + entry))
                match = entry;
    } else {
        for (const QString &entry : listEntries())
            if (entry.compare(name, Qt::CaseInsensitive) == 0 && (match.isNull() || entry < match))
                match = entry;
    }
    if (match.isNull())
        return std::nullopt;
    return m_folder + match;
}

void FolderFiles::ensureListing() const
{
    if (m_listing)
        return;
    m_listing.emplace();
    for (const QString &entry : listEntries())
        (*m_listing)[entry.toCaseFolded()] << entry;
}

void FolderFiles::forget(const QString &entry) const
{
    if (m_listing) {
        const QString key = entry.toCaseFolded();
        auto it = m_listing->find(key);
        if (it != m_listing->end() && it->removeAll(entry) > 0 && it->isEmpty())
            m_listing->erase(it);
    }
}

void FolderFiles::remember(const QString &entry) const
{
    if (m_listing) {
        QStringList &spellings = (*m_listing)[entry.toCaseFolded()];
        if (!spellings.contains(entry))
            spellings << entry;
    }
}

QString FolderFiles::path(const QString &name) const
{
    return existingEntry(name).value_or(m_folder + name);
}

bool FolderFiles::exists(const QString &name) const
{
    return kind(name) == Kind::File;
}

FolderFiles::Kind FolderFiles::kind(const QString &name) const
{
    const auto entry = existingEntry(name);
    if (!entry)
        return Kind::Missing;
    QFileInfo info(*entry);
    if (info.isFile())
        return Kind::File;
    if (info.isDir())
        return Kind::Folder;
    return Kind::Other;
}

qint64 FolderFiles::size(const QString &name) const
{
    QFileInfo info(path(name));
    return info.isFile() ? info.size() : -1;
}

bool FolderFiles::remove(const QString &name)
{
    const QString target = path(name);
    if (!QFileInfo(target).isFile() || isReadOnly(name))
        return false;
    checkpoint();
    if (!QFile::remove(target))
        return false;
    forget(QFileInfo(target).fileName());
    return true;
}

bool FolderFiles::moveNoReplace(const QString &from, const QString &to)
{
    const auto source = existingEntry(from);
    if (!source || existingEntry(to))
        return false;
    checkpoint();
    if (!renameNoReplace(*source, m_folder + to))
        return false;
    forget(QFileInfo(*source).fileName());
    remember(to);
    return true;
}

bool FolderFiles::isReadOnly(const QString &name) const
{
    const QString target = path(name);
    if (isSymLink(target))
        return false;
    QFileInfo info(target);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool FolderFiles::setReadOnly(const QString &name, bool readOnly)
{
    const QString target = path(name);
    // Changing the permissions of a link changes the file it leads to, outside the folder.
    if (isSymLink(target))
        return !readOnly;
    QFileInfo info(target);
    if (!info.exists())
        return false;
    QFileDevice::Permissions permissions = info.permissions();
    if (readOnly)
        permissions &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                         QFileDevice::WriteGroup | QFileDevice::WriteOther);
    else
        permissions |= QFileDevice::WriteOwner;
    if (permissions == info.permissions())
        return true;
    checkpoint();
    return QFile::setPermissions(target, permissions);
}

bool FolderFiles::read(const QString &name, QByteArray *data, QString *error) const
{
    const auto entry = existingEntry(name);
    if (!entry) {
        if (error)
            *error = systemError(ENOENT);
        return false;
    }
    return RegularFile::read(*entry, -1, data, error);
}

bool FolderFiles::write(const QString &name, const QByteArray &data, QString *error)
{
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QString target = m_folder + name;
    const auto existing = existingEntry(name);
    struct stat old
    {
    };
    const bool replacing = existing && ::lstat(encoded(*existing).constData(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode))
            return fail(QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(*existing)));
        // As on Windows, a read-only file is not replaced; root would otherwise replace it here.
        if (isReadOnly(name))
            return fail(QStringLiteral("Existing file %1 is not writable")
                            .arg(QDir::toNativeSeparators(*existing)));
        // The file takes the spelling given before it is replaced, so that no moment has two
        // files of the one name, or none.
        if (*existing != target) {
            checkpoint();
            if (renameNoReplace(*existing, target)) {
                forget(QFileInfo(*existing).fileName());
                remember(name);
            } else {
                target = *existing;
            }
        }
    }

    checkpoint();
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + QLatin1Char('.') + randomSuffix();
        fd = ::open(encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    m_access == Access::OwnerOnly ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(systemError(errno));
    auto discard = [&](const QString &text) {
        ::close(fd);
        ::unlink(encoded(temporary).constData());
        return fail(text);
    };
    // The new copy keeps the permissions of the one it replaces (not those of a link's file).
    if (m_access == Access::OwnerOnly) {
        if (::fchmod(fd, 0600) != 0)
            return discard(systemError(errno));
    } else if (replacing && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        return discard(systemError(errno));
    }

    {
        // Unbuffered, so that every write reaches the file system and a full disk shows at once
        // rather than in a last flush whose failure nobody sees.
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::DontCloseHandle))
            return discard(file.errorString());
        if (!writeContents(file, data) || file.error() != QFileDevice::NoError) {
            const QString text = file.errorString();
            return discard(text.isEmpty() ? systemError(EIO) : text);
        }
    }
    // Some file systems find out that the disk is full only when the data goes to it.
    if (::fsync(fd) != 0)
        return discard(systemError(errno));
    if (::close(fd) != 0 && errno != EINTR) {
        const int code = errno;
        ::unlink(encoded(temporary).constData());
        return fail(systemError(code));
    }

    checkpoint();
    if (::rename(encoded(temporary).constData(), encoded(target).constData()) != 0) {
        const int code = errno;
        ::unlink(encoded(temporary).constData());
        return fail(systemError(code));
    }
    remember(QFileInfo(target).fileName());
    if (m_batchDepth > 0)
        m_syncPending = true;
    else
        syncFolder();
    return true;
}

void FolderFiles::syncFolder()
{
    // The new name lasts a power cut only once the folder is synced; the data is already safe
    // and the old copy gone, so a folder that cannot be synced does not fail the write.
    const int dir = ::open(encoded(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool FolderFiles::writeContents(QIODevice &file, const QByteArray &data)
{
    // A full disk first shows as a short write without an error; writing on past it is what
    // brings out the reason ("No space left on device") for the person.
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 written = file.write(data.constData() + done, data.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

QStringList FolderFiles::entries() const
{
    if (m_listingDepth == 0)
        return listEntries();
    ensureListing();
    QStringList all;
    for (const QStringList &spellings : std::as_const(*m_listing))
        all << spellings;
    return all;
}

void FolderFiles::removeStaleTemporaries(const std::function<bool(const QString &name)> &isOwnName)
{
    const QStringList all = entries();
    for (const QString &entry : all) {
        // Most entries are told apart by the place of the dot, sparing the pattern.
        if (entry.size() < 8 || entry.at(entry.size() - 7) != QLatin1Char('.'))
            continue;
        const QRegularExpressionMatch m = temporaryName().match(entry);
        if (!m.hasMatch() || !isOwnName(m.captured(1)))
            continue;
        // Only plain files: a link or folder of that name is no temporary of ours.
        struct stat st
        {
        };
        const QString full = m_folder + entry;
        if (::lstat(encoded(full).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        checkpoint();
        if (QFile::remove(full))
            forget(entry);
    }
}

bool FolderFiles::probeWritable(const QString &probeName) const
{
    // Any spelling of the name already there counts, as it would on Windows.
    if (existingEntry(probeName))
        return false;
    const QString probe = m_folder + probeName;
    QDir dir;
    if (!dir.mkdir(probe))
        return false;
    // The folder took the directory, so it is writable even should the removal fail; the
    // left-over directory then makes the next probe say write-protected, as on Windows.
    if (!dir.rmdir(probe))
        qWarning("Could not remove the probe directory %s", qPrintable(probe));
    return true;
}
