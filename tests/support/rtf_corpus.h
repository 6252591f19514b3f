#pragma once

#include <QString>
#include <QStringList>

// The RTF files the reader's and the writer's tests read: the shared corpus of files from many
// writers beside the clone, and our own fixtures.
namespace RtfCorpus {

// The shared corpus' folder: HN_RTF_CORPUS when set, else the one beside the clone.
QString sharedDir();
// Its RTF files' paths, by name. A contributor's clone may lack the corpus, CI never: there an
// empty corpus fails the test that asked for it.
QStringList sharedFiles();
QStringList fixtureFiles();

} // namespace RtfCorpus
