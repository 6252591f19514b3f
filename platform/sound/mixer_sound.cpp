#include "platform/sound/mixer_sound.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>

namespace {

QString sdlError()
{
    return QString::fromUtf8(SDL_GetError());
}

bool isMidiName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mid") || suffix == QLatin1String("midi") ||
           suffix == QLatin1String("rmi");
}

// The synthesizer takes any file without complaint and then plays silence, so a MIDI file is
// recognised by its header here: a standard MIDI file, or one wrapped in RIFF.
bool hasMidiHeader(SDL_RWops *rw)
{
    char head[12] = {};
    const size_t got = SDL_RWread(rw, head, 1, sizeof head);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    if (got >= 4 && memcmp(head, "MThd", 4) == 0)
        return true;
    return got == sizeof head && memcmp(head, "RIFF", 4) == 0 && memcmp(head + 8, "RMID", 4) == 0;
}

} // namespace

MixerSound::MixerSound() = default;

MixerSound::~MixerSound()
{
    close();
    if (m_deviceOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void MixerSound::beep()
{
    m_system.beep();
}

QString MixerSound::soundFont()
{
    // Debian's alternative "default-GM" names whichever General MIDI font is installed.
    for (const char *name : {"sounds/sf2/default-GM.sf2", "sounds/sf2/TimGM6mb.sf2",
                             "sounds/sf2/FluidR3_GM.sf2", "sounds/sf3/default-GM.sf3"}) {
        QString path =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString MixerSound::openDevice()
{
    if (m_deviceOpen)
        return {};
    // The program has its own handling of SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
        return sdlError();
    Mix_Init(MIX_INIT_MID);
    // A font set here would take precedence over the person's own choice.
    if (const QString font = soundFont();
        !font.isEmpty() && qEnvironmentVariableIsEmpty("SDL_SOUNDFONTS"))
        Mix_SetSoundFonts(QFile::encodeName(font).constData());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) < 0) {
        const QString error = sdlError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    m_deviceOpen = true;
    return {};
}

QString MixerSound::open(const QString &path)
{
    close();
    if (QString error = openDevice(); !error.isEmpty())
        return error;
    if (path.isEmpty())
        return QStringLiteral("No sound file was chosen.");
    SDL_RWops *rw = SDL_RWFromFile(QFile::encodeName(path).constData(), "rb");
    if (!rw)
        return sdlError();
    const bool midi = isMidiName(path);
    if (midi && !hasMidiHeader(rw)) {
        SDL_RWclose(rw);
        return QStringLiteral("Unknown MIDI format");
    }
    m_music = Mix_LoadMUSType_RW(rw, midi ? MUS_MID : MUS_WAV, 1);
    return m_music ? QString() : sdlError();
}

QString MixerSound::play()
{
    if (!m_music)
        return QStringLiteral("No sound file is open.");
    if (Mix_PlayMusic(m_music, 0) < 0)
        return sdlError();
    return {};
}

bool MixerSound::isPlaying() const
{
    return m_music && Mix_PlayingMusic() != 0;
}

void MixerSound::close()
{
    if (!m_music)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
}
