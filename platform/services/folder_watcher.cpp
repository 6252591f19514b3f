#include "platform/services/folder_watcher.h"

#include <QDir>

QtFolderWatcher::QtFolderWatcher()
{
    // A sync engine renames a finished file into place, which the folder tells; a tool that
    // writes a file in place is told by the file.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        watchFiles();
        emit changed();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // A file replaced by a rename is no longer watched under its name.
        watchFiles();
        emit changed();
    });
}

void QtFolderWatcher::watch(const QString &folder, const QStringList &nameFilters)
{
    m_folder = QDir(folder).absolutePath();
    m_nameFilters = nameFilters;
    m_watcher.addPath(m_folder);
    watchFiles();
}

void QtFolderWatcher::watchFiles()
{
    const QDir dir(m_folder);
    const QStringList watched = m_watcher.files();
    QStringList added;
    for (const QString &name : dir.entryList(m_nameFilters, QDir::Files)) {
        const QString path = dir.filePath(name);
        if (!watched.contains(path))
            added << path;
    }
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}
