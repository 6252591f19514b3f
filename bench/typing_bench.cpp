// What a person waits for in a note window shown on screen: a key typed near the start of the
// text (press, release and the repaint that follows), opening the program with the note, and
// switching the scroll bars (which wraps every note anew). Three notes: a typical one of a few
// paragraphs, and the worst a file may hold, 65000 bytes in one paragraph, of sentences and of
// one word (every line then breaks where the width ends, the dearest layout there is).
// Run: typing_bench [--benchmark_filter=...]; with QT_QPA_PLATFORM=xcb on a display of its own.
#include "note/note_editor.h"
#include "note/note_window.h"
#include "platform/document_io.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "store/note_trailer.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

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

struct Program
{
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainWindow> main;

    explicit Program(Note kind)
    {
        QFile f(dir.filePath(QStringLiteral("1.HQN")));
        const QByteArray data = noteFile(kind);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            std::abort();
        f.close();
        auto store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("Notes.conf")));
        context = std::make_unique<AppContext>(
            dir.path(), Services::real(AppContext::applicationTitle), std::move(store));
    }

    void start()
    {
        main = std::make_unique<MainWindow>(*context);
        main->start();
        QApplication::processEvents();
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

// One key per iteration, a letter and a backspace in turn, so the text stays the same.
void BM_Key(benchmark::State &state)
{
    Program program(static_cast<Note>(state.range(0)));
    program.start();
    NoteEditor *editor = program.note()->txtNote();
    editor->setFocus();
    editor->setSelection(20, 0);
    QApplication::processEvents();
    bool letter = true;
    for (auto _ : state) {
        if (letter)
            key(editor, Qt::Key_X, QStringLiteral("x"));
        else
            key(editor, Qt::Key_Backspace, QString());
        letter = !letter;
        QApplication::processEvents();
    }
    if (!program.note()->isVisible())
        state.SkipWithError("the note is not shown");
}
BENCHMARK(BM_Key)->Apply(notes);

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
        program.main->menuAction(QLatin1String(item == 3 ? "mnuSBBoth" : "mnuSBVertical"))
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
