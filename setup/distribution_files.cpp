/*
 * Builds a fresh list of seven names on each call; only the setup and program names differ by
 * platform, and they are chosen at compile time.
 */
#include "setup/distribution_files.h"

QStringList distributionFiles()
{
#ifdef Q_OS_WIN
    const QString setup = QStringLiteral("SETUP.EXE"), program = QStringLiteral("HNOTES95.EXE");
#else
    const QString setup = QStringLiteral("setup"), program = QStringLiteral("hnotes95");
#endif
    return {QStringLiteral("READ_ME.1ST"),
            QStringLiteral("FILE_ID.DIZ"),
            QStringLiteral("VENDINFO.DIZ"),
            setup,
            program,
            QStringLiteral("HNOTES95.HLP"),
            QStringLiteral("HNOTES95.CNT")};
}
