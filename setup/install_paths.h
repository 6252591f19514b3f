#pragma once

#include <QString>

// Where the installer may install to, on this system's paths: the destination proposed, and the
// rules an answer must pass before anything is created. Drives A: and B: are the two mount points
// configured for them; the system drive is the home folder.
namespace InstallPaths {

// "Program Files" or "Win32app" in the home folder when there is one, else the home folder
// itself, followed by the title.
QString defaultDestination(const QString &home, const QString &title);

enum class Verdict
{
    Accepted,
    NotFullPath,      // "Please specify a drive-letter and the full path."
    OnRemovableDrive, // "You cannot install to a floppy-drive.\nPlease try again."
};

struct Checked
{
    Verdict verdict = Verdict::Accepted;
    QString destination; // the answer as installed to: "~" expanded, one trailing "/" dropped
};

// The answer with a leading "~" or "~/" taken as the home folder must be an absolute path, and
// may not lie inside the mount point of drive A: or B:. One trailing separator is dropped, never
// the root's own.
Checked check(const QString &answer, const QString &home, const QString &driveA,
              const QString &driveB);

bool isInsideMountPoint(const QString &path, const QString &mountPoint);

// The folder the write probe looks at for a destination that may not exist yet: the destination
// itself or its nearest existing ancestor.
QString nearestExistingFolder(const QString &path);

// Creates the destination's last level only, so that a destination two levels below an existing
// folder is refused. False when it cannot be created.
bool createLastLevel(const QString &path);

} // namespace InstallPaths
