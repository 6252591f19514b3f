#pragma once

#include <QString>
#include <QStringList>

// The word processor that opens a rich-text file named on its command line, and prints one on
// the default printer without a dialog when given its print switch.
struct WordProcessor
{
    QString program;             // full path; empty when there is none
    QStringList printArguments;  // put before the file name to print it

    bool isEmpty() const { return program.isEmpty(); }
    QStringList openCommand(const QString &file) const { return {file}; }
    QStringList printCommand(const QString &file) const { return printArguments + QStringList{file}; }

    // The first one on PATH of the ones known to print from their command line.
    static WordProcessor find();
};
