// Replace All as a person runs it: the program started on 100 formatted notes of about 65000
// bytes, every note window shown, one word replaced wherever it occurs (back and forth, so that
// every run replaces as many). In the same run the peer: a stream editor rewriting the same
// words in place in the same note files, as `sed -i` does, which reads and writes each file
// whole and touches no layout at all.
// Run: replace_bench [--benchmark_filter=...]; QT_QPA_PLATFORM=xcb with a display of its own
// measures the layout of shown windows on a real X server.
#include "bench/bench_notes.h"
#include "bench/bench_program.h"
#include "output/note_search.h"
#include "shell/windows/searchable_note_windows.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QString words[] = {QStringLiteral("word"), QStringLiteral("term")};

const std::vector<QByteArray> &hundredNotes()
{
    static std::vector<QByteArray> notes;
    for (int n = static_cast<int>(notes.size()) + 1; n <= 100; ++n)
        notes.push_back(BenchNotes::formattedNote(n));
    return notes;
}

// The editors lay a long text out bit by bit while idle; this finishes it, so that a run pays
// for the layout it causes and not for what was left over.
void finishLayout(SearchableNotes &notes)
{
    for (int n = 1; n <= notes.noteCount(); ++n)
        notes.editor(n)->document()->pageCount();
}

void BM_ReplaceAll100FormattedNotes(benchmark::State &state)
{
    BenchProgram program(hundredNotes());
    program.start();
    SearchableNoteWindows notes(program.context->table, *program.main);
    QApplication::processEvents();
    finishLayout(notes);
    NoteSearch search(notes);
    int expected = -1;
    int i = 0;
    for (auto _ : state) {
        const SearchOptions options{words[i % 2], SearchOptions::Direction::Down,
                                    SearchOptions::Case::Match};
        const int replaced = search.replaceAll(options, words[(i + 1) % 2]);
        QApplication::processEvents();
        finishLayout(notes);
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
BENCHMARK(BM_ReplaceAll100FormattedNotes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
