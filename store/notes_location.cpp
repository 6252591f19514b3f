/*
 * Decides where notes are stored and creates that folder if needed. choose tests for an installed
 * copy first, then for write access, and falls back to a folder under the data home it is given.
 * Its result does not promise that the folder exists, so prepare has to succeed before files go
 * into a data folder.
 */
#include "store/notes_location.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool readOnlyFileSystem(const QString &folder)
{
    struct statvfs fs;
    // A failed query counts as not read-only, which sends an unwritable program folder to the data
    // folder.
    return statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY);
}

bool writable(const QString &folder)
{
    return access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

} // namespace

NotesLocation NotesLocation::choose(const QString &executable, const QString &dataHome)
{
    const QString programFolder = withSeparator(QFileInfo(executable).absolutePath());
    // A write-protected disk is the one case the program folder stays unwritable: the person
    // is asked at start-up whether to go on without saving.
    if (!installed(executable) && (writable(programFolder) || readOnlyFileSystem(programFolder)))
        return {Kind::ProgramFolder, programFolder};
    return {Kind::DataFolder,
            withSeparator(QDir::cleanPath(dataHome + QStringLiteral("/Harlix/Notes")))};
}

QString NotesLocation::dataHome()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data;
}

bool NotesLocation::installed(const QString &executable)
{
    const QFileInfo program(executable);
    const QString real = program.canonicalFilePath();
    if (real.isEmpty())
        return false;
    const QFileInfo realFile(real);
    // PREFIX/<folder>/<name>/<name>: the program's own folder inside the prefix.
    QDir prefix = realFile.absoluteDir();
    // For /usr/lib/app/app the folder name matches the file name and two steps up give /usr;
    // /usr/bin/app must then lead back to the same file.
    if (prefix.dirName() != realFile.fileName() || !prefix.cdUp() || !prefix.cdUp())
        return false;
    const QFileInfo started(prefix.filePath(QStringLiteral("bin/")) + realFile.fileName());
    return started.exists() && started.canonicalFilePath() == real &&
           QFileInfo(prefix.filePath(QStringLiteral("share"))).isDir();
}

bool NotesLocation::prepare() const
{
    if (kind != Kind::DataFolder)
        return true;
    QDir dir(folder);
    if (dir.exists())
        return true;
    // Level by level, so that every folder made here is the person's alone.
    QStringList missing;
    QString path = QDir::cleanPath(folder);
    // Climbs to the nearest existing ancestor; prepending puts parents before children, as mkdir
    // makes one level at a time.
    while (!QFileInfo::exists(path)) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return false;
        path = parent;
    }
    for (const QString &level : missing)
        if (mkdir(QFile::encodeName(level).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    // EEXIST above may also mean that a plain file took the name, so only a directory counts as
    // success.
    return QFileInfo(folder).isDir();
}
