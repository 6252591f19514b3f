// Replace All as a person runs it: the program started on 100 formatted notes of about 65000
// bytes, every note window shown, one word replaced wherever it occurs (back and forth, so that
// every run replaces as many). In the same run the peer: a stream editor rewriting the same
// words in place in the same note files, as `sed -i` does, which reads and writes each file
// whole and touches no layout at all.
// A run lasts until the program is ready again: the layout of every text somebody can see is
// done; the notes under others wait for theirs until they show, as they would for a person.
// Run: replace_bench [--benchmark_filter=...]; QT_QPA_PLATFORM=xcb with a display of its own
// under a window manager measures the notes as they lie over each other on a real X server.
#include "bench/bench_notes.h"
#include "bench/bench_program.h"
#include "output/note_search.h"
#include "platform/text/background_layout.h"
#include "shell/windows/searchable_note_windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QString words[] = {QStringLiteral("word"), QStringLiteral("term")};

const std::vector<QByteArray> &hundredNotes(bool shown = true)
{
    static std::vector<QByteArray> notes[2];
    std::vector<QByteArray> &kind = notes[shown];
    for (int n = static_cast<int>(kind.size()) + 1; n <= 100; ++n)
        kind.push_back(BenchNotes::formattedNote(n, shown));
    return kind;
}

// The editors lay a long text out bit by bit while idle, as far as somebody can see it; Qt
// starts that a few milliseconds after an edit. Returns the nanoseconds on `clock` at which
// the last of it was done, once nothing more has started for a while after it.
qint64 finishLayout(const QElapsedTimer &clock)
{
    QApplication::processEvents();
    qint64 done = clock.nsecsElapsed();
    while (clock.nsecsElapsed() - done < 50'000'000) {
        QApplication::processEvents();
        if (BackgroundLayout::busy()) {
            while (BackgroundLayout::busy())
                QApplication::processEvents();
            done = clock.nsecsElapsed();
        }
    }
    return done;
}

// range(0) 1: every note shown, lying over each other; 0: every note hidden.
void BM_ReplaceAll100FormattedNotes(benchmark::State &state)
{
    BenchProgram program(hundredNotes(state.range(0) != 0));
    program.start();
    SearchableNoteWindows notes(program.context->table, *program.main);
    QElapsedTimer clock;
    clock.start();
    finishLayout(clock);
    NoteSearch search(notes);
    int expected = -1;
    int i = 0;
    for (auto _ : state) {
        const SearchOptions options{words[i % 2], SearchOptions::Direction::Down,
                                    SearchOptions::Case::Match};
        const qint64 start = clock.nsecsElapsed();
        const int replaced = search.replaceAll(options, words[(i + 1) % 2]);
        state.SetIterationTime(double(finishLayout(clock) - start) / 1e9);
        if (expected < 0)
            expected = replaced;
        if (replaced != expected || replaced == 0) {
            state.SkipWithError("a run replaced another count than the first");
            break;
        }
        ++i;
    }
    state.counters["replaced"] = expected;
}
BENCHMARK(BM_ReplaceAll100FormattedNotes)
    ->ArgName("shown")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

void BM_SedInPlace100NoteFiles(benchmark::State &state)
{
    const QString sed = QStandardPaths::findExecutable(QStringLiteral("sed"));
    if (sed.isEmpty()) {
        state.SkipWithError("no sed on the PATH");
        return;
    }
    QTemporaryDir dir;
    QStringList files;
    const std::vector<QByteArray> &notes = hundredNotes();
    for (size_t n = 1; n <= notes.size(); ++n) {
        const QString name = QString::number(n) + QStringLiteral(".HQN");
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(notes[n - 1]) != notes[n - 1].size())
            std::abort();
        files << name;
    }
    int i = 0;
    for (auto _ : state) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(sed,
                QStringList{QStringLiteral("-i"),
                            QStringLiteral("s/%1/%2/g").arg(words[i % 2], words[(i + 1) % 2])} +
                    files);
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("sed failed");
            break;
        }
        ++i;
    }
}
BENCHMARK(BM_SedInPlace100NoteFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
