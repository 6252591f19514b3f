#pragma once

#include <QString>
#include <QStringList>

// The word processor that opens a rich-text file named on its command line and, given its print
// switch, prints one on the default printer without a dialog. One without a print switch only
// opens the file.
struct WordProcessor
{
    QString program;            // full path; empty when there is none
    QStringList printArguments; // put before the file name to print it

    bool isEmpty() const { return program.isEmpty(); }
    QStringList openCommand(const QString &file) const { return {file}; }
    QStringList printCommand(const QString &file) const
    {
        return printArguments + QStringList{file};
    }

    // The first one on PATH of the ones known to print from their command line.
    static WordProcessor find();
};
