// libFuzzer target for the names sync tools give conflict copies: any file name in the notes
// folder is looked at without a crash, and a name taken for a copy names a note file's number.
//   conflict_name_fuzz -max_total_time=120
#include "store/conflict_copy_name.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const int number = ConflictCopyName::noteNumber(name);
    if (number < 0 || number > 9999 || (number > 0 && !name.startsWith(QString::number(number)))) {
        std::fprintf(stderr, "a conflict copy of no note file\n");
        std::abort();
    }
    return 0;
}
