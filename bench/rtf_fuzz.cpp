// libFuzzer target for the note loader: any bytes go through the RTF reader (which takes
// fragments too) and the plain-text loader. Whatever the reader made must write and read back to
// a fixed point: the same text, and the same bytes when written again.
//   rtf_fuzz -max_total_time=240 NEW_CORPUS_DIR tests/fixtures/rtf ../shared/rtf-corpus
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/text/text_decoding.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString paragraphs(const QTextDocument &doc)
{
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out += b.text() + u'\n';
    return out;
}

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "round trip broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    static QGuiApplication app(appArgc, appArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));

    QTextDocument plain;
    plain.setPlainText(TextDecoding::plainDocumentText(bytes));

    QTextDocument doc;
    RtfReader::read(bytes, &doc);
    const QByteArray once = RtfWriter::write(doc);
    QTextDocument again;
    RtfReader::read(once, &again);
    require(paragraphs(again) == paragraphs(doc), "text");
    require(RtfWriter::write(again) == once, "bytes");
    return 0;
}
