/*
 * Proposes and judges a destination folder, and keeps no state between calls. check() and
 * isInsideMountPoint() work on the text of the paths alone, the others look at the disk, and only
 * createLastLevel() changes it.
 */
#include "setup/install_paths.h"

#include <QDir>
#include <QFileInfo>

namespace InstallPaths {

QString defaultDestination(const QString &home, const QString &title)
{
    for (const char *folder : {"Program Files", "Win32app"}) {
        const QString parent = home + u'/' + QLatin1String(folder);
        if (QFileInfo(parent).isDir())
            return parent + u'/' + title;
    }
    return home + u'/' + title;
}

Checked check(const QString &answer, const QString &home, const QString &driveA,
              const QString &driveB)
{
    Checked c;
    c.destination = answer;
    // "~/notes" keeps its slash and becomes the home folder plus "/notes". "~bob/x" is not
    // expanded and so fails the test for an absolute path.
    if (answer == QLatin1String("~"))
        c.destination = home;
    else if (answer.startsWith(QLatin1String("~/")))
        c.destination = home + answer.mid(1);
    if (!QDir::isAbsolutePath(c.destination)) {
        c.verdict = Verdict::NotFullPath;
        return c;
    }
    if (c.destination.size() > 1 && c.destination.endsWith(u'/'))
        c.destination.chop(1);
    if (isInsideMountPoint(c.destination, driveA) || isInsideMountPoint(c.destination, driveB))
        c.verdict = Verdict::OnRemovableDrive;
    return c;
}

bool isInsideMountPoint(const QString &path, const QString &mountPoint)
{
    if (mountPoint.isEmpty())
        return false;
    const QString p = QDir::cleanPath(path);
    const QString m = QDir::cleanPath(mountPoint);
    if (p == m)
        return true;
    // The added slash keeps "/mnt/ab" from counting as inside "/mnt/a".
    return p.startsWith(m == QLatin1String("/") ? m : m + u'/');
}

QString nearestExistingFolder(const QString &path)
{
    QString folder = QDir::cleanPath(path);
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        // The root is its own parent, so the climb ends there.
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

bool createLastLevel(const QString &path)
{
    return QDir().mkdir(path);
}

} // namespace InstallPaths
