#pragma once

#include <QString>

class BusyCursor;
class MessageBoxes;

// Copies the distribution and the two sample notes into the folder "HNotes95" on a removable
// disk, so that it can be installed elsewhere. The drive is a mount point standing for A: or B:.
class FloppyCopy
{
public:
    struct Drive
    {
        QString label;      // "A:", as messages name it
        QString mountPoint; // where that drive's disk is mounted
    };

    static constexpr qint64 requiredFreeBytes = 600000;
    static inline const QString targetName = QStringLiteral("HNotes95");

    FloppyCopy(MessageBoxes &messages, BusyCursor &cursor, QString programFolder);

    void run(const Drive &drive);

private:
    bool allDistributionFilesPresent();
    // False when writing to the disk failed; a missing sample is reported and passed over.
    bool copySampleNote(int k, const QString &target);
    // The free bytes of the disk and what the copy replaces on it; -1 when the disk cannot tell.
    qint64 freeBytesForCopy(const QString &root, const QString &target) const;
    void writeError(const Drive &drive);

    MessageBoxes &m_messages;
    BusyCursor &m_cursor;
    QString m_source; // the program folder, ending in a separator
};
