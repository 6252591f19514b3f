/*
 * Keeps the chosen alarm sound in two settings values held elsewhere, and the submenu's check
 * marks in step with them. A choice runs from chooseSound through chooseCustomSound to preview,
 * and the later two may take it back. Whoever changes m_soundIndex must call setChecks afterwards.
 * A firing alarm only reads the two values.
 */
#include "alarm/alarm_sound.h"

#include "platform/services/services.h"

#include <QAction>
#include <QFileInfo>

namespace {

const QString dialogTitle = QStringLiteral("Open a custom alarm sound");
const QString dialogFilter =
    QStringLiteral("Wave Sound (*.WAV)|*.WAV|MIDI Sequence (*.MID)|*.MID|");
const QString refusal = QStringLiteral("Cannot use this file. Please select another one.");

// Either callback may be left empty; calling an empty std::function would throw.
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

} // namespace

AlarmSound::AlarmSound(std::uint8_t &soundIndex, QString &soundFile, Services &services,
                       Items items, Callbacks callbacks)
    : m_soundIndex(soundIndex), m_soundFile(soundFile), m_services(services), m_items(items),
      m_callbacks(std::move(callbacks))
{
}

void AlarmSound::checkAtStartUp()
{
    // Only a hand-edited settings file holds another value; it is written back as the default.
    if (m_soundIndex > CustomSound)
        m_soundIndex = WindowsDefault;
    // isFile is also false for an empty name or a folder.
    if (m_soundIndex == CustomSound && !QFileInfo(m_soundFile).isFile()) {
        m_services.sound->beep();
        m_services.messages->error(
            QStringLiteral("The sound file\n") + m_soundFile +
            QStringLiteral("\ncould not be found. Please select another one."));
        m_soundFile.clear();
        m_soundIndex = WindowsDefault;
    }
    setChecks();
}

void AlarmSound::chooseSound(int position)
{
    // Remembered before it is overwritten, since a cancelled file dialog may need to bring it
    // back.
    const std::uint8_t previous = m_soundIndex;
    m_soundIndex = static_cast<std::uint8_t>(position);
    setChecks();
    if (position == CustomSound)
        chooseCustomSound(previous);
}

void AlarmSound::chooseCustomSound(std::uint8_t previous)
{
    // Paired with showTopmostNotes at the end, which both outcomes of the dialog reach.
    call(m_callbacks.hideTopmostNotes);
    // These stay on the dialog, which "Open a File" shares.
    OpenDialog &dialog = *m_services.openDialog;
    dialog.title = dialogTitle;
    dialog.filter = dialogFilter;
    dialog.defaultExtension = QStringLiteral("WAV");
    dialog.options.hideReadOnly = false;
    dialog.options.pathMustExist = true;
    dialog.options.fileMustExist = true;
    if (dialog.execute()) {
        // Set before the preview, which plays m_soundFile and clears it again if it cannot be
        // played.
        m_soundFile = dialog.fileName;
        preview();
    } else if (!QFileInfo(m_soundFile).isFile()) {
        // No file to fall back on: a checked "Custom Sound ..." would leave every alarm silent.
        m_soundIndex = previous;
        setChecks();
    }
    call(m_callbacks.showTopmostNotes);
}

void AlarmSound::preview()
{
    Sound &sound = *m_services.sound;
    // Without an audio output no file can be heard, so the file is kept for when there is one.
    if (const QString error = sound.openDevice(); !error.isEmpty()) {
        m_services.messages->standardError(error);
        return;
    }
    // An empty string means success, so play is tried only after open succeeded. A failure falls
    // back to WindowsDefault, not to the previous choice.
    QString error = sound.open(m_soundFile);
    if (error.isEmpty())
        error = sound.play();
    if (error.isEmpty())
        return;
    sound.beep();
    m_services.messages->error(refusal);
    m_soundFile.clear();
    m_soundIndex = WindowsDefault;
    setChecks();
}

bool AlarmSound::playAlarmSound()
{
    switch (m_soundIndex) {
    case WindowsDefault:
        m_services.sound->beep();
        return true;
    case CustomSound: {
        m_services.cursor->hourglass();
        QString error = m_services.sound->open(m_soundFile);
        if (error.isEmpty())
            error = m_services.sound->play();
        // The cursor is restored before any error box appears.
        m_services.cursor->normal();
        if (error.isEmpty())
            return true;
        m_services.messages->standardError(error);
        // The scheduler then plays no further sound in the same tick.
        return false;
    }
    // NoSound ends here: silence counts as played, not as a failure.
    default:
        return true;
    }
}

void AlarmSound::setChecks()
{
    // Sets every item, so the mark of the old choice goes as the new one appears.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->setChecked(i == m_soundIndex);
}
