#pragma once

#include <QString>

// Copies a file in chunks of 8192 bytes and gives the copy the source's modification time.
// A destination that names an existing folder means that folder plus the source's file name. The
// copy is written completely before it replaces an existing file, so a failed copy leaves the
// destination as it was. Returns the path written to, or the error text when the copy failed.
struct CopyFileResult
{
    QString destination; // full path
    QString error;       // empty when the copy succeeded
    explicit operator bool() const { return error.isEmpty(); }
};

CopyFileResult copyFileKeepingDate(const QString &source, const QString &destination);
