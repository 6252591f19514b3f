/*
 * Stands in for sound output with the application's bell: open() checks that the path exists and
 * remembers it, and play() beeps.
 */
#include "platform/sound.h"

#include <QApplication>
#include <QFileInfo>

void BellSound::beep() { QApplication::beep(); }

QString BellSound::open(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("The specified file was not found.");
    m_path = path;
    return {};
}

QString BellSound::play()
{
    if (m_path.isEmpty())
        return QStringLiteral("No sound file is open.");
    QApplication::beep();
    return {};
}
