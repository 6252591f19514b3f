// libFuzzer target for the RTF reader's parsing alone: the lexer, groups, destinations and code
// pages, into a builder that only counts, so that a run costs what the parsing costs and the
// fuzzer explores far more inputs than through a whole document (rtf_fuzz).
// The reader's time and memory stay proportional to the input: no more characters than bytes,
// and a paragraph needs a mark of two bytes at least, but for the last.
//   rtf_parse_fuzz -max_total_time=900 -max_len=4096 NEW_CORPUS_DIR tests/fixtures/rtf
//       ../shared/rtf-corpus
#include "platform/rtf/counting_builder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const RtfReader::Counts counts = RtfReader::scan(QByteArrayView(data, qsizetype(size)));
    if (counts.characters < 0 || counts.characters > qsizetype(size) || counts.paragraphs < 1 ||
        qsizetype(counts.paragraphs) > qsizetype(size) / 2 + 1) {
        std::fprintf(stderr, "%lld characters and %d paragraphs from %zu bytes\n",
                     static_cast<long long>(counts.characters), counts.paragraphs, size);
        std::abort();
    }
    return 0;
}
