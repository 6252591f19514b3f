#pragma once

#include <QString>

class FolderFiles;
class OutputHost;
class QPrinter;
struct Services;
struct WordProcessor;

// Printing a note, printing the list of notes, and a note in the word processor.
//
// The word processor gets the note as "<number>.rtf" in the program folder, written anew each
// time and never read back. When that file cannot be written the word processor is not started:
// it would show a missing file or an older state of the note.
class OutputCommands
{
public:
    static inline const QString printJobTitle = QStringLiteral("Harlix Notes 95");

    OutputCommands(OutputHost &host, Services &services, FolderFiles &files,
                   const WordProcessor &wordProcessor);

    // Print: the note selected in the list, through the print dialog or, with "Print Using
    // Wordpad", through the word processor.
    void printNote();
    void printListOfNotes();
    // The note last activated or selected, in the word processor.
    void openInWordProcessor();

    // The file a note is handed over in: "3.rtf" in the program folder.
    QString exportFileName(int note) const;

private:
    enum class Launch
    {
        Open,
        Print
    };
    void printInternally(int note);
    void printList(QPrinter &printer);
    void handOver(int note, Launch launch);

    OutputHost &m_host;
    Services &m_services;
    FolderFiles &m_files;
    const WordProcessor &m_wordProcessor;
};
