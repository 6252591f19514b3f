#include "platform/files/drive_state.h"

#include <cstdint>
#include <cstdlib>

namespace {

// How the kernel writes a path into the mount table.
QByteArray escaped(const QByteArray &path)
{
    QByteArray out;
    for (char c : path) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\')
            out +=
                '\\' + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
        else
            out += c;
    }
    return out;
}

} // namespace

// Any table: never a crash, at most one point a line. Any path written as the kernel writes it
// reads back as itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (DriveState::mountPoints(bytes).size() > bytes.count('\n') + 1)
        std::abort();
    const QByteArray line = "36 35 98:0 /mnt1 " + escaped(bytes) + " rw,noatime - ext3 /dev/x rw\n";
    const QByteArrayList points = DriveState::mountPoints(line);
    if (points.size() != 1 || points.front() != bytes)
        std::abort();
    return 0;
}
