/*
 * Opens and plays wave and MIDI files through MixerSound without needing a real sound device. The
 * SDL output is chosen by environment variables: the fixture selects the dummy driver, and single
 * tests switch to the disk driver or to a name that does not exist before a device is opened. The
 * calls under test report success as an empty string and failure as a text, so most checks compare
 * with QString().
 */
#include "platform/sound/mixer_sound.h"

#include "tests/support/sound_files.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using SoundFiles::midi;
using SoundFiles::wave;

const QByteArray notASound = "Remember the milk.\r\nAnd the eggs.\r\n";

// The condition is tested before the deadline, so it runs at least once even with a wait of zero
// milliseconds.
template <typename F> bool waitFor(F condition, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

class MixerSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Must be set before a test opens its device, since the driver is picked at that moment.
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a driver left set here would carry over
        // into later tests.
        qunsetenv("SDL_AUDIODRIVER");
        qunsetenv("SDL_DISKAUDIOFILE");
    }

    // Returns the full path. The file is closed when f goes out of scope, so its bytes are on disk
    // before the caller opens it.
    QString put(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return f.fileName();
    }

    QTemporaryDir dir;
};

TEST_F(MixerSoundTest, waveAndMidiFilesAreHeardWhilePlayReturnsAtOnce)
{
    // MIDI needs a sound font to be heard, so a machine without one stops here with a clear
    // message and not later at a silent output.
    ASSERT_FALSE(MixerSound::soundFont().isEmpty()) << "no General MIDI sound font installed";
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {{"alarm.WAV", wave(3)}, {"alarm.MID", midi(3)}, {"lower.mid", midi(3)}};
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        // The disk driver writes what the device would sound, at the pace it would sound it.
        const QString output = dir.filePath(QLatin1String(file.name) + QLatin1String(".raw"));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
        // Constructed inside the loop, after the variables are set, so each file gets its own
        // device and its own output file.
        MixerSound sound;
        ASSERT_EQ(sound.open(put(QLatin1String(file.name), file.bytes)), QString());
        ASSERT_EQ(sound.play(), QString());
        // A three-second sound still plays once play has returned.
        EXPECT_TRUE(sound.isPlaying());
        EXPECT_TRUE(waitFor([&] {
            QFile f(output);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QByteArray written = f.readAll();
            // True once at least one byte is not zero. An empty file compares 0 with 0 and keeps
            // the wait going.
            return written.count('\0') < written.size();
        })) << "nothing but silence reached the device";
    }
}

TEST_F(MixerSoundTest, aFileThatIsNotASoundIsRefusedWhenItIsOpened)
{
    // One object serves all the rows, so a refused file must also leave it unable to play.
    MixerSound sound;
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"notes.WAV", notASound},
        {"notes.MID", notASound},
        {"empty.WAV", {}},
        // The name chooses the device, as it always did.
        {"tune.WAV", midi(1)},
        {"beep.MID", wave(1)},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_NE(sound.open(put(QLatin1String(file.name), file.bytes)), QString());
        EXPECT_NE(sound.play(), QString());
        EXPECT_FALSE(sound.isPlaying());
    }
    EXPECT_NE(sound.open(dir.filePath(QStringLiteral("gone.WAV"))), QString());
    EXPECT_NE(sound.open(QString()), QString());
}

TEST_F(MixerSoundTest, openingASecondSoundClosesTheFirst)
{
    MixerSound sound;
    // Five seconds are long enough for the sound to be still playing when the next file is opened.
    ASSERT_EQ(sound.open(put(QStringLiteral("first.WAV"), wave(5))), QString());
    ASSERT_EQ(sound.play(), QString());
    ASSERT_TRUE(sound.isPlaying());

    // Opening alone silences the first sound; the second stays quiet until play is called.
    ASSERT_EQ(sound.open(put(QStringLiteral("second.MID"), midi(5))), QString());
    EXPECT_FALSE(sound.isPlaying());
    ASSERT_EQ(sound.play(), QString());
    EXPECT_TRUE(sound.isPlaying());

    // A refused file leaves nothing open, not the sound before it.
    EXPECT_NE(sound.open(put(QStringLiteral("notes.WAV"), notASound)), QString());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_NE(sound.play(), QString());
}

TEST_F(MixerSoundTest, withoutAnAudioOutputEachOpeningSaysWhyUntilThereIsOne)
{
    const QString file = put(QStringLiteral("alarm.WAV"), wave(1));
    qputenv("SDL_AUDIODRIVER", "no-such-output");
    MixerSound sound;
    const QString why = sound.openDevice();
    EXPECT_NE(why, QString());
    // Opening a file tries the device again and passes on the same reason.
    EXPECT_EQ(sound.open(file), why);

    qputenv("SDL_AUDIODRIVER", "dummy");
    // The same object recovers once a driver is available; it need not be built anew.
    EXPECT_EQ(sound.openDevice(), QString());
    EXPECT_EQ(sound.open(file), QString());
    EXPECT_EQ(sound.play(), QString());
}

} // namespace
