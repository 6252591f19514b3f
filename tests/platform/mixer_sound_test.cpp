#include "platform/mixer_sound.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A mono 16-bit tone.
QByteArray wave(double seconds)
{
    const int rate = 8000;
    const int samples = int(seconds * rate);
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate)), data.data() + 2 * i);
    auto le32 = [](quint32 v) {
        QByteArray b(4, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b(2, Qt::Uninitialized);
        qToLittleEndian(v, b.data());
        return b;
    };
    return "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
           le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) + data;
}

// A standard MIDI file of one held note: 96 ticks a quarter at 120 beats a minute.
QByteArray midi(double seconds)
{
    auto be32 = [](quint32 v) {
        QByteArray b(4, Qt::Uninitialized);
        qToBigEndian(v, b.data());
        return b;
    };
    auto quantity = [](quint32 v) {
        QByteArray b(1, char(v & 0x7F));
        while (v >>= 7)
            b.prepend(char(0x80 | (v & 0x7F)));
        return b;
    };
    const QByteArray track = QByteArray("\x00\x90\x45\x64", 4) + quantity(quint32(seconds * 192)) +
                             QByteArray("\x80\x45\x00\x00\xFF\x2F\x00", 7);
    return "MThd" + be32(6) + QByteArray("\x00\x00\x00\x01\x00\x60", 6) + "MTrk" +
           be32(track.size()) + track;
}

const QByteArray notASound = "Remember the milk.\r\nAnd the eggs.\r\n";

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
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
    void TearDown() override
    {
        qunsetenv("SDL_AUDIODRIVER");
        qunsetenv("SDL_DISKAUDIOFILE");
    }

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
            return written.count('\0') < written.size();
        })) << "nothing but silence reached the device";
    }
}

TEST_F(MixerSoundTest, aFileThatIsNotASoundIsRefusedWhenItIsOpened)
{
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
    ASSERT_EQ(sound.open(put(QStringLiteral("first.WAV"), wave(5))), QString());
    ASSERT_EQ(sound.play(), QString());
    ASSERT_TRUE(sound.isPlaying());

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
    EXPECT_EQ(sound.open(file), why);

    qputenv("SDL_AUDIODRIVER", "dummy");
    EXPECT_EQ(sound.openDevice(), QString());
    EXPECT_EQ(sound.open(file), QString());
    EXPECT_EQ(sound.play(), QString());
}

} // namespace
