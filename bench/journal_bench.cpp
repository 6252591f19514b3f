// One write of the recovery journal for a formatted note of about 65,000 bytes of RTF: the note
// file a save would write, made once from the note's document, its hash, and the entry written
// complete, synced and put in place; next to it the floor the
// disk sets, the same bytes written to one file with one fsync. The journal lives in the
// system's temporary folder; TMPDIR moves it to the disk to measure.
// Run: journal_bench [--benchmark_filter=...]
#include "platform/files/document_io.h"
#include "store/note_folder.h"
#include "store/recovery_journal.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Fonts, sizes and styles changing every few words, until the RTF is about 65,000 bytes.
QTextDocument &formattedNote()
{
    static QTextDocument doc;
    if (!doc.isEmpty())
        return doc;
    QTextCursor c(&doc);
    const char *fonts[] = {"Arial", "Times New Roman", "Courier New", "Verdana"};
    for (int i = 0; DocumentIo::saveRtf(doc).size() < 65000 - 300;) {
        for (int k = 0; k < 50; ++k, ++i) {
            QTextCharFormat f;
            f.setFontFamilies({QString::fromLatin1(fonts[i % 4])});
            f.setFontPointSize(8 + i % 12);
            f.setFontWeight(i % 3 == 0 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(i % 5 == 0);
            c.insertText(QStringLiteral("word %1 of a long note, ").arg(i), f);
            if (i % 40 == 39)
                c.insertBlock();
        }
    }
    return doc;
}

RecoveryJournal::Entry entryFor(const QTextDocument &doc)
{
    RecoveryJournal::Entry e;
    e.id = 1;
    e.note = 1;
    e.sourceFile = 1;
    e.sourceSize = 65000;
    e.sourceHash = RecoveryJournal::hash("the file as loaded");
    e.trailer = QStringLiteral("{*  10  20 400 3000199703051407190001010101000000001*}");
    e.rtf = NoteFolder::fileContents(doc, e.trailer);
    e.savedHash = RecoveryJournal::hash(e.rtf);
    return e;
}

void BM_JournalWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    RecoveryJournal journal(dir.filePath(QStringLiteral("journal")));
    if (journal.open() != RecoveryJournal::OpenResult::Opened)
        std::abort();
    QTextDocument &doc = formattedNote();
    qint64 bytes = 0;
    for (auto _ : state) {
        RecoveryJournal::Entry e = entryFor(doc);
        bytes = e.rtf.size();
        if (!journal.put(e))
            std::abort();
    }
    state.counters["rtf_bytes"] = double(bytes);
}

// What a write costs before the disk: the entry made from the note.
void BM_Entry(benchmark::State &state)
{
    QTextDocument &doc = formattedNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(entryFor(doc));
}

void BM_RtfOnly(benchmark::State &state)
{
    QTextDocument &doc = formattedNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentIo::saveRtf(doc));
}

void BM_DiskFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray data = RecoveryJournal::encodeEntry(entryFor(formattedNote()));
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("floor")));
    for (auto _ : state) {
        int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, data.constData(), data.size()) != data.size() || ::fsync(fd) != 0)
            std::abort();
        ::close(fd);
    }
}

BENCHMARK(BM_RtfOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiskFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JournalWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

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
