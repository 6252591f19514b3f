// libFuzzer target for the recovery journal's files, which anything may have changed while the
// program was not running: an entry or an index is read without a crash, and what was read
// writes back to bytes that read back the same.
//   journal_fuzz -max_total_time=180
#include "store/recovery_journal.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    if (auto entry = RecoveryJournal::parseEntry(bytes, &error)) {
        auto back = RecoveryJournal::parseEntry(RecoveryJournal::encodeEntry(*entry), &error);
        if (!back || back->id != entry->id || back->generation != entry->generation ||
            back->note != entry->note || back->sourceFile != entry->sourceFile ||
            back->sourceSize != entry->sourceSize || back->sourceHash != entry->sourceHash ||
            back->savedHash != entry->savedHash || back->trailer != entry->trailer ||
            back->rtf != entry->rtf) {
            std::fprintf(stderr, "entry does not read back\n");
            std::abort();
        }
    }
    if (auto generation = RecoveryJournal::parseIndex(bytes, &error)) {
        auto back = RecoveryJournal::parseIndex(RecoveryJournal::encodeIndex(*generation), &error);
        if (!back || *back != *generation) {
            std::fprintf(stderr, "index does not read back\n");
            std::abort();
        }
    }
    return 0;
}
