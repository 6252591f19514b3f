/*
 * One parser run from the header on, whose result is the Counts.
 */
#include "platform/rtf/counting_builder.h"
#include "platform/rtf/parser.h"

namespace RtfReader {

Counts scan(QByteArrayView data)
{
    Counts counts;
    Parser<CountingBuilder>(fromHeader(data), &counts).run();
    return counts;
}

} // namespace RtfReader
