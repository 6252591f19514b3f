#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cmath>

// Small real sound files, made on the spot.
namespace SoundFiles {

// A mono 16-bit 440 Hz tone.
inline QByteArray wave(double seconds)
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
inline QByteArray midi(double seconds)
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

} // namespace SoundFiles
