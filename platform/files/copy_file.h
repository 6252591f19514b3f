#pragma once

#include <QString>

// Copies a file in chunks of 8192 bytes and gives the copy the source's modification time.
// A destination that names an existing folder means that folder plus the source's file name.
// Returns the path written to, or the error text when the copy failed.
struct CopyFileResult
{
    QString destination; // full path
    QString error;       // empty when the copy succeeded
    explicit operator bool() const { return error.isEmpty(); }
};

// How a copy replaces a file of the same name.
enum class CopyReplacing
{
    // The copy is written completely before it replaces the file, so a failed copy leaves the
    // destination as it was; meanwhile the disk holds both.
    WhenComplete,
    // The file is removed first, so that a disk with room for one copy takes a newer one (a
    // floppy disk that holds an earlier copy of the program). A failed copy leaves no file of
    // that name. A destination that is the source itself is left alone.
    RemovingFirst,
};

CopyFileResult copyFileKeepingDate(const QString &source, const QString &destination,
                                   CopyReplacing replacing = CopyReplacing::WhenComplete);
