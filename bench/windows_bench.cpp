// Show All, Cascade All and moving between notes with 99 notes, on the offscreen platform: the
// time of the command and of the window events it causes.
#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/files/settings_store.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "shell/startup/real_services.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One program with 99 notes, which the benchmarks share. The constructor does all the setup, so
// none of it falls into a timed loop.
class Program
{
public:
    Program()
        : m_context(m_dir.path(), realServices(),
                    std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("Notes.conf")))),
          m_main(m_context)
    {
        m_main.start();
        // Counts by the table, so notes already there after start() are topped up to 99 rather
        // than added to.
        while (m_context.table.noteCount() < 99)
            m_main.newQuickNote();
        for (int n = 1; n <= 99; ++n)
            m_main.noteWindow(n)->txtNote()->setPlainText(
                QStringLiteral("Note %1\nwith a second line of text").arg(n));
        // Handles the events that creating and filling the notes left behind, which would
        // otherwise count against the first timed pass.
        QApplication::processEvents();
    }

    MainWindow &main() { return m_main; }

private:
    // Members are built in this order and destroyed in reverse: the context needs the folder's
    // path, and the window needs the context.
    QTemporaryDir m_dir;
    AppContext m_context;
    MainWindow m_main;
};

// Built on the first call, which must come after main() has made the QApplication, since widgets
// need one. State carries over from one benchmark to the next.
Program &program()
{
    static Program *p = new Program; // lives to the end, with the application
    return *p;
}

void BM_ShowAll99Notes(benchmark::State &state)
{
    MainWindow &main = program().main();
    for (auto _ : state) {
        state.PauseTiming();
        main.hideAllNotes();
        // The hide events are handled while the clock is stopped; left queued, they would be
        // charged to showing.
        QApplication::processEvents();
        state.ResumeTiming();
        main.showAllNotes();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShowAll99Notes)->Unit(benchmark::kMillisecond);

void BM_CascadeAll99Notes(benchmark::State &state)
{
    MainWindow &main = program().main();
    // Nothing is reset between passes, so from the second on each cascade starts from the
    // arrangement the previous one left.
    for (auto _ : state) {
        main.cascadeAllNotes();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CascadeAll99Notes)->Unit(benchmark::kMillisecond);

void BM_HideAll99Notes(benchmark::State &state)
{
    MainWindow &main = program().main();
    for (auto _ : state) {
        state.PauseTiming();
        main.showAllNotes();
        QApplication::processEvents();
        state.ResumeTiming();
        main.hideAllNotes();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_HideAll99Notes)->Unit(benchmark::kMillisecond);

// Ctrl+Down in the main window: the next note is selected, shown and brought forward.
void BM_NextNoteOf99(benchmark::State &state)
{
    MainWindow &main = program().main();
    main.showAllNotes();
    QApplication::processEvents();
    for (auto _ : state) {
        main.handleKeyRelease(Qt::Key_Down, Qt::ControlModifier);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_NextNoteOf99)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform when constructed; a value already in
    // the environment is overwritten.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
