// What the main timer costs: a tick in the same minute as the last one (the clock's minute text
// against the last tick's), and a tick of a new minute, which scans every note's alarm. Both run
// over 1 and 100 notes with alarms that are not due; "allocations" counts the heap allocations
// of one tick, which must not grow with the notes. Run: alarm_bench [--benchmark_filter=...]
#include "alarm/alarm_host.h"
#include "alarm/alarm_scheduler.h"
#include "alarm/alarm_sound.h"
#include "platform/services/services.h"

#include <QCoreApplication>

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> g_allocations{0};

class BenchClock : public Clock
{
public:
    DateTime now() const override { return m_now; }
    DateTime m_now = DateTime::encode(2026, 12, 14, 8, 0, 30, 0);
};

class BenchHost : public AlarmHost
{
public:
    explicit BenchHost(int notes)
    {
        // Every note has an alarm, none of them due: each one is read and compared.
        for (int n = 0; n < notes; ++n)
            alarms.push_back(DateTime::encode(2027, 1 + n % 12, 1 + n % 28, n % 24, n % 60, 1, 1));
    }
    int noteCount() const override { return int(alarms.size()); }
    DateTime noteAlarm(int n) const override { return alarms[std::size_t(n - 1)]; }
    QString noteRepeat(int) const override { return QStringLiteral("00000000"); }
    void setNoteAlarm(int n, DateTime alarm) override { alarms[std::size_t(n - 1)] = alarm; }
    void bringToFront(int) override { ++fired; }
    void showDateTime(const QString &date, const QString &time) override
    {
        shown = date.size() + time.size();
    }

    std::vector<DateTime> alarms;
    int fired = 0;
    qsizetype shown = 0;
};

struct Bench
{
    explicit Bench(int notes) : host(notes)
    {
        auto c = std::make_unique<BenchClock>();
        clock = c.get();
        services.clock = std::move(c);
        scheduler.start();
        scheduler.tmrMainTimer();
    }

    BenchClock *clock = nullptr;
    Services services;
    std::uint8_t soundIndex = AlarmSound::WindowsDefault;
    QString soundFile;
    // Nothing fires, so the sound's menu items are never looked at.
    AlarmSound sound{soundIndex, soundFile, services, AlarmSound::Items{}, {}};
    BenchHost host;
    AlarmScheduler scheduler{host, services, sound};
};

void BM_TickInTheSameMinute(benchmark::State &state)
{
    Bench b(int(state.range(0)));
    const long before = g_allocations;
    for (auto _ : state)
        b.scheduler.tmrMainTimer();
    state.counters["allocations"] =
        benchmark::Counter(double(g_allocations - before), benchmark::Counter::kAvgIterations);
    if (b.host.fired != 0)
        state.SkipWithError("an alarm fired");
}
BENCHMARK(BM_TickInTheSameMinute)->Arg(1)->Arg(100);

void BM_MinuteScan(benchmark::State &state)
{
    Bench b(int(state.range(0)));
    // Every tick is in another minute than the one before.
    const DateTime minutes[] = {DateTime::encode(2026, 12, 14, 8, 1, 0, 0),
                                DateTime::encode(2026, 12, 14, 8, 2, 0, 0)};
    int i = 0;
    const long before = g_allocations;
    for (auto _ : state) {
        b.clock->m_now = minutes[i ^= 1];
        b.scheduler.tmrMainTimer();
    }
    state.counters["allocations"] =
        benchmark::Counter(double(g_allocations - before), benchmark::Counter::kAvgIterations);
    if (b.host.fired != 0)
        state.SkipWithError("an alarm fired");
}
BENCHMARK(BM_MinuteScan)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

void *operator new(std::size_t size)
{
    ++g_allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
