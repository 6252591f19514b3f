// Reading and writing throughput of our RTF on a generated 65000-byte formatted note (the largest
// note a file may hold) and on the largest files of the shared corpus, plus the peak memory of the
// whole run; beside each file of megabytes, the floor of a scan of its bytes.
// Run: rtf_bench [--benchmark_filter=...]
#include "platform/files/document_io.h"
#include "platform/rtf/counting_builder.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/text/rich_text_properties.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype NoteBytes = 65000;

const QStringList &words()
{
    static const QStringList list = {
        QStringLiteral("meeting"), QStringLiteral("Tuesday"),  QStringLiteral("café"),
        QStringLiteral("notes"),   QStringLiteral("remember"), QStringLiteral("budget"),
        QStringLiteral("über"),    QStringLiteral("phone"),    QStringLiteral("the"),
        QStringLiteral("and"),     QStringLiteral("list"),     QStringLiteral("€20"),
        QStringLiteral("for"),     QStringLiteral("call"),     QStringLiteral("project"),
        QStringLiteral("a"),       QStringLiteral("to"),       QStringLiteral("tomorrow"),
    };
    return list;
}

// One of the formats a person gives a word: bold, italic, underline, colour, font or size.
QTextCharFormat wordFormat(int kind)
{
    QTextCharFormat f;
    switch (kind % 6) {
    case 0:
        f.setFontWeight(QFont::Bold);
        break;
    case 1:
        f.setFontItalic(true);
        break;
    case 2:
        f.setFontUnderline(true);
        break;
    case 3:
        f.setForeground(QColor(200, 0, 0));
        break;
    case 4:
        f.setFontFamilies({QStringLiteral("Times New Roman")});
        break;
    default:
        f.setFontPointSize(14);
        break;
    }
    return f;
}

enum class Density
{
    Typical,
    Dense
};

// Typical: what a person writes in a note: paragraphs of 20 to 90 words with a formatted word
// now and then, centred bold headings, short bulleted lines and an indented paragraph. Dense:
// short paragraphs with every third word formatted, the worst case for the document's cost.
QByteArray generatedNote(Density density)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor c(&doc);
    QTextList *list = nullptr;
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const QStringList &w = words();
    for (int p = 0; RtfWriter::write(doc).size() < NoteBytes; ++p) {
        const int kind = density == Density::Dense ? 1 : p % 12;
        QTextBlockFormat bf;
        QTextCharFormat base;
        int count = 20 + int(next(70));
        if (kind == 0) {
            bf.setAlignment(Qt::AlignHCenter);
            base.setFontWeight(QFont::Bold);
            base.setFontPointSize(14);
            count = 3 + int(next(4));
        } else if (kind == 11) {
            RichText::setIndents(bf, {720, 0, 720}, false);
            base.setFontItalic(true);
        } else if (kind == 4 || kind == 5 || kind == 6) {
            count = 4 + int(next(8));
        }
        if (density == Density::Dense)
            count = 24;
        if (p > 0)
            c.insertBlock(bf, base);
        else
            c.setBlockFormat(bf);
        const bool bullet = kind == 4 || kind == 5 || kind == 6;
        if (bullet && list)
            list->add(c.block());
        else if (bullet)
            list = c.createList(QTextListFormat::ListDisc);
        else
            list = nullptr;
        const unsigned every = density == Density::Dense ? 3 : 15;
        for (int i = 0; i < count; ++i) {
            const bool formatted = kind != 0 && next(every) == 0;
            c.insertText(w.at(int(next(unsigned(w.size())))),
                         formatted ? wordFormat(int(next(6))) : base);
            c.insertText(i + 1 < count ? QStringLiteral(" ") : QString(), base);
        }
    }
    return RtfWriter::write(doc);
}

void readBytes(benchmark::State &state, const QByteArray &data)
{
    QTextDocument doc;
    for (auto _ : state) {
        RtfReader::read(data, &doc);
        benchmark::DoNotOptimize(doc.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
    // The document's own cost grows with these, whatever the reader does.
    int runs = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            ++runs;
    }
    state.counters["paragraphs"] = doc.blockCount();
    state.counters["runs"] = runs;
}

// The parsing alone, into a builder that only counts, as rtf_parse_fuzz runs it: the share of
// read/ that is the reader's own.
void parseBytes(benchmark::State &state, const QByteArray &data)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfReader::scan(data).characters);
    state.SetBytesProcessed(state.iterations() * data.size());
}

// What the same document costs Qt alone: its paragraphs and runs inserted again through
// QTextCursor, as the reader inserts them, with no RTF in sight. Bytes are those of the RTF, so
// the figure bounds what any reader on the public API can reach.
void qtFloor(benchmark::State &state, const QByteArray &data)
{
    struct Run
    {
        QString text;
        QTextCharFormat format;
    };
    struct Paragraph
    {
        QTextBlockFormat format;
        QTextCharFormat mark;
        std::vector<Run> runs;
    };
    std::vector<Paragraph> paragraphs;
    {
        QTextDocument source;
        RtfReader::read(data, &source);
        for (QTextBlock b = source.begin(); b.isValid(); b = b.next()) {
            Paragraph p{b.blockFormat(), b.charFormat(), {}};
            p.format.clearProperty(QTextFormat::ObjectIndex); // lists belong to the source
            for (auto it = b.begin(); !it.atEnd(); ++it)
                p.runs.push_back({it.fragment().text(), it.fragment().charFormat()});
            paragraphs.push_back(std::move(p));
        }
    }
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    for (auto _ : state) {
        doc.clear();
        QTextCursor c(&doc);
        c.beginEditBlock();
        bool first = true;
        for (const Paragraph &p : paragraphs) {
            if (first) {
                c.setBlockFormat(p.format);
                c.setBlockCharFormat(p.mark);
                first = false;
            } else {
                c.insertBlock(p.format, p.mark);
            }
            for (const Run &r : p.runs)
                c.insertText(r.text, r.format);
        }
        c.endEditBlock();
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

void writeBytes(benchmark::State &state, const QByteArray &data)
{
    QTextDocument doc;
    RtfReader::read(data, &doc);
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray out = RtfWriter::write(doc);
        written = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * written);
}

// Loading a note file and laying it out at a note's width, as start-up does for a shown note.
void readAndLayOut(benchmark::State &state, const QByteArray &data)
{
    for (auto _ : state) {
        QTextDocument doc;
        DocumentIo::load(data, &doc);
        doc.setTextWidth(400);
        benchmark::DoNotOptimize(doc.size().height());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

// The build names the checkout: a compiler cache may hand __FILE__ on relative to the build.
QString sourceDir()
{
    return QStringLiteral(HN_SOURCE_DIR);
}

// What any reader of these bytes pays at least: one look at every byte, counting the characters
// RTF gives a meaning (the floor the reader is measured against).
void byteScan(benchmark::State &state, const QByteArray &data)
{
    for (auto _ : state) {
        qsizetype marks = 0;
        for (const char c : data)
            marks += c == '\\' || c == '{' || c == '}';
        benchmark::DoNotOptimize(marks);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

// A long document as another word processor saves it: the body of one of its files (from the
// first paragraph on) repeated after its header until the file has `bytes`. The files other
// programs write that people paste or open run to megabytes; the fixtures are their shape.
QByteArray grownFile(const QString &fixture, qsizetype bytes)
{
    QFile f(sourceDir() + QStringLiteral("/tests/fixtures/rtf/") + fixture);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray file = f.readAll();
    const qsizetype bodyStart = file.indexOf("\\pard");
    const qsizetype end = file.lastIndexOf('}');
    if (bodyStart < 0 || end <= bodyStart)
        return {};
    // The paragraph before the first mark starts at its group, if it has one.
    const qsizetype start = file[bodyStart - 1] == '{' ? bodyStart - 1 : bodyStart;
    const QByteArray body = file.mid(start, end - start);
    QByteArray out = file.left(start);
    out.reserve(bytes + body.size() + 2);
    while (out.size() + body.size() < bytes)
        out += body;
    out += "}";
    return out;
}

// Hostile nesting: "{a" again and again, never closed.
QByteArray deepNesting(int groups)
{
    QByteArray data = "{\\rtf1 ";
    data.reserve(groups * 2 + 16);
    for (int i = 0; i < groups; ++i)
        data += "{a";
    return data;
}

void peakMemory(benchmark::State &state)
{
    for (auto _ : state) {
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// The shared corpus sits beside the checkout; HN_RTF_CORPUS names another folder.
QString corpusDir()
{
    const QString env = qEnvironmentVariable("HN_RTF_CORPUS");
    if (!env.isEmpty())
        return env;
    return sourceDir() + QStringLiteral("/../shared/rtf-corpus");
}

std::vector<QString> largestCorpusFiles(int count)
{
    QDir dir(corpusDir());
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Size);
    std::vector<QString> out;
    for (int i = 0; i < std::min<int>(count, int(files.size())); ++i)
        out.push_back(files.at(i).absoluteFilePath());
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);

    static const QByteArray note = generatedNote(Density::Typical);
    static const QByteArray dense = generatedNote(Density::Dense);
    benchmark::RegisterBenchmark("read/note_65000", readBytes, note);
    benchmark::RegisterBenchmark("parse/note_65000", parseBytes, note);
    benchmark::RegisterBenchmark("write/note_65000", writeBytes, note);
    benchmark::RegisterBenchmark("qt_floor/note_65000", qtFloor, note);
    benchmark::RegisterBenchmark("read/dense_note_65000", readBytes, dense);
    benchmark::RegisterBenchmark("parse/dense_note_65000", parseBytes, dense);
    benchmark::RegisterBenchmark("qt_floor/dense_note_65000", qtFloor, dense);
    benchmark::RegisterBenchmark("write/dense_note_65000", writeBytes, dense);
    for (const QString &path : largestCorpusFiles(4)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = f.readAll();
        const std::string name = QFileInfo(path).fileName().toStdString();
        benchmark::RegisterBenchmark(("read/" + name).c_str(), readBytes, data);
        benchmark::RegisterBenchmark(("parse/" + name).c_str(), parseBytes, data);
        benchmark::RegisterBenchmark(("write/" + name).c_str(), writeBytes, data);
    }
    // The sizes of the two large files other programs wrote that the reader was measured on.
    static const QByteArray office =
        grownFile(QStringLiteral("libreoffice_formatted.rtf"), 11'400'000);
    static const QByteArray pandoc = grownFile(QStringLiteral("pandoc_formatted.rtf"), 5'900'000);
    for (const auto &[name, data] : {std::pair{"office_11MB", &office}, {"pandoc_6MB", &pandoc}}) {
        if (data->isEmpty())
            continue;
        benchmark::RegisterBenchmark((std::string("read/") + name).c_str(), readBytes, *data)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("parse/") + name).c_str(), parseBytes, *data)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("qt_floor/") + name).c_str(), qtFloor, *data)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("byte_scan/") + name).c_str(), byteScan, *data)
            ->Unit(benchmark::kMillisecond);
    }
    static const QByteArray deep = deepNesting(200000);
    benchmark::RegisterBenchmark("load_and_lay_out/note_65000", readAndLayOut, note)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load_and_lay_out/deep_nesting_200k", readAndLayOut, deep)
        ->Unit(benchmark::kMillisecond);
    static const QByteArray deepest = deepNesting(1000000);
    benchmark::RegisterBenchmark("load_and_lay_out/deep_nesting_1m", readAndLayOut, deepest)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("peak_memory", peakMemory)->Iterations(1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
