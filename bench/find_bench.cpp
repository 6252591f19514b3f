// Find Next and Replace All across 100 notes of 65000 bytes each, and Replace All of a word that
// occurs 10000 times, over word-wrapped editors that are shown (so every edit is laid out), and
// Replace All through the program's own note windows. Run: find_bench [--benchmark_filter=...]
#include "note/note_editor.h"
#include "note/note_window.h"
#include "output/note_search.h"
#include "output/searchable_notes.h"
#include "platform/files/settings_store.h"
#include "shell/main_window/main_window.h"
#include "shell/startup/app_context.h"
#include "shell/startup/real_services.h"
#include "shell/windows/searchable_note_windows.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int NoteBytes = 65000;

// Plain words in lines of about 70 characters, with `word` every `every` words.
QString noteText(int seed, const QString &word, int every)
{
    static const char *const words[] = {"meeting", "Tuesday", "notes", "remember", "phone",
                                        "the",     "and",     "list",  "for",      "call",
                                        "project", "a",       "to",    "tomorrow", "shop"};
    QString text;
    text.reserve(NoteBytes);
    int line = 0;
    for (int i = 0; text.size() < NoteBytes - 20; ++i) {
        const QString next =
            every > 0 && i % every == every - 1 ? word : QLatin1String(words[(i * 7 + seed) % 15]);
        text += next;
        line += int(next.size()) + 1;
        if (line > 70) {
            text += QLatin1Char('\n');
            line = 0;
        } else {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

// The editors lay a long text out bit by bit while idle; this finishes it, so that a run pays
// for the layout it causes and not for what was left over.
void finishLayout(SearchableNotes &notes)
{
    for (int n = 1; n <= notes.noteCount(); ++n)
        notes.editor(n)->document()->pageCount();
}

class ShownEditors : public SearchableNotes
{
public:
    explicit ShownEditors(const QStringList &texts)
    {
        for (const QString &t : texts) {
            auto e = std::make_unique<QTextEdit>();
            e->setLineWrapMode(QTextEdit::WidgetWidth);
            e->resize(400, 300);
            e->setPlainText(t);
            e->show();
            m_editors.push_back(std::move(e));
        }
        QApplication::processEvents();
        finishLayout(*this);
    }

    int noteCount() const override { return int(m_editors.size()); }
    int currentNote() const override { return m_current; }
    void setCurrentNote(int n) override { m_current = n; }
    QTextEdit *editor(int n) override { return m_editors[std::size_t(n - 1)].get(); }
    void bringToFront(int) override {}
    bool anyKeptOnTop() const override { return false; }

private:
    std::vector<std::unique_ptr<QTextEdit>> m_editors;
    int m_current = 1;
};

QStringList hundredNotes(const QString &word, int every)
{
    QStringList texts;
    for (int n = 1; n <= 100; ++n)
        texts << noteText(n, word, every);
    return texts;
}

void BM_FindNextAcross100Notes(benchmark::State &state)
{
    // The word occurs once, near the end of the last note: the search goes through every note.
    QStringList texts = hundredNotes(QString(), 0);
    texts.last().append(QStringLiteral(" needle"));
    ShownEditors notes(texts);
    NoteSearch search(notes);
    const SearchOptions options{QStringLiteral("NEEDLE"), SearchOptions::Direction::Down,
                                SearchOptions::Case::Ignore};
    for (auto _ : state) {
        notes.setCurrentNote(1);
        notes.editor(1)->setTextCursor(QTextCursor(notes.editor(1)->document()));
        if (!search.dlgFindFind(options))
            state.SkipWithError("not found");
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FindNextAcross100Notes)->Unit(benchmark::kMillisecond);

// Replaces back and forth, so that every run replaces as many as the first.
void replaceAllBackAndForth(benchmark::State &state, SearchableNotes &notes, int expected)
{
    NoteSearch search(notes);
    const QString words[] = {QStringLiteral("budget"), QStringLiteral("report")};
    // An earlier run of the same notes may have left them with the other word.
    int i = notes.editor(1)->toPlainText().contains(words[0]) ? 0 : 1;
    for (auto _ : state) {
        const SearchOptions options{words[i % 2], SearchOptions::Direction::Down,
                                    SearchOptions::Case::Match};
        const int replaced = search.replaceAll(options, words[(i + 1) % 2]);
        QApplication::processEvents();
        finishLayout(notes);
        if (replaced != expected) {
            state.SkipWithError("a run replaced another count than the first");
            break;
        }
        ++i;
    }
    state.counters["replaced"] = expected;
}

void BM_ReplaceAllAcross100Notes(benchmark::State &state)
{
    // The word every 113 words: about 100 in each note, 10000 in all.
    QStringList texts = hundredNotes(QStringLiteral("budget"), 113);
    ShownEditors notes(texts);
    replaceAllBackAndForth(state, notes,
                           int(texts.join(QString()).count(QStringLiteral("budget"))));
}
BENCHMARK(BM_ReplaceAllAcross100Notes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What laying the same 100 notes out again costs, without any search: the floor under Replace All.
void BM_LayoutAgain100Notes(benchmark::State &state)
{
    ShownEditors notes(hundredNotes(QStringLiteral("budget"), 113));
    for (auto _ : state) {
        for (int n = 1; n <= notes.noteCount(); ++n) {
            QTextDocument *doc = notes.editor(n)->document();
            doc->markContentsDirty(0, doc->characterCount());
        }
        QApplication::processEvents();
        finishLayout(notes);
    }
}
BENCHMARK(BM_LayoutAgain100Notes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReplaceAll10000InOneNote(benchmark::State &state)
{
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += i % 10 == 9 ? QStringLiteral("budget\n") : QStringLiteral("budget ");
    ShownEditors notes({text});
    replaceAllBackAndForth(state, notes, 10000);
}
BENCHMARK(BM_ReplaceAll10000InOneNote)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The program with 99 notes (New stops there) of 65000 bytes in its own note windows, word wrap
// on, the list following every note's first line.
class Program
{
public:
    Program()
        : m_context(m_dir.path(), realServices(),
                    std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("Notes.conf")))),
          m_main(m_context), m_notes(m_context.table, m_main)
    {
        m_main.start();
        while (m_context.table.noteCount() < 99)
            m_main.newQuickNote();
        for (int n = 1; n <= 99; ++n) {
            m_main.noteWindow(n)->txtNote()->setWordWrap(true);
            m_main.noteWindow(n)->txtNote()->setPlainText(
                noteText(n, QStringLiteral("budget"), 113));
        }
        QApplication::processEvents();
        finishLayout(m_notes);
    }

    SearchableNotes &notes() { return m_notes; }

private:
    QTemporaryDir m_dir;
    AppContext m_context;
    MainWindow m_main;
    SearchableNoteWindows m_notes;
};

void BM_ReplaceAllIn99NoteWindows(benchmark::State &state)
{
    static Program *program = new Program; // lives to the end, with the application
    SearchableNotes &notes = program->notes();
    int total = 0;
    for (int n = 1; n <= notes.noteCount(); ++n) {
        const QString text = notes.editor(n)->toPlainText();
        total += int(text.count(QStringLiteral("budget")) + text.count(QStringLiteral("report")));
    }
    replaceAllBackAndForth(state, notes, total);
}
BENCHMARK(BM_ReplaceAllIn99NoteWindows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
