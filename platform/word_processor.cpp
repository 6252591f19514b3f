/*
 * Searches PATH in table order, so soffice wins over abiword when both are installed.
 */
#include "platform/word_processor.h"

#include <QStandardPaths>

WordProcessor WordProcessor::find()
{
    struct Known
    {
        const char *name;
        QStringList printArguments;
    };
    const Known known[] = {
        {"soffice", {QStringLiteral("-p")}},
        {"libreoffice", {QStringLiteral("-p")}},
        // "-" is the default printer.
        {"abiword", {QStringLiteral("--print=-")}},
    };
    for (const Known &k : known) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(k.name));
        if (!path.isEmpty())
            return {path, k.printArguments};
    }
    // Nothing found: the empty program makes isEmpty true.
    return {};
}
