// Start-up (every note window built) and Save All on folders of large formatted notes.
#include "bench/bench_notes.h"
#include "bench/bench_program.h"
#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/files/document_io.h"
#include "platform/text/document_lines.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "store/note_trailer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <set>
#include <sys/resource.h>

namespace {

using BenchNotes::formattedNote;

// The first `count` notes, made once for every run.
std::vector<QByteArray> formattedNotes(int count, bool shown)
{
    static std::vector<QByteArray> cache[2];
    std::vector<QByteArray> &notesOfKind = cache[shown];
    while (static_cast<int>(notesOfKind.size()) < count)
        notesOfKind.push_back(formattedNote(static_cast<int>(notesOfKind.size()) + 1, shown));
    return {notesOfKind.begin(), notesOfKind.begin() + count};
}

// The main window is made and started by each benchmark, as part of what it measures.
struct Run : BenchProgram
{
    explicit Run(int notes, bool shown = true) : BenchProgram(formattedNotes(notes, shown)) {}
};

void maxRss(benchmark::State &state)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

// range(1): 1 when the notes are shown, 0 when they were saved hidden.
void BM_StartUp(benchmark::State &state)
{
    int notes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Run run(notes, state.range(1) != 0);
        state.ResumeTiming();
        run.main = std::make_unique<MainWindow>(*run.context);
        run.main->start();
        QApplication::processEvents();
        state.PauseTiming();
        if (run.context->table.noteCount() != notes)
            state.SkipWithError("not every note was loaded");
        run.main.reset();
        state.ResumeTiming();
    }
    maxRss(state);
}
BENCHMARK(BM_StartUp)
    ->ArgsProduct({{10, 50, 100}, {1, 0}})
    ->ArgNames({"notes", "shown"})
    ->Unit(benchmark::kMillisecond);

// Tells the benchmarks when an event has been handled to the end: a paint is on screen once its
// handler returned, whatever the event loop goes on to do in the same turn.
class BenchApplication : public QApplication
{
public:
    using QApplication::QApplication;
    std::function<void(QObject *, QEvent::Type)> handled;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool result = QApplication::notify(receiver, event);
        if (handled)
            handled(receiver, type);
        return result;
    }
};

BenchApplication *benchApp()
{
    return static_cast<BenchApplication *>(QCoreApplication::instance());
}

// A key typed into the first note, as the window system hands it over, either at once when
// start-up returns to the event loop (range(1) 0: nothing painted yet) or as soon as the main
// window is on screen (1): from then until the letter is painted, with everything start-up left
// to do meanwhile (painting the windows, the rest of the notes' layouts).
void BM_FirstKey(benchmark::State &state)
{
    int notes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Run run(notes);
        run.main = std::make_unique<MainWindow>(*run.context);
        run.main->start();
        NoteEditor *editor = run.main->noteWindow(1)->txtNote();
        bool mainPainted = false;
        bool changed = false;
        qint64 paintedAt = -1;
        QElapsedTimer clock;
        QObject::connect(editor, &QTextEdit::textChanged, [&] { changed = true; });
        benchApp()->handled = [&](QObject *receiver, QEvent::Type type) {
            if (type != QEvent::Paint)
                return;
            if (receiver == run.main.get())
                mainPainted = true;
            else if (receiver == editor->viewport() && changed && paintedAt < 0)
                paintedAt = clock.nsecsElapsed();
        };
        while (state.range(1) != 0 && !mainPainted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        clock.start();
        QCoreApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_X,
                                                          Qt::NoModifier, QStringLiteral("x")));
        QCoreApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_X,
                                                          Qt::NoModifier, QStringLiteral("x")));
        while (paintedAt < 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchApp()->handled = nullptr;
        state.SetIterationTime(static_cast<double>(paintedAt) / 1e9);
        if (!editor->document()->toPlainText().contains(QLatin1Char('x')))
            state.SkipWithError("the key was lost");
        run.main.reset();
    }
}
BENCHMARK(BM_FirstKey)
    ->ArgsProduct({{10, 100}, {0, 1}})
    ->ArgNames({"notes", "shown"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a person waits for: from the start until every window, each note and the main window, is
// on the screen and has painted itself once. StartUp returns while a window manager is still
// framing and mapping the windows it was handed.
void BM_OnScreen(benchmark::State &state)
{
    const std::size_t windows = static_cast<std::size_t>(state.range(0)) + 1;
    for (auto _ : state) {
        state.PauseTiming();
        Run run(static_cast<int>(state.range(0)));
        std::set<QWidget *> painted;
        benchApp()->handled = [&](QObject *receiver, QEvent::Type type) {
            if (type == QEvent::Paint && receiver->isWidgetType())
                painted.insert(static_cast<QWidget *>(receiver)->window());
        };
        // Wakes the loop now and then, so that a window that never paints ends the run.
        QTimer tick;
        tick.start(100);
        QDeadlineTimer deadline(30000);
        state.ResumeTiming();
        run.main = std::make_unique<MainWindow>(*run.context);
        run.main->start();
        while (painted.size() < windows && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        benchApp()->handled = nullptr;
        if (painted.size() < windows)
            state.SkipWithError("not every window was painted");
        run.main.reset();
        state.ResumeTiming();
    }
    maxRss(state);
}
BENCHMARK(BM_OnScreen)->Arg(10)->Arg(100)->ArgName("notes")->Unit(benchmark::kMillisecond);

void BM_SaveAll(benchmark::State &state)
{
    int notes = static_cast<int>(state.range(0));
    Run run(notes);
    run.main = std::make_unique<MainWindow>(*run.context);
    run.main->start();
    for (auto _ : state)
        run.main->saveAllNotes();
    maxRss(state);
}
BENCHMARK(BM_SaveAll)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A display of its own (QT_QPA_PLATFORM=xcb under Xvfb) measures what a desktop does.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
