/*
 * One folder scan serves both the shared corpus and the fixtures, and a missing folder gives an
 * empty list just as one without RTF files does.
 */
#include "tests/support/rtf_corpus.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

QStringList rtfFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString &name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

} // namespace

namespace RtfCorpus {

QString sharedDir()
{
    const QString chosen = qEnvironmentVariable("HN_RTF_CORPUS");
    // A variable set to an empty string counts as unset.
    return chosen.isEmpty() ? QStringLiteral(HN_SHARED_DIR "/rtf-corpus") : chosen;
}

QStringList sharedFiles()
{
    const QStringList paths = rtfFiles(sharedDir());
    // ADD_FAILURE marks the test failed but does not stop it, so the empty list still reaches the
    // caller.
    if (paths.isEmpty() && qEnvironmentVariable("CI") == QLatin1String("true"))
        ADD_FAILURE() << "the shared RTF corpus is missing in " << sharedDir().toStdString();
    return paths;
}

QStringList fixtureFiles()
{
    return rtfFiles(QStringLiteral(HN_FIXTURES_DIR "/rtf"));
}

} // namespace RtfCorpus
