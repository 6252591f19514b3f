// What an alarm costs before its sound is heard: opening and starting a wave and a MIDI file
// (the MIDI synthesizer loads its sound font at every opening), and moving a fired repeating
// alarm on to its next weekday. The audio output is the dummy one unless SDL_AUDIODRIVER says
// otherwise. Run: sound_bench [--benchmark_filter=...]
#include "alarm/adjust_repeat_alarm_date.h"
#include "platform/sound/mixer_sound.h"
#include "tests/support/sound_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void openAndPlay(benchmark::State &state, const char *name, const QByteArray &bytes)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QLatin1String(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the sound file");
        return;
    }
    file.close();
    MixerSound sound;
    if (const QString error = sound.openDevice(); !error.isEmpty()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        QString error = sound.open(file.fileName());
        if (error.isEmpty())
            error = sound.play();
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
}

void BM_OpenAndPlayWave(benchmark::State &state)
{
    openAndPlay(state, "alarm.WAV", SoundFiles::wave(5));
}
BENCHMARK(BM_OpenAndPlayWave)->Unit(benchmark::kMillisecond);

void BM_OpenAndPlayMidi(benchmark::State &state)
{
    openAndPlay(state, "alarm.MID", SoundFiles::midi(5));
}
BENCHMARK(BM_OpenAndPlayMidi)->Unit(benchmark::kMillisecond);

void BM_AlarmAfterFiring(benchmark::State &state)
{
    const QString mondayAndFriday = QStringLiteral("10100010");
    const DateTime now = DateTime::encode(2026, 12, 14, 8, 0, 0, 0);
    DateTime alarm = now;
    for (auto _ : state) {
        alarm = alarmAfterFiring(alarm, mondayAndFriday, now);
        benchmark::DoNotOptimize(alarm);
    }
}
BENCHMARK(BM_AlarmAfterFiring);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
