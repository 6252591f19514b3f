// Start-up (renumbering and loading) and Save All of a few notes in a program folder that also
// holds many files of others: the case-blind look-ups must not list the folder each time.
#include "platform/files/folder_files.h"
#include "platform/services/clock.h"
#include "store/note.h"
#include "store/note_folder.h"
#include "store/note_table.h"
#include "store/program_state.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

class FixedClock : public Clock
{
public:
    DateTime now() const override { return DateTime::encode(2026, 12, 21, 10, 0, 0, 0); }
};

// One folder per count of foreign files, made once.
QString folderWith(int foreign)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto &dir = folders[foreign];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < foreign; ++i) {
            QFile f(dir->filePath(QStringLiteral("photo%1.jpg").arg(i)));
            if (!f.open(QIODevice::WriteOnly))
                std::abort();
        }
    }
    return dir->path();
}

// Twenty notes with gaps in their numbers (2, 4, ... 40), as a start-up finds them.
void putNotes(const QString &folder)
{
    for (const QString &name :
         QDir(folder).entryList({QStringLiteral("*.HQN"), QStringLiteral("*.hqn")}, QDir::Files))
        QFile::remove(QDir(folder).filePath(name));
    for (int n = 1; n <= 20; ++n) {
        QFile f(QDir(folder).filePath(QStringLiteral("%1.HQN").arg(2 * n)));
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write("{\\rtf1\\ansi Note " + QByteArray::number(n) +
                "\\par\n\\{*  10  20 400 3000202612211000190001010101000000001*\\}\\par\n}");
    }
}

struct Store
{
    FixedClock clock;
    ProgramState state;
    NoteTable table;
    FolderFiles files;
    NoteFolder folder;

    explicit Store(const QString &path) : files(path), folder(files, table, state, clock) {}
    // As the program starts.
    int startUp()
    {
        FolderFiles::Listing listing(files);
        folder.renumber();
        folder.countFiles();
        return folder.loadAll(QTextDocument()).loaded;
    }
};

void BM_StartUpAmongForeignFiles(benchmark::State &state)
{
    const QString folder = folderWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        putNotes(folder);
        Store store(folder);
        state.ResumeTiming();
        if (store.startUp() != 20)
            state.SkipWithError("not every note was loaded");
    }
}
BENCHMARK(BM_StartUpAmongForeignFiles)
    ->Arg(0)
    ->Arg(100000)
    ->ArgName("foreign")
    ->Unit(benchmark::kMillisecond);

void BM_SaveAllAmongForeignFiles(benchmark::State &state)
{
    const QString folder = folderWith(static_cast<int>(state.range(0)));
    putNotes(folder);
    Store store(folder);
    store.startUp();
    // An emptied first note moves every other one down a number in each save.
    for (auto _ : state) {
        store.table.note(1).document().setPlainText(
            state.iterations() % 2 ? QString() : QStringLiteral("back"));
        if (!store.folder.saveAll())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveAllAmongForeignFiles)
    ->Arg(0)
    ->Arg(100000)
    ->ArgName("foreign")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
