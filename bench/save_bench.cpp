// The full saves of the program with its notes shown: Save All, and the save at shutdown (the
// main window's close, as a session's end or SIGTERM runs it), on two folders: 100 formatted
// notes of about 65000 bytes, and one note of 10 MB in short paragraphs (the cost that grows
// with the paragraphs). Each is measured against the floor the disk sets: writing the same bytes
// into as many files, with one fsync a file, each renamed over the one before, and one fsync of
// the folder after the last. The folders are made in the system's temporary
// folder; TMPDIR moves them to the disk to measure.
// Run: save_bench [--benchmark_filter=...]
#include "bench/bench_notes.h"
#include "bench/bench_program.h"
#include "platform/files/document_io.h"
#include "platform/text/document_lines.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "store/note_trailer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <vector>

namespace {

using BenchNotes::formattedNote;
using BenchNotes::trailerLine;

enum class Folder
{
    HundredNotes,
    OneLargeNote
};

// 10 MB in lines of about 40 characters, a list or a log pasted into one note.
QByteArray largeNote()
{
    QString text;
    for (int i = 0; text.size() < 10'000'000; ++i)
        text += QStringLiteral("Line %1 of the list, with a few words\n").arg(i);
    text += trailerLine(1);
    QTextDocument doc;
    doc.setPlainText(text);
    return DocumentIo::saveRtf(doc);
}

const std::vector<QByteArray> &folderNotes(Folder kind)
{
    static std::map<Folder, std::vector<QByteArray>> cache;
    std::vector<QByteArray> &notes = cache[kind];
    if (notes.empty()) {
        if (kind == Folder::HundredNotes) {
            for (int n = 1; n <= 100; ++n)
                notes.push_back(formattedNote(n));
        } else {
            notes.push_back(largeNote());
        }
    }
    return notes;
}

struct Program : BenchProgram
{
    explicit Program(Folder kind) : BenchProgram(folderNotes(kind)) { start(); }

    qint64 noteBytes() const
    {
        qint64 total = 0;
        for (const QFileInfo &f : QDir(dir.path()).entryInfoList({QStringLiteral("*.HQN")}))
            total += f.size();
        return total;
    }
};

void reportBytes(benchmark::State &state, qint64 bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = double(bytes) / 1e6;
}

void BM_SaveAll(benchmark::State &state)
{
    Program program(static_cast<Folder>(state.range(0)));
    for (auto _ : state)
        program.main->saveAllNotes();
    reportBytes(state, program.noteBytes());
}

void BM_ShutdownSave(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>(static_cast<Folder>(state.range(0)));
        state.ResumeTiming();
        program->main->close();
        state.PauseTiming();
        if (!program->context->state.closingDown)
            state.SkipWithError("the main window did not close");
        bytes = program->noteBytes();
        program.reset();
        state.ResumeTiming();
    }
    reportBytes(state, bytes);
}

// The same number of files and bytes as a full save writes, each file written whole and
// flushed to the disk once, then renamed over the one before, as a safe save must, and the
// folder synced so that the new names last.
void BM_DiskFloor(benchmark::State &state)
{
    Program program(static_cast<Folder>(state.range(0)));
    program.main->saveAllNotes();
    struct File
    {
        QByteArray name;
        QByteArray bytes;
    };
    std::vector<File> files;
    for (const QFileInfo &f : QDir(program.dir.path()).entryInfoList({QStringLiteral("*.HQN")})) {
        QFile in(f.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly))
            std::abort();
        files.push_back({QFile::encodeName(f.absoluteFilePath()), in.readAll()});
    }
    // Over the notes' own files: the file system's cost of a new file depends on the files that
    // went before it in the folder, so the floor replaces the same ones as the save.
    const QByteArray folder = QFile::encodeName(program.dir.path());
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const File &file : files) {
            const QByteArray temporary = file.name + ".new";
            int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 ||
                ::write(fd, file.bytes.constData(), size_t(file.bytes.size())) !=
                    file.bytes.size() ||
                ::fsync(fd) != 0 || ::close(fd) != 0 ||
                ::rename(temporary.constData(), file.name.constData()) != 0)
                std::abort();
            bytes += file.bytes.size();
        }
        // The new names last only once the folder is synced, once for them all.
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
        if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0)
            std::abort();
    }
    reportBytes(state, bytes);
}

void folders(benchmark::internal::Benchmark *b)
{
    b->ArgName("one_large_note")
        ->Arg(int(Folder::HundredNotes))
        ->Arg(int(Folder::OneLargeNote))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

BENCHMARK(BM_DiskFloor)->Apply(folders);
BENCHMARK(BM_SaveAll)->Apply(folders);
BENCHMARK(BM_ShutdownSave)->Apply(folders)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
