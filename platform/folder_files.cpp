#include "platform/folder_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Also true for a dangling symbolic link: a name that is taken, even if it leads nowhere.
bool entryExists(const QString &path)
{
    QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A rename that fails rather than replace an existing target, even when another process
// creates the target at the same moment.
bool renameNoReplace(const QString &from, const QString &to)
{
#if defined(Q_OS_UNIX)
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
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
#else
    // Elsewhere (Windows) Qt's rename never replaces an existing file.
    return QFile::rename(from, to);
#endif
}

} // namespace

FolderFiles::FolderFiles(QString folder) : m_folder(std::move(folder))
{
    if (!m_folder.endsWith(QLatin1Char('/')) && !m_folder.endsWith(QLatin1Char('\\')))
        m_folder += QLatin1Char('/');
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
    QDirIterator it(m_folder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString entry = it.fileName();
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (match.isNull() || entry < match))
            match = entry;
    }
    if (match.isNull())
        return std::nullopt;
    return m_folder + match;
}

QString FolderFiles::path(const QString &name) const
{
    return existingEntry(name).value_or(m_folder + name);
}

bool FolderFiles::exists(const QString &name) const
{
    return QFileInfo(path(name)).isFile();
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
    return QFile::remove(target);
}

bool FolderFiles::moveNoReplace(const QString &from, const QString &to)
{
    const auto source = existingEntry(from);
    if (!source || existingEntry(to))
        return false;
    return renameNoReplace(*source, m_folder + to);
}

bool FolderFiles::isReadOnly(const QString &name) const
{
    QFileInfo info(path(name));
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

bool FolderFiles::setReadOnly(const QString &name, bool readOnly)
{
    const QString target = path(name);
    QFileInfo info(target);
    if (!info.exists())
        return false;
    QFileDevice::Permissions permissions = info.permissions();
    if (readOnly)
        permissions &= ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                         QFileDevice::WriteGroup | QFileDevice::WriteOther);
    else
        permissions |= QFileDevice::WriteOwner;
    return QFile::setPermissions(target, permissions);
}

bool FolderFiles::read(const QString &name, QByteArray *data, QString *error) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    *data = std::move(contents);
    return true;
}

bool FolderFiles::write(const QString &name, const QByteArray &data, QString *error)
{
    const QString target = path(name);
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // As on Windows, a read-only file is not replaced; root would otherwise replace it here.
    if (isReadOnly(name))
        return fail(QStringLiteral("Existing file %1 is not writable")
                        .arg(QDir::toNativeSeparators(target)));

    // QSaveFile writes a temporary file beside the target, flushes it to the disk and only then
    // renames it over the target; on any failure it removes the temporary file.
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!writeContents(file, data)) {
        const QString text = file.errorString();
        file.cancelWriting();
        return fail(text);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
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
