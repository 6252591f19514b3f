// What the main window's note list costs while a person types: one key in a shown note, with 1
// and with 100 notes in the list (every key is told by the table to the list and to the main
// window's state), and a new note and its removal, which add and take a line.
// Run: note_list_bench [--benchmark_filter=...]; with QT_QPA_PLATFORM=xcb on a display of its own.
#include "bench/bench_notes.h"
#include "bench/bench_program.h"
#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/files/document_io.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// A short note of a few lines, as most are.
QByteArray shortNote(int seed)
{
    QTextDocument doc;
    doc.setPlainText(
        QStringLiteral("Note %1\nCall the office about the budget.\nTomorrow at ten.\n").arg(seed) +
        BenchNotes::trailerLine(seed));
    return DocumentIo::saveRtf(doc);
}

std::vector<QByteArray> shortNotes(int count)
{
    std::vector<QByteArray> notes;
    for (int n = 1; n <= count; ++n)
        notes.push_back(shortNote(n));
    return notes;
}

struct Program : BenchProgram
{
    explicit Program(int notes) : BenchProgram(shortNotes(notes)) { start(); }
};

void key(QWidget *target, int code, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// One key and what the event loop does after it; a function of its own so that a profiler can
// count it alone (valgrind --tool=callgrind --toggle-collect='*typeAndSettle*').
[[gnu::noinline]] void typeAndSettle(QWidget *editor, bool letter)
{
    if (letter)
        key(editor, Qt::Key_X, QStringLiteral("x"));
    else
        key(editor, Qt::Key_Backspace, QString());
    QApplication::processEvents();
}

// A letter and a backspace in turn on the note's first line, so its line in the list changes
// with every key.
void BM_KeyOnTheFirstLine(benchmark::State &state)
{
    Program program(int(state.range(0)));
    NoteEditor *editor = program.main->noteWindow(1)->txtNote();
    editor->setFocus();
    editor->setSelection(4, 0);
    QApplication::processEvents();
    bool letter = true;
    for (auto _ : state) {
        typeAndSettle(editor, letter);
        letter = !letter;
    }
}
BENCHMARK(BM_KeyOnTheFirstLine)->Arg(1)->Arg(100)->ArgName("notes")->Unit(benchmark::kMicrosecond);

// New, then Delete of the new, empty note: a line added at the end and taken away.
void BM_NewAndDelete(benchmark::State &state)
{
    Program program(int(state.range(0)));
    for (auto _ : state) {
        program.main->newQuickNote();
        QApplication::processEvents();
        program.main->deleteNote();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_NewAndDelete)->Arg(1)->Arg(98)->ArgName("notes")->Unit(benchmark::kMicrosecond);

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
