#include "setup/floppy_copy.h"

#include "platform/dialogs/message_boxes.h"
#include "platform/files/copy_file.h"
#include "platform/files/drive_state.h"
#include "platform/files/folder_files.h"
#include "platform/services/busy_cursor.h"
#include "setup/distribution_files.h"

#include <QDir>

#include <algorithm>

namespace {

QStringList sampleNames()
{
    return {QStringLiteral("1.___"), QStringLiteral("2.___")};
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A floppy disk has room for one copy of the program, not for a newer one beside the old.
constexpr CopyReplacing onRemovableDisk = CopyReplacing::RemovingFirst;

} // namespace

FloppyCopy::FloppyCopy(MessageBoxes &messages, BusyCursor &cursor, QString programFolder)
    : m_messages(messages), m_cursor(cursor), m_source(withSeparator(std::move(programFolder)))
{
}

void FloppyCopy::run(const Drive &drive)
{
    if (!allDistributionFilesPresent())
        return;
    if (!DriveState::mounted(drive.mountPoint) &&
        m_messages.show(MessageBoxes::Kind::Information,
                        QStringLiteral("Please insert a disk in drive ") + drive.label,
                        MessageBoxes::Buttons::OkCancel) == MessageBoxes::Answer::Cancel)
        return;

    struct NormalAtEnd
    {
        BusyCursor &cursor;
        ~NormalAtEnd() { cursor.normal(); }
    } normalAtEnd{m_cursor};
    m_cursor.hourglass();

    // Without a disk the mount point is a folder of the machine's own disk: nothing goes there.
    const QString root = withSeparator(drive.mountPoint);
    if (!DriveState::mounted(drive.mountPoint)) {
        writeError(drive);
        return;
    }
    FolderFiles rootFiles(root);
    QString target = rootFiles.path(targetName);
    if (rootFiles.kind(targetName) != FolderFiles::Kind::Folder && !QDir().mkdir(target)) {
        writeError(drive);
        return;
    }
    target = withSeparator(target);

    if (freeBytesForCopy(root, target) < requiredFreeBytes) {
        m_cursor.normal();
        m_messages.information(QStringLiteral("There is not enough free space on drive ") +
                               drive.label +
                               QStringLiteral("\nInsert another floppy disk and try again at a "
                                              "later time."));
        return;
    }

    FolderFiles source(m_source);
    FolderFiles onDisk(target);
    for (const QString &name : distributionFiles()) {
        if (!copyFileKeepingDate(source.path(name), onDisk.path(name), onRemovableDisk)) {
            writeError(drive);
            return;
        }
    }
    for (int k = 1; k <= 2; ++k) {
        if (!copySampleNote(k, target)) {
            writeError(drive);
            return;
        }
    }

    m_cursor.normal();
    m_messages.information(QStringLiteral("Harlix Notes 95 has been copied to ") + root +
                           targetName + QStringLiteral("\nThank you.\n\nHarlixSoft"));
}

bool FloppyCopy::allDistributionFilesPresent()
{
    FolderFiles source(m_source);
    for (const QString &name : distributionFiles()) {
        if (!source.exists(name)) {
            m_messages.error(QStringLiteral("Could not find the file \"") + name +
                             QStringLiteral("\".\nPlease make sure all files are in this "
                                            "directory before copying."));
            return false;
        }
    }
    return true;
}

bool FloppyCopy::copySampleNote(int k, const QString &target)
{
    FolderFiles source(m_source);
    const QString sample = sampleNames().at(k - 1);
    if (!source.exists(sample)) {
        m_cursor.normal();
        m_messages.error(QStringLiteral("Could not find the file\n\"") + source.path(sample) +
                         QStringLiteral("\"\nThe installation is not complete but will run."));
        m_cursor.hourglass();
        return true;
    }
    FolderFiles onDisk(target);
    // The note keeps what an earlier copy left, as the rename never replaces a file; the
    // sample itself is always written afresh.
    if (!copyFileKeepingDate(source.path(sample), onDisk.path(sample), onRemovableDisk))
        return false;
    (void)onDisk.moveNoReplace(sample, QString::number(k) + QStringLiteral(".HQN"));
    return bool(copyFileKeepingDate(source.path(sample), onDisk.path(sample), onRemovableDisk));
}

qint64 FloppyCopy::freeBytesForCopy(const QString &root, const QString &target) const
{
    const qint64 free = DriveState::freeBytes(root);
    if (free < 0)
        return free;
    // The files an earlier copy left are replaced, so their room is the copy's as well; the
    // notes stay.
    FolderFiles onDisk(target);
    qint64 replaced = 0;
    for (const QString &name : distributionFiles() + sampleNames())
        replaced += std::max<qint64>(0, onDisk.size(name));
    return free + replaced;
}

// Only reports; the caller has to end the run itself.
void FloppyCopy::writeError(const Drive &drive)
{
    m_cursor.normal();
    m_messages.error(QStringLiteral("Error writing to drive ") + drive.label +
                     QStringLiteral("\nPlease try again with another disk at a later time."));
}
