#pragma once

#include "platform/services/sound.h"
#include "platform/sound/system_sound.h"

struct _Mix_Music;

// Sound files through SDL_mixer: wave files, and MIDI files through FluidSynth with a General
// MIDI sound font of the system. As with the classic media player, the name chooses the device:
// ".MID" (and ".RMI") go to the MIDI synthesizer, every other file to the wave player, which
// refuses what is not a wave file. The audio output is opened with the first sound and kept to
// the end; when it cannot be opened the next sound tries again, so an output that appears later
// serves.
class MixerSound : public Sound
{
public:
    MixerSound();
    ~MixerSound() override;
    MixerSound(const MixerSound &) = delete;
    MixerSound &operator=(const MixerSound &) = delete;

    void beep() override;
    QString openDevice() override;
    QString open(const QString &path) override;
    QString play() override;

    bool isPlaying() const;
    // The sound font the MIDI synthesizer loads unless SDL_SOUNDFONTS names one; empty when the
    // system has none.
    static QString soundFont();

private:
    void close();

    SystemSound m_system;
    _Mix_Music *m_music = nullptr;
    bool m_deviceOpen = false;
};
