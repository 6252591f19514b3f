/*
 * Takes an installation from the question for a folder to the menu entries. run repeats
 * askDestination until it gives a decision, then copies the distribution before the sample notes,
 * and undoes both if a copy fails. An upgrade ends after copying; a new installation goes on to
 * the menu. The steps share m_destination, m_upgrade and the record of what this attempt made,
 * which askDestination resets and undoCopies relies on.
 */
#include "setup/installer.h"

#include "platform/files/copy_file.h"
#include "platform/files/folder_files.h"
#include "platform/services/services.h"
#include "setup/install_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
const QString Installer::programFile = QStringLiteral("HNotes95.EXE");
#else
const QString Installer::programFile = QStringLiteral("hnotes95");
#endif

namespace {

const QString helpFile = QStringLiteral("HNotes95.HLP");
// Made and removed again to learn whether the destination's drive can be written.
const QString probeName = QStringLiteral("harlix__.___");
// Waited after each menu command, whether or not it was accepted, before the window is brought to
// the front again.
constexpr int menuSettleSeconds = 3;

QString quoted(const QString &path)
{
    return u'"' + path + u'"';
}

} // namespace

Installer::Installer(Services &services, Places places, QStringList distributionFiles,
                     Window window)
    : m_services(services), m_places(std::move(places)), m_files(std::move(distributionFiles)),
      m_window(std::move(window))
{
}

Installer::Outcome Installer::run()
{
    Attempt attempt;
    while ((attempt = askDestination()) == Attempt::Again) {
    }
    if (attempt == Attempt::Cancel)
        return Outcome::Cancelled;
    // MenuItemsOnly passes this block by, since the program already lies in its destination.
    if (attempt == Attempt::Copy) {
        // A failed distribution copy skips the sample notes. Missing source files do not count as
        // failures here; only a failed copy returns false.
        if (!copyDistribution() || !copySampleNotes()) {
            undoCopies();
            return Outcome::CopyFailed;
        }
        // An upgrade adds no menu items and reports its own success.
        if (m_upgrade) {
            m_services.messages->information(QStringLiteral("Upgrade complete!"));
            return Outcome::Upgraded;
        }
    }
    return addMenuItems() ? Outcome::Installed : Outcome::MenuItemsFailed;
}

Installer::Attempt Installer::askDestination()
{
    MessageBoxes &messages = *m_services.messages;
    m_services.cursor->normal();
    // run may call this many times, so nothing from an earlier answer may remain: a stale
    // m_upgrade would skip the menu, and stale records would make undoCopies remove the wrong
    // things.
    m_upgrade = false;
    m_madeDestination = false;
    m_made.clear();
    const auto answer =
        m_services.inputBox->ask(m_places.title, QStringLiteral("Destination path to install in:"),
                                 InstallPaths::defaultDestination(m_places.home, m_places.title));
    // No answer means the person cancelled the question; anything but Yes to the confirmation asks
    // for the folder again.
    if (!answer) {
        const auto sure =
            messages.show(MessageBoxes::Kind::Confirmation,
                          QStringLiteral("Are you sure you want to cancel the installation of %1?")
                              .arg(m_places.title),
                          MessageBoxes::Buttons::YesNo);
        return sure == MessageBoxes::Answer::Yes ? Attempt::Cancel : Attempt::Again;
    }

    const auto checked =
        InstallPaths::check(*answer, m_places.home, m_places.driveA, m_places.driveB);
    switch (checked.verdict) {
    case InstallPaths::Verdict::NotFullPath:
        messages.information(QStringLiteral("Please specify a drive-letter and the full path."));
        return Attempt::Again;
    case InstallPaths::Verdict::OnRemovableDrive:
        messages.information(
            QStringLiteral("You cannot install to a floppy-drive.\nPlease try again."));
        return Attempt::Again;
    case InstallPaths::Verdict::Accepted:
        break;
    }
    m_destination = checked.destination;
    // The folder may not exist yet, so its nearest existing ancestor is probed. For
    // /home/a/apps/notes with only /home/a/apps there, the probe file is made in apps. This comes
    // before the folder is created, so a refusal here leaves no new folder behind.
    if (!FolderFiles(InstallPaths::nearestExistingFolder(m_destination)).probeWritable(probeName)) {
        messages.information(
            QStringLiteral("You cannot install to a CD-ROM drive.\nPlease try agin."));
        return Attempt::Again;
    }
    // This must come before the test for an existing folder: the source folder may hold the
    // program, and would then be taken for an upgrade and copied onto itself.
    if (m_destination == m_places.source)
        return Attempt::MenuItemsOnly;

    // An existing folder is accepted only when it holds the program, which makes this an upgrade.
    // A folder with other contents is refused, so the installation does not mix with them.
    if (QFileInfo(m_destination).isDir()) {
        if (!FolderFiles(m_destination).exists(programFile)) {
            messages.error(QStringLiteral("The directory you specified %1\nalready exists. Please "
                                          "enter a unique directory name.")
                               .arg(quoted(m_destination)));
            return Attempt::Again;
        }
        m_upgrade = true;
    } else {
        // The last step that can ask again, so a folder created here is always followed by
        // copying, and undoCopies can answer for it.
        if (!InstallPaths::createLastLevel(m_destination)) {
            messages.error(
                QStringLiteral("Could not create the directory you specified. Please try again."));
            return Attempt::Again;
        }
        m_madeDestination = true;
    }
    return Attempt::Copy;
}

// A missing file is reported and passed over, while a failed copy ends the installation. The
// cursor is normal while a message waits and an hourglass again from the next copy on.
bool Installer::copyDistribution()
{
    const FolderFiles source(m_places.source);
    for (const QString &name : m_files) {
        if (!source.exists(name)) {
            m_services.cursor->normal();
            m_services.messages->error(
                QStringLiteral("Could not find the file\n%1\nYou may encounter errors running "
                               "this program.")
                    .arg(quoted(m_places.source + u'/' + name)));
            continue;
        }
        m_services.cursor->hourglass();
        if (!copyInto(source.path(name), name))
            return false;
    }
    return true;
}

// A new installation ends with both 1.___ and 1.HQN: the sample is copied, renamed to the note,
// then copied again. An upgrade only renews 1.___ and leaves the notes alone. The same goes for 2.
bool Installer::copySampleNotes()
{
    const FolderFiles source(m_places.source);
    FolderFiles destination(m_destination);
    m_services.cursor->hourglass();
    for (int n = 1; n <= 2; ++n) {
        const QString sample = QString::number(n) + QStringLiteral(".___");
        const QString note = QString::number(n) + QStringLiteral(".HQN");
        if (!source.exists(sample)) {
            m_services.cursor->normal();
            m_services.messages->error(
                QStringLiteral("Could not find the file\n%1\nThe installation is not complete "
                               "but will run.")
                    .arg(quoted(m_places.source + u'/' + sample)));
            m_services.cursor->hourglass();
            continue;
        }
        if (!copyInto(source.path(sample), sample))
            return false;
        const QString copiedSample = destination.path(sample);
        // A person's own note n is never replaced by the sample; the move refuses to, too.
        if (m_upgrade || destination.exists(note) || !destination.moveNoReplace(sample, note))
            continue;
        // The record follows the rename, so a failed installation removes the note. If the sample
        // was there before this attempt, it was never recorded, and the note is not recorded
        // either.
        if (m_made.removeAll(copiedSample) > 0)
            m_made << destination.path(note);
        // The rename took the sample away, so this copy creates it afresh and copyInto records it.
        if (!copyInto(source.path(sample), sample))
            return false;
    }
    return true;
}

// A copy that fails stops the installation, which the person is told rather than told of a
// success.
bool Installer::copyInto(const QString &sourcePath, const QString &name)
{
    const FolderFiles destination(m_destination);
    const QString target = destination.path(name);
    // Must be asked before copying, since afterwards the target exists in either case. A file that
    // was merely overwritten stays out of m_made, so undoCopies does not delete it.
    const bool existed = destination.exists(name);
    const CopyFileResult copied = copyFileKeepingDate(sourcePath, target);
    if (copied) {
        if (!existed)
            m_made << target;
        return true;
    }
    m_services.cursor->normal();
    m_services.messages->error(
        QStringLiteral("Could not copy the file\n%1\nto the folder\n%2\n%3\n%4")
            .arg(quoted(sourcePath), quoted(m_destination), copied.error,
                 m_upgrade ? QStringLiteral("The upgrade is not complete; your notes are as "
                                            "they were.")
                           : QStringLiteral("The files copied so far were removed again.")));
    return false;
}

void Installer::undoCopies()
{
    // Only what this attempt made: an upgrade's folder and every file that was there before stay.
    for (const QString &path : std::as_const(m_made))
        QFile::remove(path);
    // The files go first because rmdir removes only an empty folder. If anything else has been put
    // there meanwhile, the folder stays.
    m_made.clear();
    if (m_madeDestination)
        QDir().rmdir(m_destination);
}

bool Installer::addMenuItems()
{
    // The group comes first, as the two items are meant for it. With the title T and the
    // destination /home/a/T, the help's command is [AddItem("/home/a/T/HNotes95.HLP",T Help)].
    const QString commands[] = {
        QStringLiteral("[CreateGroup(%1)]").arg(m_places.title),
        QStringLiteral("[AddItem(%1)]")
            .arg(quoted(m_destination + u'/' + programFile) + u',' + m_places.title),
        QStringLiteral("[AddItem(%1)]")
            .arg(quoted(m_destination + u'/' + helpFile) + u',' + m_places.title +
                 QStringLiteral(" Help")),
    };
    bool success = true;
    for (const QString &command : commands) {
        // A refused command still lets the others be tried.
        if (!m_services.programManager->execute(command + QStringLiteral("\r\n")))
            success = false;
        m_window.pauseFor(menuSettleSeconds);
        m_window.bringToFront();
    }
    m_window.pauseFor(0);
    m_services.cursor->normal();
    m_window.bringToFront();
    if (success) {
        m_services.messages->information(m_places.title +
                                         QStringLiteral(" has been set up successfully!"));
        return true;
    }
    // The copied files stay, since the program runs without its menu items. Both values go in with
    // one arg call, so a "%2" within the title would not be replaced by the folder.
    m_services.messages->error(
        QStringLiteral("There was a problem installing Start Menu items for %1.\nYou can still "
                       "run %1 with the Explorer in folder\n%2")
            .arg(m_places.title, m_destination));
    return false;
}
