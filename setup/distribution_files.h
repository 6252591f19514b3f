#pragma once

#include <QStringList>

// The files that make up the distribution, in the order they are checked and copied; the
// installer and the copy for a friend both go by it. The executables carry this platform's names.
QStringList distributionFiles();
