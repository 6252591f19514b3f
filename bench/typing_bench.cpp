// What a person waits for in a note window shown on screen: a key typed near the start of the
// text (press, release and the repaint that follows), opening the program with the note, and
// switching the scroll bars (which wraps every note anew). Three notes: a typical one of a few
// paragraphs, and the worst a file may hold, 65000 bytes in one paragraph, of sentences and of
// one word (every line then breaks where the width ends, the dearest layout there is). Keys are
// typed with the recovery journal off and on: on, the journal's writes of the growing note fall
// between keys as they do while a person types, and the slowest key shows what one costs.
// Run: typing_bench [--benchmark_filter=...]; with QT_QPA_PLATFORM=xcb on a display of its own.
#include "bench/bench_program.h"
#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/files/document_io.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "shell/startup/recovery_keeper.h"
#include "store/note_trailer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

enum class Note
{
    Typical,      // a title and a dozen paragraphs of a few sentences
    OneParagraph, // 65000 bytes of sentences in one paragraph
    OneWord,      // 65000 bytes without a space: every line breaks where the width ends
};

QByteArray trailerLine()
{
    NoteTrailer t;
    t.bounds = QRect(40, 40, 420, 320);
    t.windowState = 0;
    t.updated = DateTime::encode(2026, 12, 20, 10, 0, 0, 0);
    t.alarm = DateTime::encode(1900, 1, 1, 1, 1, 1, 1);
    t.repeat = QStringLiteral("00000000");
    t.shown = true;
    return t.compose().toLatin1();
}

// Unformatted text, as the program saves a note typed without formatting.
QByteArray noteFile(Note kind)
{
    const QByteArray sentence = "Call the office about the budget for the project tomorrow. ";
    QByteArray text;
    if (kind == Note::Typical) {
        text = "Shopping and calls\r\n";
        for (int p = 0; p < 12; ++p) {
            for (int s = 0; s < 1 + p % 4; ++s)
                text += sentence;
            text += "\r\n";
        }
    } else if (kind == Note::OneParagraph) {
        while (text.size() + sentence.size() <= 65000)
            text += sentence;
    } else {
        text = QByteArray(65000, 'x');
    }
    text += "\r\n" + trailerLine();
    QTextDocument doc;
    doc.setPlainText(QString::fromLatin1(text));
    return DocumentIo::saveRtf(doc);
}

struct Program : BenchProgram
{
    std::unique_ptr<RecoveryKeeper> keeper; // destroyed before the window it watches

    explicit Program(Note kind) : BenchProgram({noteFile(kind)}) {}

    // With a journal, kept in the folder's "journal" as the program keeps one in the state folder.
    void start(bool journal = false)
    {
        main = std::make_unique<MainWindow>(*context);
        if (journal)
            keeper = std::make_unique<RecoveryKeeper>(*main, *context,
                                                      dir.filePath(QStringLiteral("journal")));
        main->start();
        if (keeper)
            keeper->start();
        QApplication::processEvents();
    }

    // Whether the journal holds an entry: the keeper wrote what was typed.
    bool journalWritten() const
    {
        return !QDir(dir.filePath(QStringLiteral("journal")))
                    .entryList({QStringLiteral("*.entry")}, QDir::Files)
                    .isEmpty();
    }

    NoteWindow *note() const { return main->noteWindow(1); }
};

void key(QWidget *target, int code, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void notes(benchmark::internal::Benchmark *b)
{
    b->ArgName("note")
        ->Arg(int(Note::Typical))
        ->Arg(int(Note::OneParagraph))
        ->Arg(int(Note::OneWord))
        ->Unit(benchmark::kMillisecond);
}

// A fast typist: one letter every keyGapMs, each into the text near its start, so that the note
// grows by a character with every key; a key that did not reach the text fails the run. A key's
// time runs from the moment it is due to the end of its repaint, so a journal write that is
// still busy when the key comes counts against that key. The keys span the journal's longest
// wait for a burst of typing twice, so the journal writes the growing note as it would.
constexpr int keyGapMs = 60;
constexpr int keys = 100;

void BM_Key(benchmark::State &state)
{
    const bool journal = state.range(1) != 0;
    Program program(static_cast<Note>(state.range(0)));
    program.start(journal);
    NoteEditor *editor = program.note()->txtNote();
    editor->setFocus();
    editor->setSelection(20, 0);
    QApplication::processEvents();
    const int before = editor->document()->characterCount();
    QElapsedTimer clock;
    clock.start();
    qint64 dueNs = 0;
    double slowestMs = 0;
    for (auto _ : state) {
        dueNs += qint64(keyGapMs) * 1000000;
        // The program's own timers (the journal's among them) run while no key comes.
        while (clock.nsecsElapsed() < dueNs)
            QApplication::processEvents();
        key(editor, Qt::Key_X, QStringLiteral("x"));
        QApplication::processEvents();
        const double ms = double(clock.nsecsElapsed() - dueNs) / 1e6;
        slowestMs = std::max(slowestMs, ms);
        state.SetIterationTime(ms / 1000);
    }
    if (editor->document()->characterCount() != before + int(state.iterations()))
        state.SkipWithError("a key did not reach the text");
    else if (!program.note()->isVisible())
        state.SkipWithError("the note is not shown");
    else if (journal && !program.journalWritten())
        state.SkipWithError("the journal did not write what was typed");
    state.counters["slowest_ms"] = slowestMs;
}
BENCHMARK(BM_Key)
    ->ArgNames({"note", "journal"})
    ->ArgsProduct({{int(Note::Typical), int(Note::OneParagraph), int(Note::OneWord)}, {0, 1}})
    ->Iterations(keys)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Program program(static_cast<Note>(state.range(0)));
        state.ResumeTiming();
        program.start();
        state.PauseTiming();
        program.main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open)->Apply(notes);

// Setup > Scrollbars, between "Vertical" (wrapped) and "Both" (not wrapped).
void BM_ScrollBars(benchmark::State &state)
{
    Program program(static_cast<Note>(state.range(0)));
    program.start();
    int item = 3;
    for (auto _ : state) {
        program.main->findChild<QAction *>(QLatin1String(item == 3 ? "mnuSBBoth" : "mnuSBVertical"))
            ->trigger();
        item = item == 3 ? 1 : 3;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScrollBars)->Apply(notes);

} // namespace

int main(int argc, char **argv)
{
    // A display of its own (QT_QPA_PLATFORM=xcb under Xvfb) measures what a desktop draws.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
