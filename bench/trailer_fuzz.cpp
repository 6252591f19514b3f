// libFuzzer target for the note trailer: any last line of a note file is read without a crash,
// and a trailer composed from what was read reads back to the same values.
//   trailer_fuzz -max_total_time=180
#include "platform/files/app_error.h"
#include "store/note_trailer.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString raw = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // The loader reads every last line as a word processor may have rewritten it.
    const QString line = NoteTrailer::repaired(raw);
    if (line != raw && NoteTrailer::repaired(line) != line) {
        std::fprintf(stderr, "a repaired line is repaired again\n");
        std::abort();
    }
    (void)NoteTrailer::isStrippable(line);
    (void)NoteTrailer::parseLegacyBounds(line);
    NoteTrailer t;
    try {
        t = NoteTrailer::parse(line);
    } catch (const AppError &) {
        return 0; // a date or time that does not exist: the loader reports it
    }
    // Fields of their nominal width come back as they went out.
    if (t.bounds.x() < -999 || t.bounds.x() > 9999 || t.bounds.y() < -999 || t.bounds.y() > 9999 ||
        t.bounds.width() < -999 || t.bounds.width() > 9999 || t.bounds.height() < -999 ||
        t.bounds.height() > 9999 || t.windowState < 0 || t.windowState > 9 ||
        t.repeat.size() != 8 || t.updated.decode().year > 9999 || t.alarm.decode().year > 9999)
        return 0;
    for (QChar c : t.repeat)
        if (c.unicode() > 127 || c.isSpace() || c == u'$' || c.isDigit() == false)
            return 0;
    NoteTrailer back = NoteTrailer::parse(t.compose());
    if (back.bounds != t.bounds || back.windowState != t.windowState || back.repeat != t.repeat ||
        back.shown != t.shown ||
        back.updated.format(QStringLiteral("yyyymmddhhnn")) !=
            t.updated.format(QStringLiteral("yyyymmddhhnn"))) {
        std::fprintf(stderr, "trailer does not read back\n");
        std::abort();
    }
    return 0;
}
