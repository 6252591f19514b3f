#include "platform/desktop/word_processor.h"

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
        // Printing from its command line was taken out of it; the note is opened there, to be
        // printed from its menu.
        {"abiword", {}},
    };
    for (const Known &k : known) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(k.name));
        if (!path.isEmpty())
            return {path, k.printArguments};
    }
    return {};
}
