/*
 * Tries a file name against the name patterns of sync tools and returns the number it starts with:
 * "3_conflict-20270104-120000.HQN" gives 3, a plain "3.hqn" gives 0.
 */
#include "store/conflict_copy_name.h"

#include <QRegularExpression>
#include <array>

int ConflictCopyName::noteNumber(const QString &fileName)
{
    // A note file's number has no leading zero and at most four digits, as moveAside makes them.
    using Re = QRegularExpression;
    // Compiled once. The number must stay the first captured group in each, since the loop reads
    // group 1 whichever matched.
    static const std::array<Re, 3> patterns{
        Re(QStringLiteral("^([1-9][0-9]{0,3})\\.sync-conflict-[0-9]{8}-[0-9]{6}-[A-Z0-9]{7}"
                          "\\.hqn$"),
           Re::CaseInsensitiveOption),
        Re(QStringLiteral("^([1-9][0-9]{0,3}) \\((?:[^()]*conflicted copy[^()]*|SFConflict "
                          "[^()]*)\\)\\.hqn$"),
           Re::CaseInsensitiveOption),
        Re(QStringLiteral("^([1-9][0-9]{0,3})_conflict-[0-9]{8}-[0-9]{6}\\.hqn$"),
           Re::CaseInsensitiveOption),
    };
    for (const Re &pattern : patterns) {
        const QRegularExpressionMatch m = pattern.match(fileName);
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return 0;
}
